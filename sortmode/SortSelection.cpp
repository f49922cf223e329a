#include "sortmode/SortSelection.h"

#include <stddef.h>

// Virtual key codes, as numbers: the core has no Windows header.
#define KEY_TAB 0x09

int SelectionStepOf(int nVirtualKey, bool bShift)
{
    if (nVirtualKey != KEY_TAB)
        return 0;
    return bShift ? -1 : 1;
}

int StepSelection(const int* lpiOrder, int n, int iSelected, int nStep)
{
    if (lpiOrder == NULL || n < 1 || (nStep != 1 && nStep != -1))
        return -1;
    int iPos = -1;
    for (int p = 0; p < n; p++) {
        if (lpiOrder[p] == iSelected)
            iPos = p;
    }
    if (iPos < 0)
        return lpiOrder[nStep > 0 ? 0 : n - 1];
    return lpiOrder[(iPos + nStep + n) % n];
}

int VisibleIdOfWindow(const SelectionButton* lpButtons, int nAll, uintptr_t uWindow)
{
    if (lpButtons == NULL || uWindow == 0)
        return -1;
    int iGroup = -1;
    bool bHidden = false;
    for (int i = 0; i < nAll; i++) {
        if (lpButtons[i].uWindow != uWindow)
            continue;
        if (lpButtons[i].iVisibleId >= 0)
            return lpButtons[i].iVisibleId;
        iGroup = lpButtons[i].iGroup;
        bHidden = true;
    }
    // A collapsed group's member: its group shows one button for all of them.
    for (int i = 0; bHidden && i < nAll; i++) {
        if (lpButtons[i].iGroup == iGroup && lpButtons[i].iVisibleId >= 0)
            return lpButtons[i].iVisibleId;
    }
    return -1;
}

int InitialSelection(const int* lpiOrder, int n, bool bByKeys, int iPointer, int iActive)
{
    if (lpiOrder == NULL || n < 1)
        return -1;
    if (!bByKeys && iPointer >= 0 && iPointer < n)
        return iPointer;
    if (iActive >= 0 && iActive < n)
        return iActive;
    return lpiOrder[0];
}

int CSortSelection::KeyTarget(int iUnderPointer, KPoint pt) const
{
    const bool bPointerStill = pt.x == m_ptSet.x && pt.y == m_ptSet.y;
    if (!bPointerStill && iUnderPointer >= 0)
        return iUnderPointer;
    return m_iSelected;
}
