// The enumeration of the shell's task switch at the start of each sort mode: one CTaskButton
// per button with its numbers, corrected rectangle, look and icon.
#include "sortmode/TaskbarMgr.h"

#include <psapi.h>
#include <shellapi.h>
#include <string.h>

#include <new>

#include "button/LookDetect.h"
#include "button/TaskButton.h"
#include "button/TaskbarFont.h"
#include "misc/AsciiText.h"
#include "misc/Guards.h"
#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "settings/DataMgr.h"
#include "sortmode/ButtonNumbering.h"
#include "sortmode/RectCorrection.h"
#include "sortmode/WindowAnswers.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/Taskbar.h"
#include "taskbar/TaskbarPass.h"

#define ENUM_TEXT_SIZE 1024
#define FOLDER_ICON_INDEX 13 // the folder icon among the shell's own

namespace {

unsigned HexOf(const void* p)
{
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(p));
}

// TRUE, traced, when a message to the shell has timed out since lTimeouts was read: every
// further query of a frozen shell would wait as long again.
BOOL ShellTimedOut(LONG lTimeouts)
{
    if (RemoteTimeoutCount() == lTimeouts)
        return FALSE;
    TraceOut(1, "[CTaskbarMgr::GetTaskbarInfo] ***ERROR*** : The taskbar did not answer within %lu ms",
             static_cast<unsigned long>(TASK_SEND_TIMEOUT));
    return TRUE;
}

// The executables of the processes asked during one enumeration, with their file icons and
// the fallback icon: many windows share a process, and under Wine reading another process's
// module list or extracting an icon costs milliseconds, and so does copying one. Each button
// gets a reference of its own to release (ShareIcon; a copy when the icon could not be kept);
// the table lets go of its references at the end of the enumeration, and the last holder
// destroys the icon. Beyond ENUM_PATH_SLOTS processes, or without memory for the table, each
// lookup is made afresh.
#define ENUM_PATH_SLOTS 64
#define ENUM_FILE_ICONS 2 // icon 0 and the folder icon

HICON ExtractFileIcon(LPCSTR lpszPath, int k)
{
    HICON hIcon = NULL;
    if (ExtractIconExA(lpszPath, k, NULL, &hIcon, 1) != 1) {
        hIcon = NULL;
        if (ExtractIconExA(lpszPath, k, &hIcon, NULL, 1) != 1)
            hIcon = NULL;
    }
    return hIcon;
}

HICON ExtractFallbackIcon()
{
    HICON hIcon = NULL;
    if (ExtractIconExA("shell32.dll", 2, NULL, &hIcon, 1) != 1)
        hIcon = NULL;
    return hIcon;
}

class CProcessPaths
{
public:
    CProcessPaths()
        : m_lpEntries(new (std::nothrow) Entry[ENUM_PATH_SLOTS]), m_nEntries(0), m_bFallbackTried(FALSE),
          m_hFallback(NULL)
    {
    }
    ~CProcessPaths()
    {
        for (int i = 0; i < m_nEntries; i++) {
            for (int k = 0; k < ENUM_FILE_ICONS; k++) {
                ReleaseIcon(m_lpEntries[i].ahIcon[k]);
            }
        }
        delete[] m_lpEntries;
        ReleaseIcon(m_hFallback);
    }

    // The path of hWnd's process into lpszPath (MAX_PATH characters); the result of
    // GetProcessFileName for that process. *lpiEntry: the process's place in the table, -1 if none.
    BOOL Get(HWND hWnd, LPSTR lpszPath, int* lpiEntry)
    {
        *lpiEntry = -1;
        DWORD dwProcessId = 0;
        GetWindowThreadProcessId(hWnd, &dwProcessId);
        for (int i = 0; i < m_nEntries && dwProcessId != 0; i++) {
            if (m_lpEntries[i].dwProcessId == dwProcessId) {
                lstrcpynA(lpszPath, m_lpEntries[i].szPath, MAX_PATH);
                *lpiEntry = i;
                return m_lpEntries[i].bFound;
            }
        }
        const BOOL bFound = GetProcessFileName(hWnd, lpszPath, MAX_PATH);
        if (m_lpEntries != NULL && m_nEntries < ENUM_PATH_SLOTS && dwProcessId != 0) {
            *lpiEntry = m_nEntries;
            Entry& e = m_lpEntries[m_nEntries++];
            e.dwProcessId = dwProcessId;
            e.bFound = bFound;
            lstrcpynA(e.szPath, bFound ? lpszPath : "", MAX_PATH);
            for (int k = 0; k < ENUM_FILE_ICONS; k++) {
                e.abTried[k] = FALSE;
                e.ahIcon[k] = NULL;
            }
        }
        return bFound;
    }

