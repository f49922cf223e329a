// Kestrel.dll: low-level mouse and keyboard hooks that turn the user's gestures into
// WM_APP_TBEVENT messages for the window handed to InstallHook. Low-level hooks are called in
// the installing thread, so nothing is injected into other processes (Windows 2000 and later).
// The hooks live in a thread of the library's own, which does nothing else: every mouse and key
// event of the desktop waits for them, so they must never wait for the program's GUI thread.
#include "hook/GestureMachine.h"
#include "hook/HookContract.h"
#include "hook/OwnInput.h"

static_assert(GPOST_HIDE == TBEVENT_HIDE && GPOST_SHOW == TBEVENT_SHOW && GPOST_DRAG == TBEVENT_DRAG,
              "gesture posts are the hook event modes");

// Thread messages of the hook thread: work that must not run inside a hook procedure.
#define WM_HOOK_CLICK_BACK (WM_APP + 1)

static const DWORD START_WAIT_MS = 5000;
static const DWORD STOP_WAIT_MS = 2000;
// How long a drag's press waits for the overlay's button (the user's release ends the wait
// sooner; a sort mode of 200 buttons takes about two seconds to come up under Wine), then for
// the move loop to start.
static const DWORD OVERLAY_WAIT_MS = 10000;
static const DWORD LOOP_WAIT_MS = 500;
static const UINT POLL_MS = 10;
// A drag's HIDE waits this long for the release to reach the move loop in the GUI thread.
static const UINT AFTER_DELIVERY_MS = 30;

static HINSTANCE g_hInstDll;

// Owned by the thread that calls InstallHook and UninstallHook.
static HANDLE g_hThread;
static DWORD g_dwThreadId;
static HANDLE g_hReady;
static volatile LONG g_bHooksUp;

// Set before the hook thread starts, read by it.
static HWND g_hWndNotify;

// The hook thread's own.
static HHOOK g_hMouseHook;
static HHOOK g_hKeyboardHook;
static CGestureMachine g_Gestures;
static UINT_PTR g_uPendingTimer; // a HIDE waiting for the release to be delivered
static GesturePost g_PendingPost = GPOST_NONE;

// The drag's press on the overlay: first the overlay's button under the press point, then the
// move loop it starts, then the pointer is put back where the user's hand has taken it.
enum PressStage
{
    PRESS_IDLE,
    PRESS_WAIT_BUTTON,
    PRESS_WAIT_LOOP
};
static PressStage g_PressStage = PRESS_IDLE;
static UINT_PTR g_uPressTimer;
static DWORD g_dwPressDeadline;
static POINT g_ptPress;
static POINT g_ptHand;
static DWORD g_dwButtonThread;

// Deep enough for any real window nesting; a longer chain is not the taskbar's.
static const int MAX_CHAIN = 16;
static const int CLASS_CHARS = 64;

static PointerPlace PlaceAt(POINT pt)
{
    char szNames[MAX_CHAIN][CLASS_CHARS];
    const char* lpszChain[MAX_CHAIN];
    int nCount = 0;
    HWND hDesktop = GetDesktopWindow();
    // GetAncestor rather than GetParent: for a top-level window GetParent gives the owner,
    // and a tooltip owned by the taskbar is not part of it.
    for (HWND hWnd = WindowFromPoint(pt); hWnd != NULL && hWnd != hDesktop; hWnd = GetAncestor(hWnd, GA_PARENT)) {
        if (nCount == MAX_CHAIN)
            return PLACE_ELSEWHERE;
        if (GetClassNameA(hWnd, szNames[nCount], CLASS_CHARS) == 0)
            szNames[nCount][0] = 0;
        lpszChain[nCount] = szNames[nCount];
        nCount++;
    }
    return PointerPlaceOf(lpszChain, nCount);
}

static bool IsOwnWindowOfClass(HWND hWnd, const char* lpszClass)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd))
        return false;
    char szClass[CLASS_CHARS];
    return GetClassNameA(hWnd, szClass, CLASS_CHARS) != 0 && lstrcmpiA(szClass, lpszClass) == 0;
}

