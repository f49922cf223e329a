// Kestrel.dll: low-level mouse and keyboard hooks that turn the user's gestures into
// WM_APP_TBEVENT messages for the window handed to InstallHook. Low-level hooks are called in
// the installing thread, so nothing is injected into other processes (Windows 2000 and later).
#include "hook/HookContract.h"
#include "hook/GestureMachine.h"

static_assert(GPOST_HIDE == TBEVENT_HIDE && GPOST_SHOW == TBEVENT_SHOW && GPOST_DRAG == TBEVENT_DRAG,
              "gesture posts are the hook event modes");

static HINSTANCE g_hInstDll;
static HHOOK g_hMouseHook;
static HHOOK g_hKeyboardHook;
static HWND g_hWndNotify;
static UINT_PTR g_uPendingTimer; // a HIDE waiting for the release to be delivered
static GesturePost g_PendingPost = GPOST_NONE;
static CGestureMachine g_Gestures;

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

static BOOL CALLBACK FindOverlayProc(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    if (dwProcess != GetCurrentProcessId() || !IsWindowVisible(hWnd))
        return TRUE;
    char szClass[CLASS_CHARS];
    if (GetClassNameA(hWnd, szClass, CLASS_CHARS) == 0 || lstrcmpiA(szClass, KSTR_OVERLAY_CLASS) != 0)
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

static void CALLBACK PendingPostProc(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    KillTimer(NULL, uTimer);
    if (uTimer != g_uPendingTimer)
        return;
    g_uPendingTimer = 0;
    if (g_hWndNotify != NULL && g_PendingPost != GPOST_NONE)
        PostMessageA(g_hWndNotify, WM_APP_TBEVENT, (WPARAM)g_PendingPost, 0);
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
    if (post == GPOST_NONE || g_hWndNotify == NULL)
        return;
    if (bAfterDelivery) {
        // A posted message overtakes input still in the queue; a timer message comes only
        // after it, so the event reaches its target (the drag's move loop) first.
        CancelPendingPost();
        g_PendingPost = post;
        g_uPendingTimer = SetTimer(NULL, 0, USER_TIMER_MINIMUM, PendingPostProc);
        if (g_uPendingTimer != 0)
            return;
        g_PendingPost = GPOST_NONE;
    }
    PostMessageA(g_hWndNotify, WM_APP_TBEVENT, (WPARAM)post, 0);
}

static bool MouseInputOf(WPARAM wParam, GestureInput* lpInput)
{
    switch (wParam) {
    case WM_LBUTTONDOWN: *lpInput = GESTURE_LEFT_DOWN; return true;
    case WM_LBUTTONUP: *lpInput = GESTURE_LEFT_UP; return true;
    case WM_MBUTTONDOWN: *lpInput = GESTURE_MIDDLE_DOWN; return true;
    case WM_MBUTTONUP: *lpInput = GESTURE_MIDDLE_UP; return true;
    default: return false;
    }
}

// Injected events are not told apart: test drivers' input must count like the user's.
static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    GestureInput input;
    if (nCode == HC_ACTION && MouseInputOf(wParam, &input)) {
        bool bCtrl = false, bOverlay = false;
        PointerPlace place = PLACE_ELSEWHERE;
        // Releases are judged by their press: no window lookups for them.
        if (input == GESTURE_LEFT_DOWN || input == GESTURE_MIDDLE_DOWN) {
            const MSLLHOOKSTRUCT* lpInfo = (const MSLLHOOKSTRUCT*)lParam;
            bCtrl = IsCtrlDown();
            place = PlaceAt(lpInfo->pt);
            bOverlay = input == GESTURE_MIDDLE_DOWN && IsOverlayUp();
        }
        GestureAnswer answer = g_Gestures.OnInput(input, bCtrl, place, bOverlay);
        Post(answer.post, answer.bPostAfterDelivery);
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
            GestureAnswer answer = g_Gestures.OnInput(GESTURE_KEY_ESC, false, PLACE_ELSEWHERE, IsOverlayUp());
            Post(answer.post, answer.bPostAfterDelivery);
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
    g_hWndNotify = NULL;
    g_Gestures.Reset();
}

// Call from the receiver's thread, which must run a message loop: the hooks are called in it.
// NULL or a handle that is no window fails; so does a second install while one is active
// (it changes nothing: the hooks and the receiver stay as they are).
BOOL WINAPI InstallHook(HWND hWndNotify)
{
    if (hWndNotify == NULL || !IsWindow(hWndNotify))
        return FALSE;
    if (g_hMouseHook != NULL || g_hKeyboardHook != NULL)
        return FALSE;
    g_Gestures.Reset();
    g_hWndNotify = hWndNotify;
    g_hMouseHook = SetWindowsHookExA(WH_MOUSE_LL, MouseHookProc, g_hInstDll, 0);
    g_hKeyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, KeyboardHookProc, g_hInstDll, 0);
    if (g_hMouseHook == NULL || g_hKeyboardHook == NULL) {
        RemoveHooks();
        return FALSE;
    }
    return TRUE;
}

// Harmless when nothing is installed, so it may be called twice or after a failed install.
void WINAPI UninstallHook(void)
{
    RemoveHooks();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        g_hInstDll = hInstance;
        DisableThreadLibraryCalls(hInstance);
    } else if (dwReason == DLL_PROCESS_DETACH && lpReserved == NULL) {
        // Unloaded while installed: the hook procedures are about to vanish.
        RemoveHooks();
    }
    return TRUE;
}