    // File icon k of the executable, a reference of the caller's own; extracted once per process.
    HICON FileIcon(int iEntry, LPCSTR lpszPath, int k)
    {
        const int slot = k == 0 ? 0 : 1;
        if (iEntry < 0 || (k != 0 && k != FOLDER_ICON_INDEX))
            return ExtractFileIcon(lpszPath, k);
        Entry& e = m_lpEntries[iEntry];
        if (!e.abTried[slot]) {
            e.abTried[slot] = TRUE;
            e.ahIcon[slot] = ExtractFileIcon(lpszPath, k);
            KeepSharedIcon(e.ahIcon[slot]);
        }
        return ShareIcon(e.ahIcon[slot]);
    }

    // The fallback icon, a reference of the caller's own; extracted once per enumeration.
    HICON Fallback()
    {
        if (!m_bFallbackTried) {
            m_bFallbackTried = TRUE;
            m_hFallback = ExtractFallbackIcon();
            KeepSharedIcon(m_hFallback);
        }
        return ShareIcon(m_hFallback);
    }

private:
    CProcessPaths(const CProcessPaths&);
    CProcessPaths& operator=(const CProcessPaths&);

    struct Entry
    {
        DWORD dwProcessId;
        BOOL bFound;
        char szPath[MAX_PATH];
        BOOL abTried[ENUM_FILE_ICONS];
        HICON ahIcon[ENUM_FILE_ICONS];
    };
    Entry* m_lpEntries;
    int m_nEntries;
    BOOL m_bFallbackTried;
    HICON m_hFallback;
};

// Finds one button's icon; owned is set when the icon was extracted for it.
class CIconSearch
{
public:
    CIconSearch(HWND hWnd, BOOL bWin2000, CProcessPaths* lpPaths)
        : m_hWnd(hWnd), m_bWin2000(bWin2000), m_lpPaths(lpPaths), m_bPathRead(FALSE), m_bPath(FALSE),
          m_bAnswering(FALSE), m_iEntry(-1)
    {
        m_szPath[0] = '\0';
    }

    HICON m_hIcon;
    BOOL m_bOwned;

    // bAvail: the window answered the availability test.
    void Run(BOOL bHeader, BOOL bAvail)
    {
        m_hIcon = NULL;
        m_bOwned = FALSE;
        // A window that does not answer is asked nothing more.
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] bWindowAvail = %d", bAvail);
        m_bAnswering = bAvail;
        if (bAvail) {
            if (bHeader)
                HeaderIcon();
            else
                WindowButtonIcon();
        }
        if (m_hIcon == NULL)
            Fallback();
    }

