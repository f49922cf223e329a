// The taskbar manager: owns sort mode — the enumeration of the shell's task switch, the
// overlay over it with one button window per visible button, the drag order and its
// application through the shell's task list.
//
// Files: TaskbarMgr.cpp (life cycle, lock, classes, show and hide, sounds),
// TaskbarEnum.cpp (enumeration and icons), TaskbarOverlay.cpp (overlay and buttons),
// TaskbarWndProc.cpp (overlay window procedure and dragging), TaskbarSort.cpp (the new order),
// OverlayKeys.cpp and OverlaySelection.cpp (the keys of sort mode and the selected button).
#ifndef KESTREL_TASKBARMGR_H
#define KESTREL_TASKBARMGR_H

#include <windows.h>

#include "button/LookDetect.h"
#include "sortmode/KeyMove.h"
#include "sortmode/SortSelection.h"

class CButtonLook;
class CTaskbar;
class CTaskButton;
class COrderObserver;
class COrderPlanner;
class COrderRead;
class COverlaySorter;
struct ITaskbarList;
struct ReorderInput;

// The calls a plan makes on the shell's task list once it is made and initialised.
class CTaskListWork
{
public:
    virtual void Run(ITaskbarList* pTaskbarList) = 0;

protected:
    ~CTaskListWork() {}
};

#define TBMGR_OVERLAY_CLASS "KSTRMainWindowClass"
#define TBMGR_OVERLAY_NAME "KSTRMainWindow"
#define TBMGR_BINDING_PROP "TBMGR_MAINWINDOW_MAPPING"
// In the session's own namespace, where another user's session cannot take it (Windows 2000
// without Terminal Services ignores the prefix).
#define TBMGR_LOCK_NAME "Local\\CTASKBARMGR_LOCK_NAME"
// Kestrel's one GUI thread never waits for its own lock; a wait this long means another
// process holds the name.
#define TBMGR_LOCK_TIMEOUT 1000
#define TBMGR_BITMAP_COUNT 12
#define TBMGR_AVAIL_TIMEOUT 200 // ms an application window may take to answer WM_NULL

// TRUE while sort mode is to be refused (a program of the user's suspension list runs): the
// program hands its check to the manager, asked afresh at every ShowTaskbar.
typedef BOOL (*LPFNSUSPENDED)();

class CTaskbarMgr
{
public:
    explicit CTaskbarMgr(LPFNSUSPENDED lpfnSuspended);
    virtual ~CTaskbarMgr();

    BOOL Initialize(HWND hWndOwner, const HBITMAP* lphBmp);
    void Cleanup();
    BOOL ShowTaskbar(BOOL bDrag, LPARAM lParam);
    void HideTaskbar();

    // Enumeration (TaskbarEnum.cpp).
    BOOL GetTaskbarInfo();
    void GetTaskbarFontInfo(LOGFONTA* lplf, COLORREF* lpcrText, COLORREF* lpcrCount);

    // Overlay (TaskbarOverlay.cpp).
    BOOL CreateTaskbar();
    BOOL CreateButtons();

