#include "sortmode/TaskbarMgr.h"

#include <mmsystem.h>
#include <string.h>

#include <new>

#include "button/ButtonLook.h"
#include "button/TaskButton.h"
#include "misc/Guards.h"
#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "misc/WindowClass.h"
#include "settings/DataMgr.h"
#include "sortmode/MoveLoopEnd.h"
#include "sortmode/ReorderPlan.h"
#include "taskbar/Taskbar.h"

CTaskbarMgr::CTaskbarMgr(LPFNSUSPENDED lpfnSuspended)
{
    m_lpfnSuspended = lpfnSuspended;
    m_bWin2000 = IsWindows2000();

    m_bInitialized = FALSE;
    m_bMainClassRegistered = FALSE;
    m_bButtonClassRegistered = FALSE;
    m_hWndOwner = NULL;
    m_hInstance = NULL;
    m_hWnd = NULL;
    m_bChangedDragOpt = FALSE;
    m_hLock = NULL;
    m_bMoving = FALSE;
    m_bShowing = FALSE;
    m_lpTaskbar = NULL;
    m_nAll = 0;
    m_nButtons = 0;
    m_lpButtons = NULL;
    m_lpiVI = NULL;
    m_lpiWndIndex = NULL;
    m_lpnPin = NULL;
    m_hBmpBack = NULL;
    for (int i = 0; i < TBMGR_BITMAP_COUNT; i++)
        m_hBmp[i] = NULL;
    SetRectEmpty(&m_rcOffsetFlag);
    m_lpfnOldWndProc = NULL;
    SetRectEmpty(&m_rcTaskbar);
    m_lpObserver = NULL;
    m_bApplying = FALSE;
    m_lpSorter = NULL;
    m_bOpenByKeys = FALSE;
    m_hWndActiveAtOpen = NULL;
    memset(&m_look, 0, sizeof(m_look));
    m_lpLook = NULL;
}

CTaskbarMgr::~CTaskbarMgr()
{
    TraceOut(3, "[CTaskbarMgr::~CTaskbarMgr] CTaskbarMgr::Cleanup() call");
    // Harmless after an explicit Cleanup: the pointers are NULL and the flags FALSE by then, so a
    // second pass finds nothing to release.
    Cleanup();
    TraceOut(3, "[CTaskbarMgr::~CTaskbarMgr] CTaskbarMgr::Cleanup() return");
}

BOOL CTaskbarMgr::Initialize(HWND hWndOwner, const HBITMAP* lphBmp)
{
    // A second call on a running manager is refused before any member is touched.
    if (hWndOwner == NULL || m_bInitialized)
        return FALSE;
    m_hWndOwner = hWndOwner;
    m_hInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWndOwner, GWLP_HINSTANCE));
    // Only the handles are copied. Cleanup does not delete the bitmaps, so they stay the caller's
    // and must outlive their use here.
    for (int i = 0; i < TBMGR_BITMAP_COUNT; i++)
        m_hBmp[i] = lphBmp ? lphBmp[i] : NULL;

    // Kept open only so that the name exists while the manager lives; Lock opens its own.
    if (m_hLock == NULL)
        m_hLock = CreateSemaphoreA(NULL, 1, 1, TBMGR_LOCK_NAME);

    if (!RegisterClasses())
        return FALSE;

    TraceOut(3, "[CTaskbarMgr::Initialize] Create a instance of CTaskbar class");
    // A failed attempt leaves m_bInitialized FALSE and may leave a taskbar object behind; a retry
    // frees that one first.
    delete m_lpTaskbar;
    m_lpTaskbar = new (std::nothrow) CTaskbar();
    if (m_lpTaskbar == NULL) {
        TraceOut(1, "[CTaskbarMgr::Initialize] ***ERROR*** : Failed to create a instance of CTaskbar class");
        return FALSE;
    }
    TraceOut(3, "[CTaskbarMgr::Initialize] m_lpTaskbar = 0x%X",
             static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_lpTaskbar)));
    TraceOut(3, "[CTaskbarMgr::Initialize] CTaskbar::Initialize() call");
    const BOOL bFound = m_lpTaskbar->Initialize();
    TraceOut(3, "[CTaskbarMgr::Initialize] CTaskbar::Initialize() return");
    if (!bFound)
        return FALSE;
    m_bInitialized = TRUE;
    return TRUE;
}

