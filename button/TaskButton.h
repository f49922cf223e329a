// One button window on the overlay, and the record of one button of the shell's task switch
// that the enumeration fills and the overlay and the reordering read back.
#ifndef KESTREL_TASKBUTTON_H
#define KESTREL_TASKBUTTON_H

#include <windows.h>

class CButtonLook;

// From a button window to the overlay, by synchronous send. wParam is the CTaskButton.
// MOVENOTIFY: lParam the RECT* of WM_MOVING (screen coordinates, the overlay may rewrite it);
// an answer of -1 lets the button do its default processing of WM_MOVING.
#define WM_APP_MOVENOTIFY (WM_APP + 0x300)
// DROPNOTIFY: lParam 0; sent at every button release, smooth dragging only.
#define WM_APP_DROPNOTIFY (WM_APP + 0x301)
// PRESSNOTIFY: lParam 0; sent at a press on the button, before its move loop starts.
#define WM_APP_PRESSNOTIFY (WM_APP + 0x302)

#define TBTN_WINDOW_CLASS "KSTRButtonWindowClass"
#define TBTN_WINDOW_NAME "KSTRButtonWindow" // a button without a text; else its text, read out by screen readers
#define TBTN_BINDING_PROP "TBTN_BUTTONWINDOW_MAPPING"
// On the overlay: the one tooltip window its buttons share.
#define TBTN_TOOLTIP_PROP "TBTN_SHARED_TOOLTIP"

// m_lpszText is a buffer of this many bytes made with new char[] and owned by the button.
#define TBTN_TEXT_SIZE 1041

class CTaskButton
{
public:
    CTaskButton();
    virtual ~CTaskButton();

    BOOL CreateButton(HWND hWndParent);
    BOOL Attach(HWND hWnd);
    BOOL Detach();
    LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // WM_APP_MOVENOTIFY or WM_APP_DROPNOTIFY to the overlay, wParam this button; the answer.
    LRESULT NotifyOverlay(UINT uMsg, LPARAM lParam);

    static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static BOOL RegisterWindowClass(HINSTANCE hInstance);
    static BOOL UnregisterWindowClass(HINSTANCE hInstance);
    // The button window in this thread's move loop, NULL when none is.
    static HWND MovingWindow();
    // The number of move loops this thread has started: each drag has one of its own.
    static unsigned MoveLoopCount();
    // The button sending WM_APP_MOVENOTIFY or WM_APP_DROPNOTIFY right now, NULL otherwise.
    static const CTaskButton* Notifying();

    BOOL m_bWin2000;
    HWND m_hWndParent;
    WNDPROC m_pfnOrgWndProc;
    HWND m_hWndButton;
    char* m_lpszText;
    HWND m_hWndTask;
    RECT m_rcButton;
    BYTE m_bVisible;
    int m_iGroupType; // 0 visible window button, 1 group header, 2 hidden group member
    int m_iGroup;
    int m_nGroupCount;
    int m_iIndex;
    int m_iVisibleIndex;
    HBITMAP m_hBmpFace; // borrowed from g_hBmp
    HICON m_hIcon;
    BOOL m_bNeedDestroy; // m_hIcon is owned
    BOOL m_bMarked;      // the selected button of sort mode: drawn with the focus mark
    int m_nPin;          // OrderPin of its program: drawn with the pin's mark
    LOGFONTA m_lfFont;
    HFONT m_hFont;
    HFONT m_hFontBold;
    COLORREF m_crText;
    COLORREF m_crCount;
    HWND m_hWndToolTip;
    CButtonLook* m_lpLook; // borrowed: the overlay's look for its paints, NULL for none

private:
    LRESULT DefaultProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void MakeFonts();
    void FreeOwned();
    void PaintFace(HWND hWnd);

    CTaskButton(const CTaskButton&);
    CTaskButton& operator=(const CTaskButton&);
};

// A tooltip owned by hWnd showing lpszText; NULL for a NULL text or a failed creation.
// With bSubclass the tooltip watches hWnd's mouse messages itself.
HWND CreateToolTip(HWND hWnd, const char* lpszText, BOOL bSubclass);

// An icon given to many buttons (a program's file icon, the fallback icon) is kept once and
// shared by reference instead of copied for each: KeepSharedIcon gives the keeper its
// reference, ShareIcon one more for a button (a copy of its own when the icon is not kept),
// and ReleaseIcon lets go of one, destroying the icon with the last (or an icon never kept).
BOOL KeepSharedIcon(HICON hIcon);
HICON ShareIcon(HICON hIcon);
void ReleaseIcon(HICON hIcon);

#endif
