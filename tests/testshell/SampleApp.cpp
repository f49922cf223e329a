// The sample application: a program of another process for the test taskbar's --shell mode,
// copied under several names so that programs differ by path. See TestShellProtocol.h.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "AppWindows.h"
#include "TestShellProtocol.h"

#define WM_APP_HANG (WM_APP + 1)

// Windows alive in this process; the message loop ends when the count falls back to 0.
static int g_nWindows = 0;
static int g_nSerial = 0;
static HICON g_hIconSmall = NULL;
static HICON g_hIconBig = NULL;

// Splits off the first word; the rest keeps its inner blanks (titles).
static std::string NextWord(std::string& rest)
{
    // From "open tool My window" two calls take "open" and "tool" and leave "My window"; just one
    // blank behind the word goes with it. Blanks alone give an empty word and an empty rest.
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) {
        rest.clear();
        return std::string();
    }
    const size_t end = rest.find(' ', start);
    std::string word = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return word;
}

// An unknown kind is refused before anything is created. Both "owned" and "appowned" windows have
// an owner; WS_EX_APPWINDOW gives the second a taskbar button, which an owned window otherwise
// does not get.
static HWND OpenWindow(const std::string& kind, const std::string& title, HWND hWndOwner)
{
    DWORD dwExStyle = 0;
    if (kind == "tool")
        dwExStyle = WS_EX_TOOLWINDOW;
    else if (kind == "appowned")
        dwExStyle = WS_EX_APPWINDOW;
    else if (kind != "normal" && kind != "owned" && kind != "hidden")
        return NULL;
    if (kind != "owned" && kind != "appowned")
        hWndOwner = NULL;
    const int nOffset = 24 * (g_nSerial++ % 12);
    HWND hWnd = CreateWindowExA(dwExStyle, TESTSHELL_SAMPLE_CLASS, title.c_str(), WS_OVERLAPPEDWINDOW, 160 + nOffset,
                                100 + nOffset, 320, 200, hWndOwner, NULL, GetModuleHandleA(NULL), NULL);
    if (hWnd != NULL && kind != "hidden")
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    return hWnd;
}

// Runs while the sender waits in its SendMessage call, so the return value is the answer: the new
// window's handle for open, 1 for the other commands, TESTSHELL_ERROR for a failure or an unknown
// command.
static LRESULT RunCommand(HWND hWnd, const std::string& line)
{
    std::string rest = line;
    const std::string cmd = NextWord(rest);
    if (cmd == "open") {
        const std::string kind = NextWord(rest);
        HWND hWndNew = OpenWindow(kind, rest, hWnd);
        return hWndNew != NULL ? (LRESULT)hWndNew : TESTSHELL_ERROR;
    }
    if (cmd == "show") {
        // A missing number reads as 0 and hides the window.
        ShowWindow(hWnd, atoi(NextWord(rest).c_str()) != 0 ? SW_SHOWNOACTIVATE : SW_HIDE);
        return 1;
    }
    // Posted, so that the sender has its answer before the thread stops.
    if (cmd == "hang")
        return PostMessageA(hWnd, WM_APP_HANG, (WPARAM)atoi(NextWord(rest).c_str()), 0) ? 1 : TESTSHELL_ERROR;
    // Posted too, so that the window still exists while the answer goes back.
    if (cmd == "close")
        return PostMessageA(hWnd, WM_CLOSE, 0, 0) ? 1 : TESTSHELL_ERROR;
    return TESTSHELL_ERROR;
}

static LRESULT CALLBACK SampleWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        g_nWindows++;
        return 0;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the last message a window gets, and windows destroyed along with their
        // owner are counted down here as well. The break still passes it on to DefWindowProcA.
        if (--g_nWindows == 0)
            PostQuitMessage(0);
        break;
    case WM_APP_HANG:
        Sleep((DWORD)wParam);
        return 0;
    case WM_COPYDATA: {
        const COPYDATASTRUCT* lpCds = (const COPYDATASTRUCT*)lParam;
        if (lpCds == NULL || lpCds->dwData != TESTSHELL_SAMPLE_COPYDATA || lpCds->cbData == 0 ||
            lpCds->cbData > TESTSHELL_MAX_COMMAND)
            return TESTSHELL_ERROR;
        // cbData bounds the search for the terminator, so a text without one is taken whole. The
        // string is a copy, as the sender's data is valid only during this message.
        return RunCommand(hWnd,
                          std::string((const char*)lpCds->lpData, strnlen((const char*)lpCds->lpData, lpCds->cbData)));
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Each copy gets icons of its own colour, from its file name.
static int NameSerial()
{
    char szPath[MAX_PATH] = "";
    GetModuleFileNameA(NULL, szPath, MAX_PATH);
    const char* lpszName = strrchr(szPath, '\\');
    int n = 0;
    // Each step multiplies by 31 and adds the next character: "ab" gives 97 * 31 + 98 = 3105.
    for (const char* p = lpszName != NULL ? lpszName + 1 : szPath; *p != '\0'; p++)
        n = n * 31 + (unsigned char)*p;
    // At most 65535, so that the products in AppIconCreate, up to 65535 * 199, fit an int.
    return n & 0xFFFF;
}

int main(int argc, char** argv)
{
    // The arguments are joined by single blanks, so a title of several words needs no quotes.
    std::string title;
    for (int i = 1; i < argc; i++) {
        if (!title.empty())
            title += ' ';
        title += argv[i];
    }
    if (title.empty())
        title = "Sample";
    g_hIconSmall = AppIconCreate(16, NameSerial());
    g_hIconBig = AppIconCreate(32, NameSerial());
    WNDCLASSEXA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = SampleWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    // Icons set on the class serve each window OpenWindow makes, so no WM_SETICON is needed.
    wc.hIcon = g_hIconBig;
    wc.hIconSm = g_hIconSmall;
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = TESTSHELL_SAMPLE_CLASS;
    if (!RegisterClassExA(&wc))
        return 1;
    HWND hWnd = OpenWindow("normal", title, NULL);
    if (hWnd == NULL)
        return 1;
    printf("0x%08lX\n", (unsigned long)(UINT_PTR)hWnd);
    // With stdout going to a pipe, the handle would otherwise stay in the buffer while the message
    // loop runs.
    fflush(stdout);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The loop ends after the last window is gone, so the icons are no longer in use.
    DestroyIcon(g_hIconSmall);
    DestroyIcon(g_hIconBig);
    return 0;
}
