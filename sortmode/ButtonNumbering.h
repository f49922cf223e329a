// Numbers the enumerated taskbar buttons one at a time, in task switcher order: visible ids,
// group type, group number and whose hidden-member count a folded window raises.
#ifndef KESTREL_BUTTONNUMBERING_H
#define KESTREL_BUTTONNUMBERING_H

enum ButtonGroupType
{
    GROUPTYPE_BUTTON = 0, // a window with a visible button
    GROUPTYPE_HEADER = 1, // no window: a group's own button (visible when the group is collapsed)
    GROUPTYPE_FOLDED = 2  // a window without a visible button: a member of a collapsed group
};

struct ButtonNumbers
{
    int iGroupType;    // ButtonGroupType
    int iGroup;        // -1 for the buttons before the first header
    int iVisibleIndex; // visible id; -1 for a hidden button
    int iRaiseCountOf; // task switcher index of the button whose hidden-member count rises, or -1
};

class CButtonNumbering
{
public:
    explicit CButtonNumbering(bool bWin2000);
    virtual ~CButtonNumbering() {}

    // The next button of the task switcher.
    ButtonNumbers Next(bool bHasWindow, bool bVisible);

    int GetVisibleCount() const { return m_nVisible; }

private:
    bool m_bWin2000;
    int m_nNext; // task switcher index of the next button
    int m_nVisible;
    int m_iGroup;
    int m_iLastVisible; // task switcher index of the most recent visible button, -1 before one
};

#endif
