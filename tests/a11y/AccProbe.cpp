// Asks Kestrel's overlay what a screen reader asks, from another process:
//   AccProbe names           one line per overlay button, left to right: "name <accessible name>"
//   AccProbe watch MS        for MS milliseconds, after a line "ready": one line per focus or
//                            location event of an overlay button, "focus <name>" or
//                            "location <name> <left>" (the object's left edge on the screen)
// Ends with 0, or 1 when there is no overlay (names) or the hook cannot be set (watch).
#include <windows.h>

#include <oleacc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Spelled out: MinGW's oleacc import library may give the data export instead of the GUID.
const IID kIIDAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

const char kButtonClass[] = "KSTRButtonWindowClass";

bool IsButtonWindow(HWND hWnd)
{
    char szClass[64] = "";
    return hWnd != NULL && GetClassNameA(hWnd, szClass, sizeof(szClass)) > 0 && strcmp(szClass, kButtonClass) == 0;
}

// The accessible object's name and left edge, as UTF-8; false when it has none.
bool Describe(IAccessible* lpAcc, VARIANT child, char* lpszName, int cbName, long* lpnLeft)
{
    lpszName[0] = '\0';
    BSTR bstr = NULL;
    if (lpAcc->get_accName(child, &bstr) != S_OK || bstr == NULL)
        return false;
    WideCharToMultiByte(CP_UTF8, 0, bstr, -1, lpszName, cbName, NULL, NULL);
    lpszName[cbName - 1] = '\0';
    SysFreeString(bstr);
    long x = 0, y = 0, cx = 0, cy = 0;
    *lpnLeft = lpAcc->accLocation(&x, &y, &cx, &cy, child) == S_OK ? x : -1;
    return true;
}

struct Found
{
    HWND ahWnd[256];
    int n;
};

BOOL CALLBACK CollectButton(HWND hWnd, LPARAM lParam)
{
    Found* lpFound = reinterpret_cast<Found*>(lParam);
    if (IsButtonWindow(hWnd) && IsWindowVisible(hWnd) && lpFound->n < 256)
        lpFound->ahWnd[lpFound->n++] = hWnd;
    return TRUE;
}

int Left(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    return rc.left;
}

int Names()
{
    HWND hOverlay = FindWindowA("KSTRMainWindowClass", NULL);
    if (hOverlay == NULL) {
        puts("no overlay");
        return 1;
    }
    Found found;
    found.n = 0;
    EnumChildWindows(hOverlay, CollectButton, reinterpret_cast<LPARAM>(&found));
    // Left to right, as the buttons stand.
    for (int i = 1; i < found.n; i++)
        for (int j = i; j > 0 && Left(found.ahWnd[j - 1]) > Left(found.ahWnd[j]); j--) {
            HWND h = found.ahWnd[j];
            found.ahWnd[j] = found.ahWnd[j - 1];
            found.ahWnd[j - 1] = h;
        }
    for (int i = 0; i < found.n; i++) {
        IAccessible* lpAcc = NULL;
        char szName[512] = "";
        long nLeft = 0;
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        if (AccessibleObjectFromWindow(found.ahWnd[i], static_cast<DWORD>(OBJID_CLIENT), kIIDAccessible,
                                       reinterpret_cast<void**>(&lpAcc)) == S_OK &&
            lpAcc != NULL) {
            Describe(lpAcc, self, szName, sizeof(szName), &nLeft);
            lpAcc->Release();
        }
        printf("name %s\n", szName);
    }
    return 0;
}

DWORD s_dwOwnProcess = 0;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD dwEvent, HWND hWnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    if (dwEvent != EVENT_OBJECT_FOCUS && dwEvent != EVENT_OBJECT_LOCATIONCHANGE)
        return;
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    // The system does not leave out our own process's events.
    if (dwProcess == s_dwOwnProcess || !IsButtonWindow(hWnd))
        return;
    IAccessible* lpAcc = NULL;
    VARIANT child;
    VariantInit(&child);
    if (AccessibleObjectFromEvent(hWnd, static_cast<DWORD>(idObject), static_cast<DWORD>(idChild), &lpAcc, &child) !=
            S_OK ||
        lpAcc == NULL)
        return;
    char szName[512];
    long nLeft = 0;
    if (Describe(lpAcc, child, szName, sizeof(szName), &nLeft)) {
        if (dwEvent == EVENT_OBJECT_FOCUS)
            printf("focus %s\n", szName);
        else
            printf("location %s %ld\n", szName, nLeft);
        fflush(stdout);
    }
    lpAcc->Release();
    VariantClear(&child);
}

int Watch(DWORD dwMilliseconds)
{
    s_dwOwnProcess = GetCurrentProcessId();
    HWINEVENTHOOK hHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_LOCATIONCHANGE, NULL, OnEvent, 0, 0,
                                          WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (hHook == NULL) {
        puts("no hook");
        return 1;
    }
    puts("ready");
    fflush(stdout);
    const DWORD dwEnd = GetTickCount() + dwMilliseconds;
    for (;;) {
        const DWORD dwNow = GetTickCount();
        if (static_cast<LONG>(dwEnd - dwNow) <= 0)
            break;
        MsgWaitForMultipleObjects(0, NULL, FALSE, dwEnd - dwNow, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    UnhookWinEvent(hHook);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    CoInitialize(NULL);
    int nResult = 2;
    if (strcmp(argv[1], "names") == 0)
        nResult = Names();
    else if (strcmp(argv[1], "watch") == 0 && argc > 2)
        nResult = Watch(static_cast<DWORD>(atoi(argv[2])));
    CoUninitialize();
    return nResult;
}
