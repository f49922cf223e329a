// When to read the task switch after the system tells of a change: the shell adds a button on
// its own schedule, before or after the event, and after a restart re-adds all of them over a
// while. The object keeps no timer of its own; the caller runs one timer as it is told. Idle
// (nothing to read, nothing looked for) there is no timer. No Windows header.
#ifndef KESTREL_ORDERSETTLE_H
#define KESTREL_ORDERSETTLE_H

#include <stdint.h>

#define ORDER_SETTLE_MS 250          // from an event, or a read that changed, to the next read
#define ORDER_RESTART_SETTLE_MS 500  // between the reads after a shell restart
#define ORDER_READS_MAX 4            // reads of one round while the count keeps changing
#define ORDER_RESTART_READS_MAX 20   // reads after a shell restart before it gives up waiting
#define ORDER_LOOK_AGAIN_MAX 5       // reads that look for a window's button before it is forgotten
#define ORDER_WAITING_MAX 32         // windows looked for at once; later ones are not followed

// What the caller does with its timer: a value of 0 or more (re)starts it with that delay in
// milliseconds; these two are the others.
#define ORDER_TIMER_NONE (-1) // no timer: kill it if it runs
#define ORDER_TIMER_KEEP (-2) // leave the timer as it is (running or not)

enum OrderEvent
{
    ORDEREVENT_CREATED = 0,   // a top-level window was created
    ORDEREVENT_SHOWN = 1,     // a window was shown (or replaced a hung one)
    ORDEREVENT_DESTROYED = 2, // a window was destroyed
    ORDEREVENT_RESTARTED = 3  // the shell's taskbar was created again
};

class COrderSettle
{
public:
    COrderSettle();
    virtual ~COrderSettle() {}

    // An event. bWantsButton: the window is one the shell gives a button (the caller's test),
    // so the reads look for it until it has one or ORDER_LOOK_AGAIN_MAX reads found none.
    // A restart starts a round of its own: reads until the count is steady. An event while a
    // read is already due keeps that timer, so a stream of events cannot put the read off.
    int OnEvent(int nEvent, uintptr_t hWnd, bool bWantsButton);

    // Sort mode: no read while it is up; what came meanwhile is read after its end.
    void OnSortModeStart();
    int OnSortModeEnd();

    // The timer fired (the caller has killed it). True: read the task switch now and call
    // OnRead. False: no read now, *lpnTimer says what to do with the timer (sort mode up: none
    // until its end; bMouseHeld, a mouse button held on the taskbar: try again later).
    bool OnTimer(bool bMouseHeld, int* lpnTimer);

    // What the read found: nButtons the task switch's buttons (-1: no task switch yet) and
    // lphButtons their windows (on a taskbar that groups, the members of a folded group
    // too; NULL when nButtons <= 0). *lpbPlace: run the placement now. After
    // a restart the placement waits until two reads in a row count the same buttons (or the
    // reads run out); otherwise every read places, and one whose count changed since the
    // previous read asks for another, at most ORDER_READS_MAX in a round. A window looked for
    // and still without a button asks for another too. Returns the timer instruction.
    int OnRead(int nButtons, const uintptr_t* lphButtons, bool* lpbPlace);

    bool IsIdle() const; // no read due, deferred or running, nothing looked for

private:
    void Forget(uintptr_t hWnd);

    bool m_bDue;          // a read is due (the timer runs, or waits for the sort mode's end)
    bool m_bSortMode;
    bool m_bRestart;      // in the round after a shell restart
    int m_nReads;         // reads of the current round
    int m_nLastCount;     // buttons at the previous read; -2 before any
    int m_nWaiting;
    uintptr_t m_hWaiting[ORDER_WAITING_MAX];
    int m_nLooks[ORDER_WAITING_MAX];
};

#endif