static BOOL CALLBACK FindOverlayProc(HWND hWnd, LPARAM lParam)
{
    if (!IsOwnWindowOfClass(hWnd, KSTR_OVERLAY_CLASS))
        return TRUE;
    *(BOOL*)lParam = TRUE;
    return FALSE;
}

// The overlay is a top-level window of this process; another process's window of the same
// class is not ours.
static bool IsOverlayUp()
{
    BOOL bFound = FALSE;
    EnumWindows(FindOverlayProc, (LPARAM)&bFound);
    return bFound != FALSE;
}

static bool IsCtrlDown()
{
    return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

static void PostEvent(GesturePost post)
{
    if (post != GPOST_NONE && g_hWndNotify != NULL)
        PostMessageA(g_hWndNotify, WM_APP_TBEVENT, (WPARAM)post, 0);
}

static void CALLBACK PendingPostProc(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    KillTimer(NULL, uTimer);
    if (uTimer != g_uPendingTimer)
        return;
    g_uPendingTimer = 0;
    PostEvent(g_PendingPost);
    g_PendingPost = GPOST_NONE;
}

static void CancelPendingPost()
{
    if (g_uPendingTimer != 0)
        KillTimer(NULL, g_uPendingTimer);
    g_uPendingTimer = 0;
    g_PendingPost = GPOST_NONE;
}

static void Post(GesturePost post, bool bAfterDelivery)
{
    if (post == GPOST_NONE)
        return;
    if (bAfterDelivery) {
        // A posted message overtakes input still in the receiver's queue, so the event waits
        // a moment: the release is to end the drag's move loop before sort mode ends. Should
        // it still come first, sort mode ends that loop itself.
        CancelPendingPost();
        g_PendingPost = post;
        g_uPendingTimer = SetTimer(NULL, 0, AFTER_DELIVERY_MS, PendingPostProc);
        if (g_uPendingTimer != 0)
            return;
        g_PendingPost = GPOST_NONE;
    }
    PostEvent(post);
}

static void StopPress()
{
    if (g_uPressTimer != 0)
        KillTimer(NULL, g_uPressTimer);
    g_uPressTimer = 0;
    g_PressStage = PRESS_IDLE;
}

// An overlay button of this process under pt: the drag's copy of the button the user pressed.
static HWND OverlayButtonAt(POINT pt)
{
    HWND hWnd = WindowFromPoint(pt);
    return hWnd != NULL && IsOwnWindowOfClass(hWnd, KSTR_BUTTON_CLASS) ? hWnd : NULL;
}

// The move loop may take its starting point from the press message, from the pointer when it
// starts, or from the press's coordinates: with the pointer left at the press point until the
// loop runs, all three are the point where the user pressed. Only then does the pointer go
// back to where the hand has taken it, and the button follows by that much.
static void CALLBACK PressPollProc(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    if (uTimer != g_uPressTimer) {
        KillTimer(NULL, uTimer);
        return;
    }
    const bool bExpired = (LONG)(GetTickCount() - g_dwPressDeadline) >= 0;
    if (g_PressStage == PRESS_WAIT_BUTTON) {
        HWND hWndButton = OverlayButtonAt(g_ptPress);
        if (hWndButton == NULL) {
            if (bExpired)
                StopPress(); // no overlay (sort mode refused) or no button where the user pressed
            return;
        }
        GetCursorPos(&g_ptHand);
        if (!SendPressAt(g_ptPress)) {
            StopPress();
            return;
        }
        g_dwButtonThread = GetWindowThreadProcessId(hWndButton, NULL);
        g_PressStage = PRESS_WAIT_LOOP;
        g_dwPressDeadline = GetTickCount() + LOOP_WAIT_MS;
        return;
    }
    if (g_PressStage == PRESS_WAIT_LOOP) {
        GUITHREADINFO gti;
        ZeroMemory(&gti, sizeof(gti));
        gti.cbSize = sizeof(gti);
        const bool bInLoop = GetGUIThreadInfo(g_dwButtonThread, &gti) && (gti.flags & GUI_INMOVESIZE) != 0;
        if (!bInLoop && !bExpired)
            return;
        POINT pt;
        if (GetCursorPos(&pt))
            SetCursorPos(pt.x + g_ptHand.x - g_ptPress.x, pt.y + g_ptHand.y - g_ptPress.y);
    }
    StopPress();
}

static void StartPress(int x, int y)
{
    StopPress();
    g_ptPress.x = x;
    g_ptPress.y = y;
    g_PressStage = PRESS_WAIT_BUTTON;
    g_dwPressDeadline = GetTickCount() + OVERLAY_WAIT_MS;
    g_uPressTimer = SetTimer(NULL, 0, POLL_MS, PressPollProc);
    if (g_uPressTimer == 0)
        g_PressStage = PRESS_IDLE;
}

static void CarryOut(const GestureAnswer& answer)
{
    Post(answer.post, answer.bPostAfterDelivery);
    switch (answer.action) {
    case GACT_GIVE_CLICK_BACK:
        // Sent from the thread's loop, once this event has left the hook chain.
        PostThreadMessageA(GetCurrentThreadId(), WM_HOOK_CLICK_BACK, 0, 0);
        break;
    case GACT_PRESS_ON_OVERLAY:
        StartPress(g_Gestures.PressX(), g_Gestures.PressY());
        break;
    case GACT_CANCEL_PRESS:
        StopPress();
        break;
    case GACT_NONE:
        break;
    }
}

static bool MouseInputOf(WPARAM wParam, GestureInput* lpInput)
{
    switch (wParam) {
    case WM_LBUTTONDOWN:
        *lpInput = GESTURE_LEFT_DOWN;
        return true;
    case WM_LBUTTONUP:
        *lpInput = GESTURE_LEFT_UP;
        return true;
    case WM_MBUTTONDOWN:
        *lpInput = GESTURE_MIDDLE_DOWN;
        return true;
    case WM_MBUTTONUP:
        *lpInput = GESTURE_MIDDLE_UP;
        return true;
    case WM_MOUSEMOVE:
        *lpInput = GESTURE_MOVE;
        return true;
    default:
        return false;
    }
}

// Injected events without our mark are not told apart: test drivers' input must count like
// the user's.
static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    GestureInput input;
    if (nCode == HC_ACTION && MouseInputOf(wParam, &input) && (input != GESTURE_MOVE || g_Gestures.WantsMoves())) {
        const MSLLHOOKSTRUCT* lpInfo = (const MSLLHOOKSTRUCT*)lParam;
        GestureEvent e;
        ZeroMemory(&e, sizeof(e));
        e.input = input;
        e.mark = MarkOf(lpInfo);
        e.place = PLACE_ELSEWHERE;
        e.x = lpInfo->pt.x;
        e.y = lpInfo->pt.y;
        // Releases are judged by their press and moves by the press point: no window lookups.
        if (e.mark == GMARK_NONE && (input == GESTURE_LEFT_DOWN || input == GESTURE_MIDDLE_DOWN)) {
            e.bCtrl = IsCtrlDown();
            e.place = PlaceAt(lpInfo->pt);
            e.bOverlayUp = input == GESTURE_MIDDLE_DOWN && IsOverlayUp();
        }
        const GestureAnswer answer = g_Gestures.OnInput(e);
        CarryOut(answer);
        if (answer.bSwallow)
            return 1;
    }
    return CallNextHookEx(g_hMouseHook, nCode, wParam, lParam);
}

static LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN)) {
        const KBDLLHOOKSTRUCT* lpInfo = (const KBDLLHOOKSTRUCT*)lParam;
        if (lpInfo->vkCode == VK_ESCAPE) {
            GestureEvent e;
            ZeroMemory(&e, sizeof(e));
            e.input = GESTURE_KEY_ESC;
            e.place = PLACE_ELSEWHERE;
            e.bOverlayUp = IsOverlayUp();
            const GestureAnswer answer = g_Gestures.OnInput(e);
            CarryOut(answer);
            if (answer.bSwallow)
                return 1;
        }
    }
    return CallNextHookEx(g_hKeyboardHook, nCode, wParam, lParam);
}

static void RemoveHooks()
{
    if (g_hMouseHook != NULL)
        UnhookWindowsHookEx(g_hMouseHook);
    if (g_hKeyboardHook != NULL)
        UnhookWindowsHookEx(g_hKeyboardHook);
    g_hMouseHook = NULL;
    g_hKeyboardHook = NULL;
    CancelPendingPost();
    StopPress();
    g_Gestures.Reset();
}

// The hook thread: hooks installed, a message loop, the hooks removed. It holds a reference to
// the library for as long as it runs, so that the code it runs cannot be unloaded under it.
static DWORD WINAPI HookThreadProc(LPVOID)
{
    MSG msg;
    // The queue exists before InstallHook returns, so that UninstallHook's quit always arrives.
    PeekMessageA(&msg, NULL, WM_USER, WM_USER, PM_NOREMOVE);
    g_Gestures.Reset();
    g_Gestures.SetDragSize(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
    g_hMouseHook = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, g_hInstDll, 0);
    g_hKeyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, g_hInstDll, 0);
    const bool bUp = g_hMouseHook != NULL && g_hKeyboardHook != NULL;
    InterlockedExchange(&g_bHooksUp, bUp ? 1 : 0);
    SetEvent(g_hReady);
    if (bUp) {
        while (GetMessageA(&msg, NULL, 0, 0) > 0) {
            if (msg.hwnd == NULL && msg.message == WM_HOOK_CLICK_BACK) {
                POINT pt = {g_Gestures.PressX(), g_Gestures.PressY()};
                SendClickAt(pt);
                continue;
            }
            DispatchMessageA(&msg); // timer procedures
        }
    }
    RemoveHooks();
    FreeLibraryAndExitThread(g_hInstDll, 0);
    return 0;
}

