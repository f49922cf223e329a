/*
 * Drives COrderSettle through scripted calls and checks its answers: what to do with the timer,
 * whether to read the task switch when the timer fires, and whether to place after a read.
 * RunSteps plays a list of Step values on one object, so a table row is a whole scenario in which
 * a step depends on the state left by those before it. The last test calls the object directly to
 * show that waiting ends, even when a window gets no button or the count never holds.
 */
#include "order/OrderSettle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The event codes are passed on to OnEvent as they are. The other steps count on from RESTARTED,
// and RunSteps tells the two groups apart by nOp <= RESTARTED, so RESTARTED must stay the largest
// event code.
enum StepOp
{
    CREATED = ORDEREVENT_CREATED,
    SHOWN = ORDEREVENT_SHOWN,
    DESTROYED = ORDEREVENT_DESTROYED,
    RESTARTED = ORDEREVENT_RESTARTED,
    TIMER,     // the timer fires; b: a mouse button is held on the taskbar
    READ,      // a read of a buttons, the windows 1 .. a (-1: no task switch)
    SORTSTART,
    SORTEND
};

// One call and what it must answer: the timer instruction and, for TIMER and READ, whether to
// read or to place.
struct Step
{
    int nOp;
    int a;     // the window of an event, the button count of a read
    bool b;    // the window should get a button; the mouse is held
    // A delay in milliseconds, NONE for no timer, or KEEP to leave the running one alone.
    int nTimer;
    // Stays false for events and sort mode steps, which give no such answer.
    bool bYes;
};

const int NONE = ORDER_TIMER_NONE;
const int KEEP = ORDER_TIMER_KEEP;
const int SETTLE = ORDER_SETTLE_MS;
const int RESTART = ORDER_RESTART_SETTLE_MS;

// Runs the steps on one object; the text names the first step that answered otherwise.
std::string RunSteps(COrderSettle* lpSettle, const std::vector<Step>& steps)
{
    for (size_t k = 0; k < steps.size(); k++) {
        const Step& s = steps[k];
        int nTimer = 0;
        bool bYes = false;
        if (s.nOp <= RESTARTED) {
            nTimer = lpSettle->OnEvent(s.nOp, (uintptr_t)s.a, s.b);
        } else if (s.nOp == TIMER) {
            bYes = lpSettle->OnTimer(s.b, &nTimer);
        } else if (s.nOp == READ) {
            // Windows are the numbers 1 to a, so a window created as 3 is found by a read of 3 but
            // not by a read of 2. Counts of 0 and -1 both pass NULL.
            std::vector<uintptr_t> windows;
            for (int i = 1; i <= s.a; i++)
                windows.push_back((uintptr_t)i);
            nTimer = lpSettle->OnRead(s.a, windows.empty() ? NULL : windows.data(), &bYes);
        } else if (s.nOp == SORTSTART) {
            lpSettle->OnSortModeStart();
            // The call returns nothing, so the expected value is copied to pass the comparison
            // below.
            nTimer = s.nTimer;
        } else {
            nTimer = lpSettle->OnSortModeEnd();
        }
        // Stops at the first difference, because later steps would run on a state the script did
        // not intend.
        if (nTimer != s.nTimer || bYes != s.bYes)
            return "step " + std::to_string(k) + ": timer " + std::to_string(nTimer) + (bYes ? ", yes" : ", no");
    }
    return "";
}

