#include "order/OrderHistory.h"

#include <stddef.h>

void COrderHistory::Snapshot::Set(const uintptr_t* lph, int nIn)
{
    n = lph == NULL || nIn < 0 ? 0 : (nIn < ORDER_HISTORY_WINDOWS ? nIn : ORDER_HISTORY_WINDOWS);
    for (int i = 0; i < n; i++)
        ah[i] = lph[i];
}

COrderHistory::COrderHistory() : m_nFirst(0), m_nCount(0), m_bRedo(false)
{
    m_redo.n = 0;
}

void COrderHistory::Push(const uintptr_t* lphBefore, int n)
{
    m_bRedo = false;
    if (lphBefore == NULL || n < 1)
        return;
    if (m_nCount == ORDER_HISTORY_DEPTH) {
        m_nFirst = (m_nFirst + 1) % ORDER_HISTORY_DEPTH;
        m_nCount--;
    }
    m_aSnap[(m_nFirst + m_nCount) % ORDER_HISTORY_DEPTH].Set(lphBefore, n);
    m_nCount++;
}

// Each current button whose window is in s gets its place in s as key (the first place, and
// only for the first such button: a repeat stays put like a new window); m_aiSlot turns the
// keys back into current indexes in s's order, which then fill the keyed positions.
bool COrderHistory::TargetOf(const Snapshot& s, const uintptr_t* lphNow, int nNow, int* lpiTarget)
{
    for (int k = 0; k < s.n; k++)
        m_aiSlot[k] = -1;
    for (int p = 0; p < nNow; p++) {
        lpiTarget[p] = -1;
        if (lphNow[p] == 0)
            continue;
        int k = 0;
        while (k < s.n && s.ah[k] != lphNow[p])
            k++;
        if (k < s.n && m_aiSlot[k] < 0) {
            m_aiSlot[k] = p;
            lpiTarget[p] = k;
        }
    }
    int q = 0;
    for (int k = 0; k < s.n; k++) {
        if (m_aiSlot[k] < 0)
            continue;
        while (lpiTarget[q] < 0)
            q++;
        lpiTarget[q++] = m_aiSlot[k]; // q only moves on, so a filled position is not read again
    }
    bool bChange = false;
    for (int p = 0; p < nNow; p++) {
        if (lpiTarget[p] < 0)
            lpiTarget[p] = p;
        else if (lpiTarget[p] != p)
            bChange = true;
    }
    return bChange;
}

static void Identity(int* lpiTarget, int n)
{
    for (int i = 0; i < n; i++)
        lpiTarget[i] = i;
}

bool COrderHistory::Undo(const uintptr_t* lphNow, int nNow, int* lpiTarget)
{
    if (lphNow == NULL || lpiTarget == NULL || nNow < 1) {
        if (lpiTarget != NULL)
            Identity(lpiTarget, nNow);
        return false;
    }
    if (m_bRedo) {
        m_bRedo = false;
        if (TargetOf(m_redo, lphNow, nNow, lpiTarget)) {
            Push(lphNow, nNow);
            return true;
        }
    }
    while (m_nCount > 0) {
        m_nCount--;
        const Snapshot& s = m_aSnap[(m_nFirst + m_nCount) % ORDER_HISTORY_DEPTH];
        if (TargetOf(s, lphNow, nNow, lpiTarget)) {
            m_redo.Set(lphNow, nNow);
            m_bRedo = true;
            return true;
        }
    }
    Identity(lpiTarget, nNow);
    return false;
}

bool COrderHistory::WouldUndo(const uintptr_t* lphNow, int nNow)
{
    if (lphNow == NULL || nNow < 1)
        return false;
    // The buttons beyond the kept windows stay where they are, so only the first ones count.
    const int n = nNow < ORDER_HISTORY_WINDOWS ? nNow : ORDER_HISTORY_WINDOWS;
    if (m_bRedo && TargetOf(m_redo, lphNow, n, m_aiProbe))
        return true;
    for (int k = m_nCount - 1; k >= 0; k--) {
        if (TargetOf(m_aSnap[(m_nFirst + k) % ORDER_HISTORY_DEPTH], lphNow, n, m_aiProbe))
            return true;
    }
    return false;
}