BOOL CTaskbarMgr::RegisterClasses()
{
    // Each class has its own flag, so a half-done registration can be resumed or undone. If the
    // overlay class succeeds and the button class fails, the next Initialize skips straight to the
    // button class, and Cleanup unregisters only the overlay class.
    if (!m_bMainClassRegistered) {
        if (!RegisterPointerClass(m_hInstance, TBMGR_OVERLAY_CLASS, CTaskbarMgr::WindowProc,
                                  CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, IDC_ARROW))
            return FALSE;
        m_bMainClassRegistered = TRUE;
    }
    if (!m_bButtonClassRegistered) {
        if (!CTaskButton::RegisterWindowClass(m_hInstance))
            return FALSE;
        m_bButtonClassRegistered = TRUE;
    }
    return TRUE;
}

// Needs m_hInstance still set and the windows of both classes gone, since Windows refuses to
// unregister a class that has a window. Cleanup therefore calls it after HideTaskbar and before
// clearing the instance.
void CTaskbarMgr::UnregisterClasses()
{
    if (m_bMainClassRegistered) {
        UnregisterClassA(TBMGR_OVERLAY_CLASS, m_hInstance);
        m_bMainClassRegistered = FALSE;
    }
    if (m_bButtonClassRegistered) {
        CTaskButton::UnregisterWindowClass(m_hInstance);
        m_bButtonClassRegistered = FALSE;
    }
}

// The records say "[CTaskbarMgr::Cleanup]" whoever frees: users' traces have always carried
// that text, and trace readers look for it.
void CTaskbarMgr::FreeArrays(int nLevel)
{
    TraceOut(nLevel, "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpButtons)");
    delete[] m_lpButtons;
    m_lpButtons = NULL;
    TraceOut(nLevel, "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpiVI)");
    delete[] m_lpiVI;
    m_lpiVI = NULL;
    TraceOut(nLevel, "[CTaskbarMgr::Cleanup] SAFE_LPDELETE(m_lpiWndIndex)");
    delete[] m_lpiWndIndex;
    m_lpiWndIndex = NULL;
    delete[] m_lpnPin;
    m_lpnPin = NULL;
}

void CTaskbarMgr::Cleanup()
{
    // A sort mode still up at shutdown is ended first: its overlay goes before its class and
    // its buttons, and the order the user left is applied.
    if (m_bInitialized && (m_hWnd != NULL || m_lpButtons != NULL)) {
        TraceOut(3, "[CTaskbarMgr::Cleanup] CTaskbarMgr::HideTaskbar() call");
        HideTaskbar();
        TraceOut(3, "[CTaskbarMgr::Cleanup] CTaskbarMgr::HideTaskbar() return");
    }

    TraceOut(3, "[CTaskbarMgr::Cleanup] SafeDelete the instance of CTaskbar");
    delete m_lpTaskbar;
    m_lpTaskbar = NULL;

    UnregisterClasses();

    FreeArrays(5);
    delete m_lpLook;
    m_lpLook = NULL;

    if (m_hLock != NULL) {
        CloseHandle(m_hLock);
        m_hLock = NULL;
    }
    m_hWndOwner = NULL;
    m_hInstance = NULL;
    m_lpfnOldWndProc = NULL;
    m_bInitialized = FALSE;
}

// The semaphore has a count of 1 and no owning thread, so a second Lock on the same thread is not
// let through: it waits out dwWait and returns NULL. Release the lock before calling anything that
// takes it.
HANDLE CTaskbarMgr::Lock(DWORD dwWait)
{
    CHandleGuard lock(OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, TBMGR_LOCK_NAME));
    if (lock.Get() == NULL) {
        TraceOut(2, "[CTaskbarMgr::Lock] ***WARNING*** : Failed to open the lock, GetLastError = %lu", GetLastError());
        return NULL;
    }
    // Any process may open the name and hold it: waiting for ever would hang this thread.
    if (WaitForSingleObject(lock.Get(), dwWait) != WAIT_OBJECT_0) {
        // A try that comes back later would repeat the warning every half second.
        TraceOut(dwWait != 0 ? 2 : 4, "[CTaskbarMgr::Lock] ***WARNING*** : The lock is held elsewhere");
        return NULL;
    }
    // Ownership of the handle passes to the caller, who must give it to Unlock.
    return lock.Detach();
}

void CTaskbarMgr::Unlock(HANDLE hLock)
{
    if (hLock == NULL)
        return;
    // The count has to be given back explicitly; closing a semaphore handle does not release it.
    ReleaseSemaphore(hLock, 1, NULL);
    CloseHandle(hLock);
}

