/*
 * Decides, without any window calls, what a notification, a selection or a path length means for
 * the options dialog; the pages pass in plain numbers and act on the result.
 */
#include "dialogs/OptionRules.h"

static const unsigned kEditChange = 0x300; // EN_CHANGE
static const unsigned kListSelChange = 1;  // LBN_SELCHANGE and CBN_SELCHANGE
static const unsigned kButtonClicked = 0;  // BN_CLICKED
static const int kSpinDeltaPos = -722;     // UDN_DELTAPOS

int OptionCommandEffect(unsigned nCode, unsigned long ulStyle)
{
    if (nCode == kEditChange || nCode == kListSelChange)
        return OPTCMD_ENABLE_APPLY;
    // Check boxes (styles 2 and 3) have this bit, push buttons (0 and 1) do not.
    if (nCode == kButtonClicked && (ulStyle & 0x2) != 0)
        return OPTCMD_ENABLE_APPLY | OPTCMD_UPDATE_CONTROLS;
    return OPTCMD_NONE;
}

bool OptionNotifyEnablesApply(int nCode)
{
    return nCode == kSpinDeltaPos;
}

int SelectionAfterDelete(int nDeleted, int nCountAfter)
{
    if (nCountAfter <= 0 || nDeleted < 0)
        return -1;
    // The following line moves up into the gap; after the last one, the new last line is taken.
    return nDeleted < nCountAfter ? nDeleted : nCountAfter - 1;
}

int RankButtonsEnabled(int nSel, int nCount)
{
    int nBits = nCount > 0 ? RANKBTN_FORGET : 0;
    if (nSel < 0 || nSel >= nCount)
        return nBits;
    nBits |= RANKBTN_REMOVE;
    if (nSel > 0)
        nBits |= RANKBTN_UP;
    if (nSel < nCount - 1)
        nBits |= RANKBTN_DOWN;
    return nBits;
}

int RankMoveTarget(int nSel, int nCount, int nDelta)
{
    if (nSel < 0 || nSel >= nCount)
        return -1;
    int nTo = nSel + nDelta;
    return nTo >= 0 && nTo < nCount && nTo != nSel ? nTo : -1;
}

bool SettingsPathFits(size_t nBytes)
{
    return nBytes <= 259;
}

SwatchRect ColorSwatchRect(const SwatchRect& button, const SwatchRect& page)
{
    int side = (button.bottom - button.top) - 2;
    SwatchRect r;
    // A button 23 high gives a square of 21, 8 to the right of the button and 1 below its top.
    r.left = button.right - page.left + 8;
    r.top = button.top - page.top + 1;
    r.right = r.left + side;
    r.bottom = r.top + side;
    return r;
}