private:
    void WindowButtonIcon()
    {
        if (SmallWindowIcon())
            return;
        // The shell's own windows and the browser keep a better icon on the window than in the file.
        const BOOL bShellExe = IsShellExecutable();
        if (!bShellExe && !m_bWin2000 && FileIcon(0))
            return;
        if (BigWindowIcon())
            return;
        if (bShellExe && !m_bWin2000)
            FileIcon(0);
    }

    void HeaderIcon()
    {
        char szClass[ENUM_TEXT_SIZE];
        szClass[0] = '\0';
        GetClassNameA(m_hWnd, szClass, sizeof(szClass));
        const int k = (AsciiEqualsNoCase(szClass, "CabinetWClass") || AsciiEqualsNoCase(szClass, "ExploreWClass"))
                          ? FOLDER_ICON_INDEX
                          : 0;
        if (FileIcon(k))
            return;
        if (SmallWindowIcon() || BigWindowIcon())
            return;
        if (k == FOLDER_ICON_INDEX && !m_bWin2000)
            FileIcon(0);
    }

    // The window's icon message, bounded: the window (a folder window is the shell's own) may
    // freeze after it answered. One that did not answer in time is not asked again.
    HICON WindowIcon(WPARAM wType)
    {
        DWORD_PTR dwResult = 0;
        if (!m_bAnswering)
            return NULL;
        if (!SendMessageTimeoutA(m_hWnd, WM_GETICON, wType, 0, SMTO_ABORTIFHUNG, TBMGR_AVAIL_TIMEOUT, &dwResult)) {
            m_bAnswering = FALSE;
            return NULL;
        }
        return reinterpret_cast<HICON>(dwResult);
    }

    BOOL SmallWindowIcon()
    {
        m_hIcon = WindowIcon(ICON_SMALL);
        if (m_hIcon == NULL)
            m_hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(m_hWnd, GCLP_HICONSM));
        return m_hIcon != NULL;
    }

    BOOL BigWindowIcon()
    {
        m_hIcon = WindowIcon(ICON_BIG);
        if (m_hIcon == NULL)
            m_hIcon = reinterpret_cast<HICON>(GetClassLongPtrA(m_hWnd, GCLP_HICON));
        return m_hIcon != NULL;
    }

    const char* Path()
    {
        if (!m_bPathRead) {
            m_bPathRead = TRUE;
            m_bPath = m_lpPaths->Get(m_hWnd, m_szPath, &m_iEntry);
        }
        return m_bPath ? m_szPath : NULL;
    }

    BOOL IsShellExecutable()
    {
        const char* lpszPath = Path();
        if (lpszPath == NULL)
            return FALSE;
        char szName[MAX_PATH];
        GetFileName(lpszPath, szName);
        return AsciiEqualsNoCase(szName, "explorer.exe") || AsciiEqualsNoCase(szName, "iexplore.exe");
    }

    BOOL FileIcon(int k)
    {
        const char* lpszPath = Path();
        if (lpszPath == NULL)
            return FALSE;
        HICON hIcon = m_lpPaths->FileIcon(m_iEntry, lpszPath, k);
        if (hIcon == NULL)
            return FALSE;
        m_hIcon = hIcon;
        m_bOwned = TRUE;
        return TRUE;
    }

    void Fallback()
    {
        if (m_bWin2000)
            return;
        HICON hIcon = m_lpPaths->Fallback();
        if (hIcon == NULL) {
            TraceOut(2, "[CTaskbarMgr::GetTaskbarInfo] ***WARNING*** : Failed to extract an icon from shell32.dll");
            return;
        }
        m_hIcon = hIcon;
        m_bOwned = TRUE;
    }

    HWND m_hWnd;
    BOOL m_bWin2000;
    CProcessPaths* m_lpPaths;
    BOOL m_bPathRead;
    BOOL m_bPath;
    char m_szPath[MAX_PATH];
    BOOL m_bAnswering; // the window answered every message so far
    int m_iEntry;      // the process's place in m_lpPaths, -1 if none
};

} // namespace

