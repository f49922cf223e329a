/*
 * Decides when the task switch is read after a window change and whether that read may place the
 * buttons; it runs no timer itself but returns the delay to arm. OnEvent marks a read as due,
 * OnTimer tells whether it can happen now, and OnRead takes its result and either ends the round
 * or asks for another read. Sort mode holds a due read back until OnSortModeEnd.
 */
#include "order/OrderSettle.h"

#include <stddef.h>

// The last count starts at -2, which no button count equals, so the first read counts as changed.
COrderSettle::COrderSettle()
    : m_bDue(false), m_bSortMode(false), m_bRestart(false), m_nReads(0), m_nLastCount(-2), m_nWaiting(0)
{
}

void COrderSettle::Forget(uintptr_t hWnd)
{
    for (int i = 0; i < m_nWaiting; i++)
        if (m_hWaiting[i] == hWnd) {
            m_nWaiting--;
            for (int j = i; j < m_nWaiting; j++) {
                m_hWaiting[j] = m_hWaiting[j + 1];
                m_nLooks[j] = m_nLooks[j + 1];
            }
            return;
        }
}

int COrderSettle::OnEvent(int nEvent, uintptr_t hWnd, bool bWantsButton)
{
    if (nEvent == ORDEREVENT_DESTROYED) {
        Forget(hWnd);
    } else if (nEvent != ORDEREVENT_RESTARTED && bWantsButton && hWnd != 0) {
        // News of the window again: it gets its looks anew.
        Forget(hWnd);
        if (m_nWaiting < ORDER_WAITING_MAX) {
            m_hWaiting[m_nWaiting] = hWnd;
            m_nLooks[m_nWaiting] = 0;
            m_nWaiting++;
        }
    }
    if (nEvent == ORDEREVENT_RESTARTED) {
        m_bRestart = true;
        m_nReads = 0;
        m_nLastCount = -2;
        m_bDue = true;
        return m_bSortMode ? ORDER_TIMER_KEEP : ORDER_RESTART_SETTLE_MS;
    }
    // A running timer is not started over, so a stream of events cannot keep pushing the read
    // back.
    if (m_bDue || m_bSortMode) {
        m_bDue = true;
        return ORDER_TIMER_KEEP;
    }
    m_bDue = true;
    m_nReads = 0;
    return ORDER_SETTLE_MS;
}

void COrderSettle::OnSortModeStart()
{
    m_bSortMode = true;
}

int COrderSettle::OnSortModeEnd()
{
    m_bSortMode = false;
    if (!m_bDue)
        return ORDER_TIMER_NONE;
    return m_bRestart ? ORDER_RESTART_SETTLE_MS : ORDER_SETTLE_MS;
}

bool COrderSettle::OnTimer(bool bMouseHeld, int* lpnTimer)
{
    *lpnTimer = ORDER_TIMER_NONE;
    if (!m_bDue || m_bSortMode)
        return false;
    // The read stays due while the button is down, and the timer tries again.
    if (bMouseHeld) {
        *lpnTimer = m_bRestart ? ORDER_RESTART_SETTLE_MS : ORDER_SETTLE_MS;
        return false;
    }
    return true;
}

int COrderSettle::OnRead(int nButtons, const uintptr_t* lphButtons, bool* lpbPlace)
{
    *lpbPlace = false;
    m_bDue = false;
    m_nReads++;
    if (nButtons >= 0) {
        // Found ones are done; the others use up one look (none while there is no task switch).
        for (int i = 0; i < m_nWaiting;) {
            bool bFound = false;
            for (int j = 0; j < nButtons && lphButtons != NULL && !bFound; j++)
                bFound = lphButtons[j] == m_hWaiting[i];
            // Forget moves the next window into slot i, so i advances only when the window stays.
            if (bFound || ++m_nLooks[i] >= ORDER_LOOK_AGAIN_MAX)
                Forget(m_hWaiting[i]);
            else
                i++;
        }
    }
    const bool bChanged = nButtons != m_nLastCount;
    m_nLastCount = nButtons;

    bool bAgain;
    if (m_bRestart) {
        // The shell re-adds its buttons over a while: place once the count holds.
        const bool bSteady = nButtons >= 0 && !bChanged;
        // With counts 5, 9, 9 after a restart the third read places, unless the read limit ends
        // the wait sooner.
        if (!bSteady && m_nReads < ORDER_RESTART_READS_MAX) {
            m_bDue = true;
            return ORDER_RESTART_SETTLE_MS;
        }
        *lpbPlace = nButtons >= 0;
        m_bRestart = false;
        m_nReads = 0;
        bAgain = m_nWaiting > 0;
    } else {
        *lpbPlace = nButtons >= 0;
        // Outside a restart each read that finds the task switch places at once; a changed count
        // only adds another look.
        bAgain = (bChanged && m_nReads < ORDER_READS_MAX) || m_nWaiting > 0;
    }
    if (!bAgain) {
        m_nReads = 0;
        return ORDER_TIMER_NONE;
    }
    m_bDue = true;
    return ORDER_SETTLE_MS;
}

bool COrderSettle::IsIdle() const
{
    return !m_bDue && !m_bRestart && m_nWaiting == 0;
}
