#include "sortmode/ButtonNumbering.h"

CButtonNumbering::CButtonNumbering(bool bWin2000)
    : m_bWin2000(bWin2000), m_nNext(0), m_nVisible(0), m_iGroup(-1), m_iLastVisible(-1)
{
}

ButtonNumbers CButtonNumbering::Next(bool bHasWindow, bool bVisible)
{
    ButtonNumbers n;
    const int i = m_nNext++;

    n.iVisibleIndex = -1;
    if (bVisible) {
        n.iVisibleIndex = m_nVisible++;
        m_iLastVisible = i;
    }

    // A header opens a group that runs to the next header. The tab control of Windows 2000
    // has no headers, so there every button is a group of its own.
    if (!bHasWindow)
        ++m_iGroup;
    if (m_bWin2000)
        ++m_iGroup;
    n.iGroup = m_iGroup;

    if (!bHasWindow)
        n.iGroupType = GROUPTYPE_HEADER;
    else
        n.iGroupType = bVisible ? GROUPTYPE_BUTTON : GROUPTYPE_FOLDED;

    // A folded window is counted on the visible button before it: its collapsed header.
    n.iRaiseCountOf = -1;
    if (!bVisible && n.iGroupType == GROUPTYPE_FOLDED && m_iLastVisible >= 0)
        n.iRaiseCountOf = m_iLastVisible;
    return n;
}