BOOL CTaskbarMgr::GetTaskbarInfo()
{
    if (!m_bInitialized || m_lpTaskbar == NULL)
        return FALSE;
    if (!m_lpTaskbar->Refresh())
        return FALSE;

    // A shell that does not answer in time ends the enumeration as a failure.
    const LONG lTimeouts = RemoteTimeoutCount();
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] CTaskbar::GetCount() call");
    m_nAll = m_lpTaskbar->GetCount();
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] CTaskbar::GetCount() return");
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] m_nAll = %d", m_nAll);
    if (ShellTimedOut(lTimeouts) || m_nAll < 1) {
        // Nothing is left that belongs to an earlier count.
        m_nAll = 0;
        m_nButtons = 0;
        return FALSE;
    }

    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] SAFE_LPDELETE(m_lpButtons)");
    delete[] m_lpButtons;
    m_lpButtons = NULL;
    m_nButtons = 0;
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] Create instances of CTaskButton class");
    m_lpButtons = new (std::nothrow) CTaskButton[m_nAll];
    if (m_lpButtons == NULL)
        return FALSE;

    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] SAFE_LPDELETE(m_lpiVI)");
    delete[] m_lpiVI;
    m_lpiVI = NULL;
    TraceOut(3, "[CTaskbarMgr::CreateButtons] Create an array for the index of visible buttons");
    m_lpiVI = new (std::nothrow) int[m_nAll];
    if (m_lpiVI == NULL)
        return FALSE;

    LOGFONTA lf;
    memset(&lf, 0, sizeof(lf));
    COLORREF crText = GetSysColor(COLOR_BTNTEXT);
    COLORREF crCount = crText;
    // The look is asked once for the whole sort mode: the buttons' font, colours and faces,
    // the overlay and every paint take it from here.
    GetLookNow(&m_look);
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] CTaskbarMgr::GetTaskbarFontInfo() call");
    FontInfoIn(m_look, &lf, &crText, &crCount);
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] CTaskbarMgr::GetTaskbarFontInfo() return");
    if (g_DataMgr.ChangeTextColor)
        crText = static_cast<COLORREF>(g_DataMgr.TextColor);

    const BOOL bVisualStyle = m_look.bStyled;
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] bVisualStyle = %d", bVisualStyle);
    int iVSNo = 0;
    int iTBPosType = 0;
    if (bVisualStyle) {
        iVSNo = m_look.iColor;
        iTBPosType = m_look.iEdge > 1 ? 1 : 0;
        m_hBmpBack = m_hBmp[iVSNo * 4 + iTBPosType];
        TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] iVSNo = %d, iTBPosType = %d", iVSNo, iTBPosType);
    }

    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] === Taskbar enumeration start ===");
    TraceOut(4, "[CTaskbarMgr::GetTaskbarInfo] dwAvailTimeout = %lu", static_cast<unsigned long>(TBMGR_AVAIL_TIMEOUT));

    CButtonNumbering numbering(m_bWin2000 ? true : false);
    CProcessPaths paths;
    // One process handle and one buffer in the shell for the whole pass, released on every
    // way out of this function.
    CTaskbarPass pass(m_lpTaskbar, m_nAll, ENUM_TEXT_SIZE);
    for (int i = 0; i < m_nAll; i++) {
        CTaskButton& b = m_lpButtons[i];

        char szText[ENUM_TEXT_SIZE];
        memset(szText, 0, sizeof(szText));
        HWND hWndTask = NULL;
        int iVisible = 0;
        pass.ReadButton(i, szText, &hWndTask, &iVisible);
        if (ShellTimedOut(lTimeouts))
            return FALSE;
        szText[sizeof(szText) - 1] = '\0';
        b.m_lpszText = new (std::nothrow) char[TBTN_TEXT_SIZE]();
        if (b.m_lpszText != NULL)
            lstrcpynA(b.m_lpszText, szText, TBTN_TEXT_SIZE);

        b.m_hWndTask = hWndTask;
        b.m_bVisible = iVisible == 1 ? 1 : 0;

        RECT rc;
        SetRectEmpty(&rc);
        pass.ReadRect(i, &rc);
        if (ShellTimedOut(lTimeouts))
            return FALSE;
        const KRect kr = {rc.left, rc.top, rc.right, rc.bottom};
        const KRect kc = CorrectButtonRect(kr, bVisualStyle ? true : false, iTBPosType, iVSNo);
        SetRect(&b.m_rcButton, kc.left, kc.top, kc.right, kc.bottom);

        b.m_iIndex = i;
        const ButtonNumbers n = numbering.Next(b.m_hWndTask != NULL, b.m_bVisible != 0);
        if (n.iVisibleIndex >= 0) {
            b.m_iVisibleIndex = n.iVisibleIndex;
            m_lpiVI[n.iVisibleIndex] = i;
            m_nButtons = n.iVisibleIndex + 1;
        }
        b.m_iGroup = n.iGroup;
        b.m_iGroupType = n.iGroupType;
        if (n.iRaiseCountOf >= 0)
            m_lpButtons[n.iRaiseCountOf].m_nGroupCount++;

        b.m_lfFont = lf;
        b.m_crText = crText;
        b.m_crCount = crCount;
        if (bVisualStyle)
            b.m_hBmpFace = m_hBmp[iVSNo * 4 + 2 + iTBPosType];
    }

    // The icons, once every button's window is known: the windows asked are tested all at
    // once, and a window that does not answer is asked nothing more. A group's own button has
    // no window: its first window, the next button's, is asked.
    HWND* lphAsked = new (std::nothrow) HWND[m_nAll];
    if (lphAsked == NULL)
        return FALSE;
    for (int i = 0; i < m_nAll; i++) {
        const CTaskButton& b = m_lpButtons[i];
        const HWND hWndNext = i + 1 < m_nAll ? m_lpButtons[i + 1].m_hWndTask : NULL;
        lphAsked[i] = !b.m_bVisible ? NULL : b.m_hWndTask == NULL ? hWndNext : b.m_hWndTask;
    }
    CWindowAnswers answers;
    answers.Ask(lphAsked, m_nAll, TBMGR_AVAIL_TIMEOUT);
    for (int i = 0; i < m_nAll; i++) {
        CTaskButton& b = m_lpButtons[i];
        // Each button's record is traced here whole, its icon with it.
        TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] (%d) %s", i, b.m_lpszText != NULL ? b.m_lpszText : "");
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] hWnd         = 0x%X", HexOf(b.m_hWndTask));
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] bVisible     = %d", b.m_bVisible);
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] Rectangle    = (%d, %d)-(%d, %d)", (int)b.m_rcButton.left,
                 (int)b.m_rcButton.top, (int)b.m_rcButton.right, (int)b.m_rcButton.bottom);
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] m_iGroupType = %d", b.m_iGroupType);
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] Get Icon handle");
        if (b.m_bVisible) {
            CIconSearch search(lphAsked[i], m_bWin2000, &paths);
            search.Run(b.m_hWndTask == NULL, answers.Answered(i));
            b.m_hIcon = search.m_hIcon;
            b.m_bNeedDestroy = search.m_bOwned;
        }
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] hIcon        = 0x%X", HexOf(b.m_hIcon));
        TraceOut(5, "[CTaskbarMgr::GetTaskbarInfo] bNeedDestroy = %d", b.m_bNeedDestroy);
    }
    delete[] lphAsked;

    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] === Taskbar enumeration done ===");
    TraceOut(3, "[CTaskbarMgr::GetTaskbarInfo] m_nButtons = %d", m_nButtons);
    return TRUE;
}

