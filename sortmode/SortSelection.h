// The selected button of sort mode: the one the keys move, drawn with the focus mark and given
// the keyboard focus. It is a visible id (a button, not a place), so it stays with its button
// through moves and sorts. No Windows header.
#ifndef KESTREL_SORTSELECTION_H
#define KESTREL_SORTSELECTION_H

#include <stdint.h>

#include "misc/Geometry.h"

// Tab is +1 (the next place), Shift+Tab -1, any other key 0.
int SelectionStepOf(int nVirtualKey, bool bShift);

// The visible id nStep (+1 or -1) places from iSelected's in lpiOrder (position -> visible id,
// n entries), round from either end to the other. A selection not in the order steps to the
// first place (+1) or the last (-1). -1 when n < 1 or nStep is neither.
int StepSelection(const int* lpiOrder, int n, int iSelected, int nStep);

// One button as the selection sees it: the window it stands for (0 for a group's header),
// its visible id (-1 for a hidden member of a collapsed group) and its group.
struct SelectionButton
{
    uintptr_t uWindow;
    int iVisibleId;
    int iGroup;
};

// The visible id of the button of window uWindow: its own, or for a member of a collapsed
// group the visible button of that group; -1 when no button stands for it.
int VisibleIdOfWindow(const SelectionButton* lpButtons, int nAll, uintptr_t uWindow);

// The button a sort mode starts with selected: opened by the keys, the active window's
// (iActive); opened by the mouse, the one under the pointer (iPointer), else the active
// window's. Else the one at the first place. Ids outside 0..n-1 count as none.
int InitialSelection(const int* lpiOrder, int n, bool bByKeys, int iPointer, int iActive);

class CSortSelection
{
public:
    CSortSelection() : m_iSelected(-1), m_bShown(false) { m_ptSet.x = m_ptSet.y = 0; }

    // A new sort mode's selection; bShown: its mark is drawn from the start.
    void Start(int iVisibleId, KPoint pt, bool bShown)
    {
        m_iSelected = iVisibleId;
        m_ptSet = pt;
        m_bShown = bShown;
    }
    // iVisibleId selected with the pointer at pt (a key's or a press's doing).
    void Select(int iVisibleId, KPoint pt)
    {
        m_iSelected = iVisibleId;
        m_ptSet = pt;
    }
    // A key of sort mode was used: from now on the mark is drawn.
    void Show() { m_bShown = true; }
    int Selected() const { return m_iSelected; }
    bool Shown() const { return m_bShown; }
    // The button a move key moves, with the pointer at pt over iUnderPointer (-1 for none):
    // once the pointer has left the place it had when the selection was last set, the button
    // under it (a mouse user points at the one to move), else the selection.
    int KeyTarget(int iUnderPointer, KPoint pt) const;

private:
    int m_iSelected;
    KPoint m_ptSet;
    bool m_bShown;
};

#endif