    // Overlay window procedure (TaskbarWndProc.cpp).
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProcMain(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    BOOL Attach(HWND hWnd);
    BOOL Detach();

    // The new order (TaskbarSort.cpp). The names and their trace texts are fixed, though
    // SortTaskbar applies m_lpiWndIndex rather than sorting (TRUE when the task list was given
    // a changed order); AddDelTab is the core's step (RunAddDelTab) on one visible button.
    BOOL SortTaskbar();
    void AddDelTab(ITaskbarList* pTaskbarList, int iIndex, BOOL bAdd);
    // The one way a plan reaches the shell's task list, for the end of sort mode and both
    // ways of ApplyOrder: create it, HrInit, lpWork's calls (NULL: none), release; FALSE when
    // no list was made (the callers say so) or HrInit failed (traced here), and then nothing was
    // called. The caller holds the sort-mode lock. bTraceSteps traces the creation and HrInit as
    // the end of sort mode does.
    BOOL RunOnTaskList(CTaskListWork* lpWork, BOOL bTraceSteps);
    // RunReorder's plan of lpIn through RunOnTaskList (lpIn NULL: the list made and released).
    BOOL RunReorderOnTaskList(const ReorderInput* lpIn, BOOL bTraceSteps);

    // Orders made outside the overlay (TaskbarApply.cpp). ApplyOrder takes the lock, reads
    // the task switch's windows (no looks), asks lpPlanner and runs the same DeleteTab /
    // AddTab plan as the end of sort mode, under a first trace line naming lpszWhat; an
    // ApplyOrderResult. The observer hears of every order applied, a sort mode's included.
    int ApplyOrder(COrderPlanner* lpPlanner, LPCSTR lpszWhat);
    BOOL IsSortModeBusy() const;
    void SetOrderObserver(COrderObserver* lpObserver);
    void NotifySortApplied();
    // The overlay's buttons as a view, in the order lpiOrder gives (position -> visible id),
    // or by visible id when it is NULL; FALSE without the enumeration's arrays or memory.
    BOOL ViewOfOverlay(const int* lpiOrder, COrderRead* lpRead) const;
    // One read of the task switch's windows as the shell shows them now, without the lock.
    BOOL ReadShownOrder(COrderRead* lpRead);

    // The keys of sort mode (OverlayKeys.cpp): P and T sort, Tab and Shift+Tab select the next
    // or the previous button, Left/Right (Up/Down on a vertical taskbar), Home and End move the
    // selected button (or the one under a pointer that moved since), Ctrl+Z takes back the
    // last move (a key's or a drag's), Enter applies and ends. TRUE when the key was one of them.
    BOOL OnOverlayKey(WPARAM vk);
    void SetOverlaySorter(COverlaySorter* lpSorter) { m_lpSorter = lpSorter; }
    void ResetOverlayKeys();

    // The selection (OverlaySelection.cpp). Sort mode opened from the keyboard (the user's
    // key, /sortmode) selects the active window's button; the same while it is up applies it.
    BOOL ShowTaskbarForKeys();
    void StartSelection();
    // iVisibleId becomes the selected button, with the pointer where it is now: its mark, the
    // keyboard focus, and the focus event for a screen reader.
    void SelectButton(int iVisibleId);
    // The selected button (and the buttons that slid) stand elsewhere: location events.
    void NotifySelectionMoved();
    BOOL FocusSelection(); // the keyboard focus to the selected button; FALSE without one
    int KeyTarget() const; // the visible id a move key moves now (SortSelection's rule), -1

    // NULL when the lock cannot be had within dwWait ms (traced); Unlock(NULL) does nothing.
    // Only a user's sort mode waits; a timer's work tries with 0 and comes back later.
    static HANDLE Lock(DWORD dwWait = TBMGR_LOCK_TIMEOUT);
    static void Unlock(HANDLE hLock);

    BOOL m_bWin2000;
    LPFNSUSPENDED m_lpfnSuspended;
    BOOL m_bInitialized;
    BOOL m_bMainClassRegistered;
    BOOL m_bButtonClassRegistered;
    HWND m_hWndOwner;
    HINSTANCE m_hInstance;
    HWND m_hWnd; // the overlay while it exists
    BOOL m_bChangedDragOpt;
    HANDLE m_hLock;
    BOOL m_bMoving;
    BOOL m_bShowing;
    CTaskbar* m_lpTaskbar;
    int m_nAll;
    int m_nButtons;
    CTaskButton* m_lpButtons;           // m_nAll, task switcher order
    int* m_lpiVI;                       // visible id -> index in m_lpButtons
    int* m_lpiWndIndex;                 // overlay position -> visible id
    int* m_lpnPin;                      // visible id -> OrderPin, NULL when nothing is pinned
    HBITMAP m_hBmpBack;                 // borrowed
    HBITMAP m_hBmp[TBMGR_BITMAP_COUNT]; // borrowed
    RECT m_rcOffsetFlag;
    WNDPROC m_lpfnOldWndProc;
    RECT m_rcTaskbar;
    COrderObserver* m_lpObserver; // borrowed
    BOOL m_bApplying;
    COverlaySorter* m_lpSorter; // borrowed
    CKeyMoveLog m_keyMoves;     // this sort mode's moves, keys' and drags', for Ctrl+Z
    CSortSelection m_selection; // the button the keys move and the focus is on
    BOOL m_bOpenByKeys;         // the sort mode being opened was asked for from the keyboard
    HWND m_hWndActiveAtOpen;    // the foreground window when it was asked for
    LookNow m_look;             // asked once by the enumeration, for the whole sort mode
    CButtonLook* m_lpLook;      // the overlay's paints' objects while it is up, NULL otherwise

private:
    // OverlayPins.cpp: the pins of the overlay's buttons, read before their first paint, and
    // the overlay's order gathered into the pinned blocks before it is applied.
    void ReadOverlayPins();
    void GatherOverlayPins();
    BOOL RegisterClasses();
    void UnregisterClasses();
    // The overlay's arrays; nLevel is the level of their trace lines.
    void FreeArrays(int nLevel = 3);
    void FontInfoIn(const LookNow& look, LOGFONTA* lplf, COLORREF* lpcrText, COLORREF* lpcrCount);

    CTaskbarMgr(const CTaskbarMgr&);
    CTaskbarMgr& operator=(const CTaskbarMgr&);
};

// The sort-mode lock for one scope (CTaskbarMgr::Lock): every way out releases it.
class CSortModeLock
{
public:
    explicit CSortModeLock(DWORD dwWait = TBMGR_LOCK_TIMEOUT) : m_hLock(CTaskbarMgr::Lock(dwWait)) {}
    ~CSortModeLock() { CTaskbarMgr::Unlock(m_hLock); }
    BOOL Held() const { return m_hLock != NULL; }

private:
    CSortModeLock(const CSortModeLock&);
    CSortModeLock& operator=(const CSortModeLock&);
    HANDLE m_hLock;
};

void PlaySoundFile(LPCSTR lpszPath);

// Enumeration helpers (TaskbarEnum.cpp).
BOOL GetProcessFileName(HWND hWnd, LPSTR lpszPath, DWORD nSize);
BOOL IsWindowAvailable(HWND hWnd, DWORD dwTimeout);

// Makes hWnd the foreground window even while another process holds the foreground.
void SetForegroundWindowForce(HWND hWnd);

#endif