void CTaskbarMgr::GetTaskbarFontInfo(LOGFONTA* lplf, COLORREF* lpcrText, COLORREF* lpcrCount)
{
    if (lplf == NULL)
        return;
    LookNow look;
    GetLookNow(&look);
    FontInfoIn(look, lplf, lpcrText, lpcrCount);
}

void CTaskbarMgr::FontInfoIn(const LookNow& look, LOGFONTA* lplf, COLORREF* lpcrText, COLORREF* lpcrCount)
{
    TaskbarFontInfo info;
    if (!GetTaskbarFontInfoIn(look, &info)) {
        // No caption font in the registry: the system's own caption font, as plain text.
        NONCLIENTMETRICSA ncm;
        memset(&ncm, 0, sizeof(ncm));
        ncm.cbSize = sizeof(ncm);
        memset(&info, 0, sizeof(info));
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
            info.lfFont = ncm.lfCaptionFont;
        info.lfFont.lfWeight = FW_NORMAL;
        info.crText = GetSysColor(COLOR_BTNTEXT);
        info.crCount = info.crText;
    }
    *lplf = info.lfFont;
    if (lpcrText != NULL)
        *lpcrText = info.crText;
    if (lpcrCount != NULL)
        *lpcrCount = info.crCount;
}

BOOL GetProcessFileName(HWND hWnd, LPSTR lpszPath, DWORD nSize)
{
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    CHandleGuard process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, dwProcessId));
    if (process.Get() == NULL)
        return FALSE;
    HMODULE hModule = NULL;
    DWORD cbNeeded = 0;
    // The executable is the first module.
    if (EnumProcessModules(process.Get(), &hModule, sizeof(hModule), &cbNeeded) &&
        GetModuleFileNameExA(process.Get(), hModule, lpszPath, nSize) != 0)
        return TRUE;
    return FALSE;
}

BOOL IsWindowAvailable(HWND hWnd, DWORD dwTimeout)
{
    DWORD_PTR dwResult = 0;
    return SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, dwTimeout, &dwResult) != 0;
}
