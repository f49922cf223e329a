// When Kestrel reads the task switch after the taskbar changed. Events only start a short
// settle timer; the timer's end asks for one read. After a shell restart or at start the
// button count must be steady between two reads first (bounded), and a window that should
// have a button and has none yet is looked at again a few times (bounded); a shell that does
// not answer is watched at a growing interval until it does. Idle: no timer.
#ifndef KESTREL_SETTLESCHEDULE_H
#define KESTREL_SETTLESCHEDULE_H

enum SettleReason
{
    SETTLE_WINDOWS = 0, // a top-level window appeared, was shown or went
    SETTLE_SHELL = 1,   // the shell restarted ("TaskbarCreated")
    SETTLE_START = 2    // Kestrel started
};

enum SettleAction
{
    SETTLEACT_NONE = 0,  // leave the timer as it is
    SETTLEACT_WAIT = 1,  // (re)start the timer with nDelay
    SETTLEACT_PLACE = 2, // read the task switch and place what must move
    SETTLEACT_IDLE = 3   // stop the timer: nothing is pending
};

struct SettleStep
{
    int nAction;     // SettleAction
    unsigned nDelay; // ms, for SETTLEACT_WAIT
};

#define SETTLE_DELAY 250         // after a window event, restarted by the next one
#define SETTLE_DEBOUNCE_MAX 2000 // events closer than SETTLE_DELAY do not postpone beyond this
#define SETTLE_SHELL_DELAY 1000  // a restarted shell adds its buttons over a while
#define SETTLE_POLL 500          // between two counts, and while the user is busy
#define SETTLE_STEADY_READS 20   // after a restart: place even if the count never settles
#define SETTLE_WATCH_MAX 8000    // the longest wait between two looks at a shell that does not answer
#define SETTLE_RETRIES 4         // looks again for a window still without a button

class CSettleSchedule
{
public:
    CSettleSchedule();
    virtual ~CSettleSchedule() {}

    SettleStep OnEvent(int nReason, unsigned nNow);
    // The timer's end. nCount: the task switch's button count, -1 when it cannot be read;
    // bBusy: sort mode is up or a mouse button is held on the taskbar (nothing moves then).
    SettleStep OnTimer(unsigned nNow, int nCount, bool bBusy);
    // After the read and placement; bAwaiting: a window that should have a button has none.
    SettleStep AfterPlace(bool bAwaiting);
    // Nothing is pending any more (the option to keep the order was turned off).
    void Cancel();
    bool IsPending() const { return m_bPending; }
    int Reason() const { return m_nReason; }

private:
    bool m_bPending;
    int m_nReason;
    unsigned m_nFirst; // time of the first event of this wait
    int m_nLastCount;
    int m_nReads;
    int m_nRetries;
};

#endif