TEST(OrderSettle, WhenToReadAndPlace)
{
    struct Case
    {
        const char* lpszWhat;
        // Several rows open with two reads of 2: the first count is new and asks for another read,
        // the second confirms it. After that, a SETTLE from a further read of 2 can only come from
        // a window still looked for. In the row for a late button, window 3 is missing from the
        // read of 2, the read of 3 finds it but changes the count, and the next read of 3 ends the
        // round.
        std::vector<Step> steps;
        // False where the script stops after the timer asked for a read that is not delivered.
        bool bIdleAfter;
    } cases[] = {
        {"a new window: the read places; its changed count asks for one more",
         {{CREATED, 3, true, SETTLE, false}, {TIMER, 0, false, NONE, true}, {READ, 3, false, SETTLE, true},
          {TIMER, 0, false, NONE, true}, {READ, 3, false, NONE, true}},
         true},
        {"events while a read is due keep its timer",
         {{CREATED, 3, true, SETTLE, false}, {SHOWN, 4, true, KEEP, false}, {DESTROYED, 2, false, KEEP, false},
          {READ, 4, false, SETTLE, true}, {READ, 4, false, NONE, true}},
         true},
        {"a button that comes after the event is looked for again",
         {{READ, 2, false, SETTLE, true}, {READ, 2, false, NONE, true},
          {CREATED, 3, true, SETTLE, false}, {READ, 2, false, SETTLE, true}, {READ, 3, false, SETTLE, true},
          {READ, 3, false, NONE, true}},
         true},
        {"a destroyed window is no longer looked for",
         {{READ, 2, false, SETTLE, true}, {READ, 2, false, NONE, true},
          {CREATED, 3, true, SETTLE, false}, {DESTROYED, 3, false, KEEP, false}, {READ, 2, false, NONE, true}},
         true},
        {"a window without a button of its own is not looked for",
         {{READ, 2, false, SETTLE, true}, {READ, 2, false, NONE, true},
          {CREATED, 3, false, SETTLE, false}, {READ, 2, false, NONE, true}},
         true},
        {"a count that keeps changing: at most ORDER_READS_MAX reads in a round",
         {{CREATED, 9, false, SETTLE, false}, {READ, 1, false, SETTLE, true}, {READ, 2, false, SETTLE, true},
          {READ, 3, false, SETTLE, true}, {READ, 4, false, NONE, true}},
         true},
        {"shell restart: no placement until two reads count the same",
         {{RESTARTED, 0, false, RESTART, false}, {TIMER, 0, false, NONE, true}, {READ, -1, false, RESTART, false},
          {READ, 0, false, RESTART, false}, {READ, 4, false, RESTART, false}, {READ, 6, false, RESTART, false},
          {READ, 6, false, NONE, true}},
         true},
        {"shell restart while a window is looked for",
         {{CREATED, 5, true, SETTLE, false}, {RESTARTED, 0, false, RESTART, false}, {READ, 4, false, RESTART, false},
          {READ, 4, false, SETTLE, true}, {READ, 5, false, SETTLE, true}, {READ, 5, false, NONE, true}},
         true},
        {"sort mode: no read while it is up, one after its end",
         {{SORTSTART, 0, false, 0, false}, {CREATED, 3, true, KEEP, false}, {SORTEND, 0, false, SETTLE, false},
          {TIMER, 0, false, NONE, true}},
         false},
        {"sort mode starts while the timer runs",
         {{CREATED, 3, true, SETTLE, false}, {SORTSTART, 0, false, 0, false}, {TIMER, 0, false, NONE, false},
          {SORTEND, 0, false, SETTLE, false}, {TIMER, 0, false, NONE, true}},
         false},
        {"sort mode with nothing due leaves no timer", {{SORTSTART, 0, false, 0, false}, {SORTEND, 0, false, NONE, false}},
         true},
        {"a mouse button held on the taskbar puts the read off",
         {{CREATED, 3, true, SETTLE, false}, {TIMER, 0, true, SETTLE, false}, {TIMER, 0, false, NONE, true}},
         false},
        {"a timer that fires with nothing due", {{TIMER, 0, false, NONE, false}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        COrderSettle settle;
        EXPECT_EQ("", RunSteps(&settle, c.steps));
        EXPECT_EQ(c.bIdleAfter, settle.IsIdle());
    }
}

TEST(OrderSettle, WaitingIsBounded)
{
    // A window that never gets a button: looked for ORDER_LOOK_AGAIN_MAX times, then forgotten.
    {
        COrderSettle settle;
        bool bPlace = false;
        // Two equal reads settle the count at 2, so the reads counted below are caused by window 7
        // alone.
        settle.OnRead(2, NULL, &bPlace);
        settle.OnRead(2, NULL, &bPlace);
        EXPECT_EQ(SETTLE, settle.OnEvent(CREATED, 7, true));
        const uintptr_t windows[2] = {1, 2};
        int nReads = 0, nTimer = SETTLE;
        // The limit of 100 ends the loop with a failed check instead of a hang if the answer never
        // becomes NONE.
        while (nTimer != NONE && nReads < 100) {
            nTimer = settle.OnRead(2, windows, &bPlace);
            nReads++;
        }
        // Includes the last read, the one that answers NONE and gives the window up.
        EXPECT_EQ(ORDER_LOOK_AGAIN_MAX, nReads);
        EXPECT_TRUE(settle.IsIdle());
    }
    // After a restart the count never holds: the last read allowed places anyway; without a
    // task switch it gives up without placing.
    for (int nFirst = -1; nFirst <= 0; nFirst++) {
        COrderSettle settle;
        EXPECT_EQ(RESTART, settle.OnEvent(RESTARTED, 0, false));
        int nReads = 0, nTimer = RESTART;
        bool bPlace = false;
        while (nTimer != NONE && nReads < 100) {
            // The first pass reports no task switch each time; the second counts 0, 1, 2 and so
            // on, so no two reads in a row agree.
            const int nCount = nFirst < 0 ? -1 : nReads;
            // At least one element, so that data() points to something even for a count of 0 or
            // -1.
            std::vector<uintptr_t> windows(nCount > 0 ? nCount : 1, 1);
            nTimer = settle.OnRead(nCount, windows.data(), &bPlace);
            nReads++;
        }
        EXPECT_EQ(ORDER_RESTART_READS_MAX, nReads);
        // bPlace holds the answer of the last read: true for the changing count, false without a
        // task switch.
        EXPECT_EQ(nFirst == 0, bPlace);
        EXPECT_TRUE(settle.IsIdle());
    }
    // More windows than it follows at once: the first ORDER_WAITING_MAX are looked for.
    {
        COrderSettle settle;
        // Five windows more than can be followed; the reads below never show those five.
        for (int i = 0; i < ORDER_WAITING_MAX + 5; i++)
            settle.OnEvent(CREATED, (uintptr_t)(100 + i), true);
        bool bPlace = false;
        std::vector<uintptr_t> windows;
        for (int i = 0; i < ORDER_WAITING_MAX; i++)
            windows.push_back((uintptr_t)(100 + i));
        settle.OnRead((int)windows.size(), windows.data(), &bPlace);
        // The first read found the followed windows but its count was new. The second has the same
        // count, so NONE shows that the five extra windows are not waited for.
        EXPECT_EQ(NONE, settle.OnRead((int)windows.size(), windows.data(), &bPlace));
        EXPECT_TRUE(settle.IsIdle());
    }
}

} // namespace
