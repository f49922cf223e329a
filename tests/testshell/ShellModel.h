// The button order of the test taskbar, as the shell keeps it: one entry per window, and on a
// grouping taskbar one header entry (no window) in front of each group's windows.
#ifndef KESTREL_TESTSHELL_MODEL_H
#define KESTREL_TESTSHELL_MODEL_H

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct SHELL_BUTTON
{
    HWND hWnd; // NULL: a group header
    std::string group;
    std::string text; // the window's title, or the group's name for a header
    int id;           // command identifier, never equal to the index
    int image;        // index in the toolbar's image list
};

class CShellModel
{
public:
    CShellModel();

    void SetGrouping(BOOL bGrouping);
    BOOL IsGrouping() const { return m_bGrouping; }

    // Where the shell puts a new button: at the end, or on a grouping taskbar after the last
    // button of its group while the group still has windows. FALSE if hWnd already has one.
    // A group's header shows the last non-empty header given for it, or else the group's name.
    BOOL Add(HWND hWnd, const std::string& group, const std::string& text, int image,
             const std::string& header = std::string());
    // Removes hWnd's button, and an emptied group's header. FALSE if it had none.
    BOOL Remove(HWND hWnd);
    BOOL SetText(HWND hWnd, const std::string& text);
    BOOL SetCollapsed(const std::string& group, BOOL bCollapsed);

    BOOL IsVisible(const SHELL_BUTTON& button) const;
    const SHELL_BUTTON* Find(HWND hWnd) const;
    const std::vector<SHELL_BUTTON>& Buttons() const { return m_buttons; }
    void Clear();

private:
    int NextId();
    int GroupImage(const std::string& group) const;

    std::vector<SHELL_BUTTON> m_buttons;
    std::set<std::string> m_collapsed;
    std::map<std::string, std::string> m_headers;
    BOOL m_bGrouping;
    int m_nSerial;
};

#endif