// Ends the hook thread within a bounded wait. A thread that does not end in time keeps its
// handle and the library (it holds a reference); the receiver is forgotten either way.
static void StopHookThread()
{
    if (g_hThread == NULL)
        return;
    PostThreadMessageA(g_dwThreadId, WM_QUIT, 0, 0);
    WaitForSingleObject(g_hThread, STOP_WAIT_MS);
    CloseHandle(g_hThread);
    g_hThread = NULL;
    g_dwThreadId = 0;
}

// The receiver must belong to a thread that runs a message loop; the hooks do not run in it.
// NULL or a handle that is no window fails; so does a second install while one is active
// (it changes nothing: the hooks and the receiver stay as they are).
BOOL WINAPI InstallHook(HWND hWndNotify)
{
    if (hWndNotify == NULL || !IsWindow(hWndNotify))
        return FALSE;
    if (g_hThread != NULL)
        return FALSE;
    char szPath[MAX_PATH];
    const DWORD nPath = GetModuleFileNameA(g_hInstDll, szPath, MAX_PATH);
    if (nPath == 0 || nPath >= MAX_PATH)
        return FALSE;
    HMODULE hSelf = LoadLibraryA(szPath); // released by the thread as it ends
    if (hSelf == NULL)
        return FALSE;
    if (g_hReady == NULL)
        g_hReady = CreateEventA(NULL, TRUE, FALSE, NULL);
    if (g_hReady == NULL) {
        FreeLibrary(hSelf);
        return FALSE;
    }
    ResetEvent(g_hReady);
    InterlockedExchange(&g_bHooksUp, 0);
    g_hWndNotify = hWndNotify;
    g_hThread = CreateThread(NULL, 0, HookThreadProc, NULL, 0, &g_dwThreadId);
    if (g_hThread == NULL) {
        FreeLibrary(hSelf);
        g_hWndNotify = NULL;
        return FALSE;
    }
    HANDLE handles[2] = {g_hReady, g_hThread};
    const DWORD dwWait = WaitForMultipleObjects(2, handles, FALSE, START_WAIT_MS);
    if (dwWait != WAIT_OBJECT_0 || InterlockedCompareExchange(&g_bHooksUp, 0, 0) == 0) {
        StopHookThread();
        g_hWndNotify = NULL;
        return FALSE;
    }
    return TRUE;
}

// Harmless when nothing is installed, so it may be called twice or after a failed install.
void WINAPI UninstallHook(void)
{
    StopHookThread();
    g_hWndNotify = NULL;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    // No waiting here: the loader lock is held. While the hooks are up the hook thread holds a
    // reference, so the library is never unloaded under them.
    if (dwReason == DLL_PROCESS_ATTACH) {
        g_hInstDll = hInstance;
        DisableThreadLibraryCalls(hInstance);
    }
    return TRUE;
}
