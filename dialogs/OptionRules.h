// Decisions of the options dialog that need no window: which notifications enable Apply,
// where the selection of the suspension list and of the ranking goes, which of the ranking's
// buttons can act, which paths fit a settings entry, and where the colour square is drawn.
// No Windows header.
#ifndef KESTREL_OPTIONRULES_H
#define KESTREL_OPTIONRULES_H

#include <stddef.h>

// What a page does for one WM_COMMAND, as bits.
enum
{
    OPTCMD_NONE = 0,
    OPTCMD_ENABLE_APPLY = 1,
    OPTCMD_UPDATE_CONTROLS = 2 // the enabling of the controls that follow a check box
};

// nCode: notification code (high word of wParam); ulStyle: window style of the sender.
// An edit change or a list's selection change enables Apply; a click on a check box
// (style bit 0x2: auto/plain check boxes and three-state boxes) also refreshes the enabling.
int OptionCommandEffect(unsigned nCode, unsigned long ulStyle);

// A WM_NOTIFY code from a page control: only a spin control about to move enables Apply.
bool OptionNotifyEnablesApply(int nCode);

// The line to select after deleting line nDeleted from a list that now has nCountAfter lines:
// the same position, or the line before it when the last line went; -1 for an empty list.
int SelectionAfterDelete(int nDeleted, int nCountAfter);

// The ranking's buttons that can act with line nSel (-1: none) selected in a list of nCount
// lines, as bits: a button that would do nothing is disabled.
enum
{
    RANKBTN_UP = 1,
    RANKBTN_DOWN = 2,
    RANKBTN_REMOVE = 4,
    RANKBTN_FORGET = 8
};
int RankButtonsEnabled(int nSel, int nCount);

// Where line nSel of nCount goes when moved by nDelta (-1 up, +1 down), or -1 when it cannot
// move (no selection, or already at that end).
int RankMoveTarget(int nSel, int nCount, int nDelta);

// A path fits a settings entry (260 bytes with the terminator) when it has at most 259 bytes.
// Longer ones are refused: a cut path would never match a running program.
bool SettingsPathFits(size_t nBytes);

// The colour square beside the colour button, in the page's client coordinates, from the
// screen rectangles of the button and the page.
struct SwatchRect
{
    int left, top, right, bottom;
};
SwatchRect ColorSwatchRect(const SwatchRect& button, const SwatchRect& page);

#endif
