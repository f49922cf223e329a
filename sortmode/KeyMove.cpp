/*
 * Turns arrow, Home and End keys into moves of one entry within an order array, and keeps a ring
 * of recent moves so that the newest can be undone. ApplyKeyMove works out the target position and
 * lets MoveEntry shift the array; TakeBack runs the same shift with the ends swapped. The log
 * stores positions only, so moves must be recorded in the order they were applied and undone
 * newest first.
 */
#include "sortmode/KeyMove.h"

#include <stddef.h>

// Virtual key codes, as numbers: the core has no Windows header.
#define KEY_END 0x23
#define KEY_HOME 0x24
#define KEY_LEFT 0x25
#define KEY_UP 0x26
#define KEY_RIGHT 0x27
#define KEY_DOWN 0x28

// KEYMOVE_PREV is 0, so a key without a move shows only as a negative result.
int KeyMoveOf(int nVirtualKey, bool bVertical)
{
    switch (nVirtualKey) {
    case KEY_HOME:
        return KEYMOVE_FIRST;
    case KEY_END:
        return KEYMOVE_LAST;
    case KEY_LEFT:
        return bVertical ? -1 : KEYMOVE_PREV;
    case KEY_RIGHT:
        return bVertical ? -1 : KEYMOVE_NEXT;
    case KEY_UP:
        return bVertical ? KEYMOVE_PREV : -1;
    case KEY_DOWN:
        return bVertical ? KEYMOVE_NEXT : -1;
    }
    return -1;
}

// At most one loop runs, depending on the direction: {5,6,7,8} from 0 to 2 becomes {6,7,5,8}.
void MoveEntry(int* lpiOrder, int iFrom, int iTo)
{
    const int v = lpiOrder[iFrom];
    for (int i = iFrom; i < iTo; i++)
        lpiOrder[i] = lpiOrder[i + 1];
    for (int i = iFrom; i > iTo; i--)
        lpiOrder[i] = lpiOrder[i - 1];
    lpiOrder[iTo] = v;
}

bool ApplyKeyMove(int* lpiOrder, int n, int iPos, int nKind, int* lpiNewPos)
{
    if (lpiNewPos != NULL)
        *lpiNewPos = iPos;
    if (lpiOrder == NULL || iPos < 0 || iPos >= n)
        return false;
    int iTo;
    switch (nKind) {
    case KEYMOVE_PREV:
        iTo = iPos - 1;
        break;
    case KEYMOVE_NEXT:
        iTo = iPos + 1;
        break;
    case KEYMOVE_FIRST:
        iTo = 0;
        break;
    case KEYMOVE_LAST:
        iTo = n - 1;
        break;
    default:
        return false;
    }
    if (iTo < 0 || iTo >= n || iTo == iPos)
        return false;
    MoveEntry(lpiOrder, iPos, iTo);
    if (lpiNewPos != NULL)
        *lpiNewPos = iTo;
    return true;
}

void CKeyMoveLog::Record(int iFrom, int iTo)
{
    if (iFrom < 0 || iTo < 0 || iFrom == iTo)
        return;
    // Ends the run of drag steps, so a later step cannot replace this move.
    m_bDrag = false;
    Push(iFrom, iTo);
}

void CKeyMoveLog::RecordDrag(unsigned nDrag, int iFrom, int iTo)
{
    if (iFrom < 0 || iTo < 0)
        return;
    int iOrigin = iFrom;
    if (m_bDrag && nDrag == m_nDrag && iFrom == m_iDragAt) {
        // The same drag goes on: its move so far is replaced by the whole one.
        iOrigin = m_iDragFrom;
        // A drag that had returned to its origin left no entry; the newest one is then another
        // move and must stay. Steps 2 to 3 and 3 to 5 leave one entry, 2 to 5.
        if (m_bDragKept && m_nCount > 0)
            m_nCount--;
    }
    m_bDrag = true;
    m_nDrag = nDrag;
    m_iDragFrom = iOrigin;
    m_iDragAt = iTo;
    m_bDragKept = iOrigin != iTo;
    if (m_bDragKept)
        Push(iOrigin, iTo);
}

void CKeyMoveLog::Push(int iFrom, int iTo)
{
    // When full, the oldest slot is reused: first 0 and count 64 become 1 and 63, so k is 0.
    if (m_nCount == KEYMOVE_LOG_MAX) {
        m_nFirst = (m_nFirst + 1) % KEYMOVE_LOG_MAX;
        m_nCount--;
    }
    const int k = (m_nFirst + m_nCount) % KEYMOVE_LOG_MAX;
    m_aiFrom[k] = iFrom;
    m_aiTo[k] = iTo;
    m_nCount++;
}

bool CKeyMoveLog::TakeBack(int* lpiOrder, int n, int* lpiPos)
{
    if (m_nCount == 0 || lpiOrder == NULL)
        return false;
    const int k = (m_nFirst + m_nCount - 1) % KEYMOVE_LOG_MAX;
    const int iFrom = m_aiFrom[k];
    const int iTo = m_aiTo[k];
    // Older entries rest on the same order, so one misfit discards them all.
    if (iFrom >= n || iTo >= n) {
        Clear();
        return false;
    }
    m_nCount--;
    m_bDrag = false;
    MoveEntry(lpiOrder, iTo, iFrom);
    if (lpiPos != NULL)
        *lpiPos = iFrom;
    return true;
}