BOOL CTaskbarMgr::ShowTaskbar(BOOL, LPARAM)
{
    if (!m_bInitialized)
        return FALSE;

    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CheckSuspension() call");
    const BOOL bSuspended = m_lpfnSuspended != NULL ? m_lpfnSuspended() : FALSE;
    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CheckSuspension() return");
    if (bSuspended) {
        TraceOut(3, "[CTaskbarMgr::ShowTaskbar] Suspended");
        return FALSE;
    }

    // Before the overlay takes it: the active window's button is the one the keys start with.
    m_hWndActiveAtOpen = GetForegroundWindow();
    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() call");
    HideTaskbar();
    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() return");

    ResetOverlayKeys();
    BOOL bInfo = FALSE;
    {
        CSortModeLock lock;
        if (!lock.Held()) {
            TraceOut(2, "[CTaskbarMgr::ShowTaskbar] ***WARNING*** : No sort mode without the lock");
            return FALSE;
        }
        TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() call");
        bInfo = GetTaskbarInfo();
        TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::GetTaskbarInfo() return");
    }

    if (bInfo && m_nButtons >= 2) {
        if (g_DataMgr.PlaySound_0)
            PlaySoundFile(g_DataMgr.SoundFileName_0);
        TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() call");
        const BOOL bCreated = CreateTaskbar();
        TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::CreateTaskbar() return %s", bCreated ? "TRUE" : "FALSE");
        if (bCreated) {
            StartSelection();
            return TRUE;
        }
    }

    // Frees what the enumeration and a half-built overlay left.
    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() call");
    HideTaskbar();
    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] CTaskbarMgr::HideTaskbar() return");
    return FALSE;
}

void CTaskbarMgr::HideTaskbar()
{
    if (!m_bInitialized)
        return;
    // Sort mode ends even without the lock: an overlay left up would hold the pointer.
    CSortModeLock lock;

    TraceOut(3, "[CTaskbarMgr::HideTaskbar] m_bChangedDragOpt = %d", m_bChangedDragOpt);
    TraceOut(3, "[CTaskbarMgr::HideTaskbar] m_bShowing        = %d", m_bShowing);

    if (m_bChangedDragOpt) {
        m_bChangedDragOpt = FALSE;
        SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, FALSE, NULL, 0);
    }
    ClipCursor(NULL);

    const BOOL bOverlay = m_hWnd != NULL;
    if (m_hWnd != NULL) {
        if (m_bShowing) {
            // Cleared first: the overlay ends sort mode on deactivation only while it is set,
            // and the shell's calls below may take the activation away.
            m_bShowing = FALSE;
            TraceOut(3, "[CTaskbarMgr::HideTaskbar] CTaskbarMgr::SortTaskbar() call");
            // Only an order the task list was given is kept and ranked.
            const BOOL bApplied = SortTaskbar();
            TraceOut(3, "[CTaskbarMgr::HideTaskbar] CTaskbarMgr::SortTaskbar() return");
            if (bApplied)
                NotifySortApplied();
            if (g_DataMgr.PlaySound_1)
                PlaySoundFile(g_DataMgr.SoundFileName_1);
        }
        if (EndButtonMoveLoop(m_hWnd))
            TraceOut(3, "[CTaskbarMgr::HideTaskbar] Move loop ended");
        ShowWindow(m_hWnd, SW_HIDE);
        TraceOut(3, "[CTaskbarMgr::HideTaskbar] DestroyWindow() call");
        DestroyWindow(m_hWnd);
        TraceOut(3, "[CTaskbarMgr::HideTaskbar] DestroyWindow() return");
        m_hWnd = NULL;
    }
    // The buttons that painted with it are gone.
    delete m_lpLook;
    m_lpLook = NULL;

    // Only an overlay leaves something to repaint; a redraw asked for nothing would have the
    // shell repaint every button while the next enumeration waits for its answers.
    if (m_lpTaskbar != NULL && bOverlay)
        RedrawWindow(m_lpTaskbar->GetControlWindow(), NULL, NULL, RDW_INVALIDATE);

    FreeArrays();
    m_bShowing = FALSE;
}

void PlaySoundFile(LPCSTR lpszPath)
{
    // PlaySound falls back to the system default sound when it cannot find a file, so a missing
    // one is dropped here and leaves a sound already playing alone.
    if (!FileExists(lpszPath))
        return;
    // A NULL name stops the sound still playing, so the new one starts at once. SND_ASYNC returns
    // without waiting for the end, which keeps the GUI thread free.
    PlaySoundA(NULL, NULL, SND_ASYNC);
    PlaySoundA(lpszPath, NULL, SND_ASYNC);
}
