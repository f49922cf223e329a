#include "order/SettleSchedule.h"

namespace {

SettleStep Step(int nAction, unsigned nDelay)
{
    SettleStep s;
    s.nAction = nAction;
    s.nDelay = nDelay;
    return s;
}

} // namespace

CSettleSchedule::CSettleSchedule()
    : m_bPending(false), m_nReason(SETTLE_WINDOWS), m_nFirst(0), m_nLastCount(-1), m_nReads(0), m_nRetries(0)
{
}

SettleStep CSettleSchedule::OnEvent(int nReason, unsigned nNow)
{
    if (nReason == SETTLE_SHELL || nReason == SETTLE_START) {
        // A new shell (or a first look) outranks any window wait: its count must settle.
        m_bPending = true;
        m_nReason = nReason;
        m_nFirst = nNow;
        m_nLastCount = -1;
        m_nReads = 0;
        m_nRetries = 0;
        return Step(SETTLEACT_WAIT, nReason == SETTLE_SHELL ? SETTLE_SHELL_DELAY : SETTLE_POLL);
    }
    if (!m_bPending) {
        m_bPending = true;
        m_nReason = SETTLE_WINDOWS;
        m_nFirst = nNow;
        m_nLastCount = -1;
        m_nReads = 0;
        m_nRetries = 0;
        return Step(SETTLEACT_WAIT, SETTLE_DELAY);
    }
    if (m_nReason != SETTLE_WINDOWS)
        return Step(SETTLEACT_NONE, 0);
    // A new window gets its own looks again, however late in the episode it came.
    m_nRetries = 0;
    // A stream of events postpones the read only so far.
    if (nNow - m_nFirst >= SETTLE_DEBOUNCE_MAX)
        return Step(SETTLEACT_NONE, 0);
    return Step(SETTLEACT_WAIT, SETTLE_DELAY);
}

SettleStep CSettleSchedule::OnTimer(unsigned, int nCount, bool bBusy)
{
    if (!m_bPending)
        return Step(SETTLEACT_IDLE, 0);
    // The user's sort mode or drag comes first; the wait resumes after it, unbounded, since
    // it ends when the user lets go.
    if (bBusy)
        return Step(SETTLEACT_WAIT, SETTLE_POLL);
    if (m_nReason == SETTLE_WINDOWS) {
        if (nCount < 0) {
            m_bPending = false;
            return Step(SETTLEACT_IDLE, 0);
        }
        return Step(SETTLEACT_PLACE, 0);
    }
    const int nBefore = m_nLastCount;
    const bool bSteady = nCount > 0 && nCount == nBefore;
    m_nLastCount = nCount;
    if (bSteady)
        return Step(SETTLEACT_PLACE, 0);
    if (++m_nReads < SETTLE_STEADY_READS)
        return Step(SETTLEACT_WAIT, SETTLE_POLL);
    // Long enough: a count that keeps changing is taken as it stands, once the shell answered
    // twice in a row.
    if (nCount > 0 && nBefore > 0)
        return Step(SETTLEACT_PLACE, 0);
    if (nCount > 0)
        return Step(SETTLEACT_WAIT, SETTLE_POLL);
    // A shell still busy (or gone): watched, ever less often, until it answers.
    unsigned nDelay = SETTLE_POLL;
    for (int i = SETTLE_STEADY_READS; i < m_nReads && nDelay < SETTLE_WATCH_MAX; i++)
        nDelay *= 2;
    return Step(SETTLEACT_WAIT, nDelay < SETTLE_WATCH_MAX ? nDelay : SETTLE_WATCH_MAX);
}

void CSettleSchedule::Cancel()
{
    m_bPending = false;
    m_nRetries = 0;
    m_nReason = SETTLE_WINDOWS;
}

SettleStep CSettleSchedule::AfterPlace(bool bAwaiting)
{
    if (bAwaiting && m_nRetries < SETTLE_RETRIES) {
        m_nRetries++;
        // Looked at again as a window event: no steady count needed.
        m_nReason = SETTLE_WINDOWS;
        return Step(SETTLEACT_WAIT, SETTLE_POLL);
    }
    m_bPending = false;
    m_nRetries = 0;
    m_nReason = SETTLE_WINDOWS;
    return Step(SETTLEACT_IDLE, 0);
}
