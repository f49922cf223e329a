// The test taskbar's windows: "Shell_TrayWnd" (top-level, tool window, topmost) holding a real
// "ReBarWindow32", holding "MSTaskSwWClass", holding the task-switch control: a real comctl32
// "ToolbarWindow32" (XP form) or "SysTabControl32" (2000 form, item data = the window).
#ifndef KESTREL_TESTSHELL_TESTTRAY_H
#define KESTREL_TESTSHELL_TESTTRAY_H

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "ShellModel.h"

enum
{
    EDGE_BOTTOM = 0,
    EDGE_TOP = 1,
    EDGE_LEFT = 2,
    EDGE_RIGHT = 3
};

// The shell's own record of a toolbar button; the button's item data points at it.
struct SHELL_RECORD
{
    HWND hWnd; // first field: the window, NULL for a group header
    int nImage;
    char szGroup[MAX_PATH]; // a program's full path in --shell mode
};

class CTestTray
{
public:
    CTestTray();
    ~CTestTray();

    BOOL Create(BOOL bTabForm, int nEdge, int nSize, int nRows, HIMAGELIST hImages);
    void Destroy();
    BOOL IsTabForm() const { return m_bTabForm; }

    void SetLayout(int nEdge, int nSize, int nRows);
    int GetEdge() const { return m_nEdge; }
    int GetSize() const { return m_nSize; }
    int GetRows() const { return m_nRows; }
    // Puts the model's buttons into the control, in order, and lays them out.
    void Rebuild(const CShellModel& model);
    BOOL Dump(const char* lpszFile, const CShellModel& model);

    HWND GetTray() const { return m_hWndTray; }
    // Where the control's left presses and releases are logged; NULL or "" logs none.
    static void SetClickLog(const char* lpszFile);
    // The monitor the taskbar docks on, in screen coordinates; an empty one is the primary screen.
    static void SetScreen(const RECT& rcScreen);
    // --high-records (64-bit build): the buttons' records lie above 4 GB, as a 64-bit shell's
    // heap may put them; a reader that keeps the item data in 32 bits then loses the window.
    static BOOL SetHighRecords();
    HWND GetControl() const { return m_hWndControl; }

private:
    void Layout();
    void FreeRecords(std::vector<SHELL_RECORD*>& records);

    BOOL m_bTabForm;
    int m_nEdge;
    int m_nSize;
    int m_nRows;
    HWND m_hWndTray;
    HWND m_hWndRebar;
    HWND m_hWndTaskSw;
    HWND m_hWndControl;
    HIMAGELIST m_hImages; // not owned: a recreated taskbar keeps the icons
    std::vector<SHELL_RECORD*> m_records;
};

#endif
