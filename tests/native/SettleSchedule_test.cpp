#include "order/SettleSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One step of a script: an event (reason >= 0) or the timer's end (count, busy), or the
// end of a placement (awaiting), and the action expected.
struct Step
{
    char kind; // 'e' event, 't' timer, 'p' after placement
    int arg;   // reason / count / awaiting
    bool busy;
    unsigned now;
    int action;
    unsigned delay; // checked for WAIT
};

void RunScript(const char* name, const std::vector<Step>& script)
{
    CSettleSchedule s;
    for (size_t i = 0; i < script.size(); i++) {
        const Step& st = script[i];
        SettleStep got;
        if (st.kind == 'e')
            got = s.OnEvent(st.arg, st.now);
        else if (st.kind == 't')
            got = s.OnTimer(st.now, st.arg, st.busy);
        else
            got = s.AfterPlace(st.arg != 0);
        EXPECT_EQ(st.action, got.nAction) << name << " step " << i;
        if (st.action == SETTLEACT_WAIT) {
            EXPECT_EQ(st.delay, got.nDelay) << name << " step " << i;
        }
    }
}

const int W = SETTLEACT_WAIT, P = SETTLEACT_PLACE, I = SETTLEACT_IDLE, N = SETTLEACT_NONE;

} // namespace

TEST(SettleSchedule, ScriptsOfEventsTimersAndPlacements)
{
    RunScript("one window: wait, place, idle",
              {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY}, {'t', 5, false, 250, P, 0}, {'p', 0, false, 0, I, 0}});
    RunScript("events postpone the read, but only so far", {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
                                                            {'e', SETTLE_WINDOWS, false, 200, W, SETTLE_DELAY},
                                                            {'e', SETTLE_WINDOWS, false, SETTLE_DEBOUNCE_MAX, N, 0},
                                                            {'t', 5, false, SETTLE_DEBOUNCE_MAX + 1, P, 0}});
    RunScript("the user busy: nothing moves until he lets go", {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
                                                                {'t', 5, true, 250, W, SETTLE_POLL},
                                                                {'t', 5, true, 750, W, SETTLE_POLL},
                                                                {'t', 5, false, 1250, P, 0}});
    RunScript("a window without a button yet is looked at again, a bounded number of times",
              {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
               {'t', 5, false, 250, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 5, false, 0, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 5, false, 0, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 5, false, 0, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 5, false, 0, P, 0},
               {'p', 1, false, 0, I, 0}});
    RunScript("a restarted shell: placed once the count is steady",
              {{'e', SETTLE_SHELL, false, 0, W, SETTLE_SHELL_DELAY},
               {'t', -1, false, 1000, W, SETTLE_POLL},
               {'t', 2, false, 1500, W, SETTLE_POLL},
               {'t', 4, false, 2000, W, SETTLE_POLL},
               {'t', 4, false, 2500, P, 0},
               {'p', 0, false, 0, I, 0}});
    RunScript("window events do not cut a restart's wait short", {{'e', SETTLE_SHELL, false, 0, W, SETTLE_SHELL_DELAY},
                                                                  {'e', SETTLE_WINDOWS, false, 100, N, 0},
                                                                  {'t', 3, false, 1000, W, SETTLE_POLL},
                                                                  {'t', 3, false, 1500, P, 0}});
    RunScript("a window gone while the taskbar is unreadable: nothing pending",
              {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
               {'t', -1, false, 250, I, 0},
               {'t', 3, false, 900, I, 0}});
}

TEST(SettleSchedule, ACountThatNeverSettlesIsPlacedAtTheBoundOrDropped)
{
    for (int nFinal : {7, -1}) {
        CSettleSchedule s;
        s.OnEvent(SETTLE_START, 0);
        SettleStep step = {SETTLEACT_WAIT, 0};
        int reads = 0;
        while (step.nAction == SETTLEACT_WAIT && reads < 100) {
            reads++;
            // Counts that never repeat (or an unreadable shell at the end).
            step = s.OnTimer(0, reads < SETTLE_STEADY_READS ? reads : nFinal, false);
        }
        EXPECT_EQ(SETTLE_STEADY_READS, reads);
        EXPECT_EQ(nFinal > 0 ? SETTLEACT_PLACE : SETTLEACT_IDLE, step.nAction);
    }
}
