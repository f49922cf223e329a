/*
 * Keeps the taskbar's entries in one flat list, where a group is just a header entry with a NULL
 * window directly followed by its windows. Add and Remove keep that shape, making the header with
 * a group's first window and dropping it with the last, and SetGrouping rebuilds the list through
 * Add. Collapsing moves nothing and only changes what IsVisible answers.
 */
#include "ShellModel.h"

CShellModel::CShellModel() : m_bGrouping(FALSE), m_nSerial(0)
{
}

int CShellModel::NextId()
{
    // Far from any index, and not in step with one.
    return 1000 + 7 * m_nSerial++;
}

// Remove takes a negative result to mean that the group has no windows left, so a window's image
// must not be negative.
int CShellModel::GroupImage(const std::string& group) const
{
    for (const SHELL_BUTTON& b : m_buttons)
        if (b.hWnd != NULL && b.group == group)
            return b.image;
    return -1;
}

void CShellModel::SetGrouping(BOOL bGrouping)
{
    if (!bGrouping == !m_bGrouping)
        return;
    m_bGrouping = bGrouping;
    std::vector<SHELL_BUTTON> windows;
    for (const SHELL_BUTTON& b : m_buttons)
        if (b.hWnd != NULL)
            windows.push_back(b);
    // The list has to be empty by now, since Add refuses a window that it still finds.
    m_buttons.clear();
    // Re-adding in the old order gathers each group behind its first window.
    for (const SHELL_BUTTON& b : windows) {
        Add(b.hWnd, b.group, b.text, b.image);
        m_buttons.back().id = b.id;
    }
}

BOOL CShellModel::Add(HWND hWnd, const std::string& group, const std::string& text, int image,
                      const std::string& header)
{
    if (hWnd == NULL || Find(hWnd) != NULL)
        return FALSE;
    // Remembered on an ungrouped taskbar too, because SetGrouping re-adds the windows without a
    // header text.
    if (!header.empty())
        m_headers[group] = header;
    SHELL_BUTTON button = {hWnd, group, text, NextId(), image};
    if (!m_bGrouping) {
        m_buttons.push_back(button);
        return TRUE;
    }
    int last = -1;
    for (int i = 0; i < (int)m_buttons.size(); i++)
        if (m_buttons[i].hWnd != NULL && m_buttons[i].group == group)
            last = i;
    // With [header A, A0, header B, B0], a new window of A finds last = 1 and goes in at index 2,
    // ahead of header B.
    if (last >= 0) {
        m_buttons.insert(m_buttons.begin() + last + 1, button);
        return TRUE;
    }
    // A group without windows loses its header (Remove), so a new one starts at the end.
    const std::map<std::string, std::string>::const_iterator it = m_headers.find(group);
    SHELL_BUTTON head = {NULL, group, it != m_headers.end() ? it->second : group, NextId(), image};
    m_buttons.push_back(head);
    m_buttons.push_back(button);
    return TRUE;
}

BOOL CShellModel::Remove(HWND hWnd)
{
    if (hWnd == NULL)
        return FALSE;
    for (size_t i = 0; i < m_buttons.size(); i++) {
        if (m_buttons[i].hWnd != hWnd)
            continue;
        // A copy, because the erase destroys the entry it comes from.
        const std::string group = m_buttons[i].group;
        m_buttons.erase(m_buttons.begin() + i);
        if (m_bGrouping && GroupImage(group) < 0) {
            for (size_t h = 0; h < m_buttons.size(); h++)
                if (m_buttons[h].hWnd == NULL && m_buttons[h].group == group) {
                    m_buttons.erase(m_buttons.begin() + h);
                    break;
                }
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CShellModel::SetText(HWND hWnd, const std::string& text)
{
    for (SHELL_BUTTON& b : m_buttons)
        if (b.hWnd == hWnd && hWnd != NULL) {
            b.text = text;
            return TRUE;
        }
    return FALSE;
}

BOOL CShellModel::SetCollapsed(const std::string& group, BOOL bCollapsed)
{
    if (!m_bGrouping)
        return FALSE;
    if (bCollapsed)
        m_collapsed.insert(group);
    else
        m_collapsed.erase(group);
    return TRUE;
}

BOOL CShellModel::IsVisible(const SHELL_BUTTON& button) const
{
    if (!m_bGrouping)
        return TRUE;
    const BOOL bCollapsed = m_collapsed.count(button.group) != 0;
    // A collapsed group shows its header alone, an expanded one its windows alone.
    return button.hWnd == NULL ? bCollapsed : !bCollapsed;
}

// The pointer leads into m_buttons, so it holds only until the list next changes. NULL would match
// the first header.
const SHELL_BUTTON* CShellModel::Find(HWND hWnd) const
{
    for (const SHELL_BUTTON& b : m_buttons)
        if (b.hWnd == hWnd)
            return &b;
    return NULL;
}

// m_headers and m_nSerial stay, so new buttons do not repeat earlier identifiers.
void CShellModel::Clear()
{
    m_buttons.clear();
    m_collapsed.clear();
}
