/*
 * Drives CSettleSchedule through events, timer ends and finished placements, and checks the action
 * and delay it answers with. Time and the button count are passed in as plain numbers, so the
 * tests need neither a clock nor a taskbar. An event starts a wait, the timer's end leads to
 * another wait, a placement or idling, and AfterPlace decides whether to look again. The schedule
 * keeps state between calls, so each script's result depends on the order of its steps.
 */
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
    // Reaches the schedule only in timer steps; the other rows carry false as a filler.
    bool busy;
    // AfterPlace takes no time, so 'p' rows leave this at 0.
    unsigned now;
    int action;
    unsigned delay; // checked for WAIT
};

// One schedule lives through the whole script, so a row can only be understood after the rows
// before it. A mismatch does not end the run, and later failures may follow from the first one.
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

// N differs from I: after N the wait already running goes on, and in the scripts a timer step
// follows it.
const int W = SETTLEACT_WAIT, P = SETTLEACT_PLACE, I = SETTLEACT_IDLE, N = SETTLEACT_NONE;

} // namespace

TEST(SettleSchedule, ScriptsOfEventsTimersAndPlacements)
{
    RunScript("one window: wait, place, idle",
              {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY}, {'t', 5, false, 250, P, 0}, {'p', 0, false, 0, I, 0}});
    // The events at 0 and 200 each start the full delay anew. The one at SETTLE_DEBOUNCE_MAX gets
    // N, so the timer set at 200 is left to run out and leads to the placement.
    RunScript("events postpone the read, but only so far", {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
                                                            {'e', SETTLE_WINDOWS, false, 200, W, SETTLE_DELAY},
                                                            {'e', SETTLE_WINDOWS, false, SETTLE_DEBOUNCE_MAX, N, 0},
                                                            {'t', 5, false, SETTLE_DEBOUNCE_MAX + 1, P, 0}});
    RunScript("the user busy: nothing moves until he lets go", {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
                                                                {'t', 5, true, 250, W, SETTLE_POLL},
                                                                {'t', 5, true, 750, W, SETTLE_POLL},
                                                                {'t', 5, false, 1250, P, 0}});
    // Four placements that leave a window awaiting its button each earn another look; the fifth
    // ends in idle, so such a window cannot keep the timer going forever.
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
    // The reads are -1, 2, 4 and 4: only the second 4 repeats the count before it, and that read
    // places. After a plain window event a single read is enough.
    RunScript("a restarted shell: placed once the count is steady",
              {{'e', SETTLE_SHELL, false, 0, W, SETTLE_SHELL_DELAY},
               {'t', -1, false, 1000, W, SETTLE_POLL},
               {'t', 2, false, 1500, W, SETTLE_POLL},
               {'t', 4, false, 2000, W, SETTLE_POLL},
               {'t', 4, false, 2500, P, 0},
               {'p', 0, false, 0, I, 0}});
    // The event at 100 gets N instead of a new, different delay, and the restart's rule still
    // holds: the first 3 waits, the second places.
    RunScript("window events do not cut a restart's wait short", {{'e', SETTLE_SHELL, false, 0, W, SETTLE_SHELL_DELAY},
                                                                  {'e', SETTLE_WINDOWS, false, 100, N, 0},
                                                                  {'t', 3, false, 1000, W, SETTLE_POLL},
                                                                  {'t', 3, false, 1500, P, 0}});
    // The four looks are used up by the placement at 3000. Without the event at 3200 the next
    // awaiting result would end in idle, as in the script above; with it the schedule waits again.
    // The 4 read at 4000 is placed at once although the count was 3 before.
    RunScript("a window late in an episode whose looks are spent gets its own looks again",
              {{'e', SETTLE_SHELL, false, 0, W, SETTLE_SHELL_DELAY},
               {'t', 3, false, 1000, W, SETTLE_POLL},
               {'t', 3, false, 1500, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 3, false, 2000, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 3, false, 2500, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 3, false, 3000, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'e', SETTLE_WINDOWS, false, 3200, N, 0},
               {'t', 3, false, 3500, P, 0},
               {'p', 1, false, 0, W, SETTLE_POLL},
               {'t', 4, false, 4000, P, 0},
               {'p', 0, false, 0, I, 0}});
    RunScript("a window gone while the taskbar is unreadable: nothing pending",
              {{'e', SETTLE_WINDOWS, false, 0, W, SETTLE_DELAY},
               {'t', -1, false, 250, I, 0},
               {'t', 3, false, 900, I, 0}});
}

TEST(SettleSchedule, ACountThatNeverSettlesIsPlacedAtTheBound)
{
    CSettleSchedule s;
    s.OnEvent(SETTLE_START, 0);
    // Set to WAIT by hand only to enter the loop; the delay in it is not used.
    SettleStep step = {SETTLEACT_WAIT, 0};
    int reads = 0;
    // The limit of 100 ends the loop even if the schedule keeps asking to wait.
    while (step.nAction == SETTLEACT_WAIT && reads < 100) {
        reads++;
        // The time stays 0 throughout, so it is the number of reads that brings the placement, not
        // time passed.
        step = s.OnTimer(0, reads, false); // counts that never repeat
    }
    EXPECT_EQ(SETTLE_STEADY_READS, reads);
    EXPECT_EQ(SETTLEACT_PLACE, step.nAction);
}

// A restarted shell that stays busy well beyond the bound (a hang, a stopped process) is not
// given up: it is watched at a growing, bounded interval and placed once it answers.
TEST(SettleSchedule, AShellBusyBeyondTheBoundIsWatchedUntilItAnswers)
{
    CSettleSchedule s;
    s.OnEvent(SETTLE_SHELL, 0);
    // Uses up all but one of the bounded reads, with -1 for odd i and 0 for even, so no two counts
    // in a row are equal.
    for (int i = 1; i < SETTLE_STEADY_READS; i++)
        EXPECT_EQ(SETTLE_POLL, s.OnTimer(0, i % 2 == 0 ? 0 : -1, false).nDelay) << i;
    // The delay doubles from 500 up to 8000 and stays there. The count is a steady 0 all along,
    // yet it never leads to a placement.
    const unsigned expected[] = {500, 1000, 2000, 4000, 8000, 8000, 8000};
    for (unsigned d : expected) {
        const SettleStep step = s.OnTimer(0, 0, false);
        EXPECT_EQ(SETTLEACT_WAIT, step.nAction);
        EXPECT_EQ(d, step.nDelay);
    }
    EXPECT_TRUE(s.IsPending());
    const SettleStep first = s.OnTimer(0, 6, false);
    EXPECT_EQ(SETTLEACT_WAIT, first.nAction) << "a shell that just answered is read once more";
    // 7 does not repeat the 6 before it, but this far beyond the bound one further read is enough.
    EXPECT_EQ(SETTLEACT_PLACE, s.OnTimer(0, 7, false).nAction);
}

TEST(SettleSchedule, CancelLeavesNothingPending)
{
    CSettleSchedule s;
    s.OnEvent(SETTLE_WINDOWS, 0);
    s.Cancel();
    EXPECT_FALSE(s.IsPending());
    // A timer that still ends after Cancel must find nothing to do, even with a readable count.
    EXPECT_EQ(SETTLEACT_IDLE, s.OnTimer(300, 5, false).nAction);
    // Cancel does not shut the schedule down: the next event starts a new wait.
    EXPECT_EQ(SETTLEACT_WAIT, s.OnEvent(SETTLE_WINDOWS, 400).nAction);
}
