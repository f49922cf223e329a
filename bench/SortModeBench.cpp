// kestrel_sortmode_bench.exe [runs] [sizes...]: sort mode against a test taskbar of each size,
// through the real CTaskbarMgr. Per size it prints the medians of
//   show         - ShowTaskbar until it returns with the overlay up,
//   show + first paint - and until the overlay and every button have painted,
//   enumeration  - GetTaskbarInfo alone,
//   hide         - HideTaskbar applying "first button moved last" through the task list,
// with the remote exchanges within each (count, time) and the program's own share of the time
// (total less exchanges). For 50 buttons (or the last size) it then times what one exchange is
// made of, each of the enumeration's calls for a button and the steps of the overlay, each
// alone, and sort mode with three application windows frozen (not with KESTREL_BENCH_BRIEF set).
// The task-list DLL of the test taskbar must be registered (bench/run_sortmode.sh does it).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "TestShellClient.h"
#include "app/Suspension.h"
#include "button/ButtonLook.h"
#include "button/LookDetect.h"
#include "button/TaskButton.h"
#include "settings/DataMgr.h"
#include "sortmode/TaskbarMgr.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/ShellBitness.h"
#include "taskbar/TaskRequest.h"
#include "taskbar/Taskbar.h"

static LONGLONG g_llFreq = 1;

static LONGLONG Ticks()
{
    LARGE_INTEGER li;
    QueryPerformanceCounter(&li);
    return li.QuadPart;
}

static double Ms(LONGLONG ticks)
{
    return (double)ticks * 1e3 / (double)g_llFreq;
}

static double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Paints every pending WM_PAINT of the overlay and its buttons now: the first paint, which
// the message loop would otherwise make after ShowTaskbar returned.
static void PaintNow(HWND hWnd)
{
    RedrawWindow(hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// One timed call: its time and the exchanges within it.
struct SAMPLE
{
    double ms;
    double exchangeMs;
    LONG exchanges;
    LONG messages; // to the shell's control, in exchanges or alone
};

template <class TCall>
static SAMPLE Measure(TCall call)
{
    const LONG count = RemoteExchangeCount();
    const LONG messages = RemoteMessageCount();
    const LONGLONG exchangeTicks = RemoteExchangeTicks();
    const LONGLONG start = Ticks();
    call();
    SAMPLE s;
    s.ms = Ms(Ticks() - start);
    s.exchangeMs = Ms(RemoteExchangeTicks() - exchangeTicks);
    s.exchanges = RemoteExchangeCount() - count;
    s.messages = RemoteMessageCount() - messages;
    return s;
}

static void Report(const char* form, int n, const char* what, const std::vector<SAMPLE>& samples)
{
    std::vector<double> total, exchange, own;
    for (const SAMPLE& s : samples) {
        total.push_back(s.ms);
        exchange.push_back(s.exchangeMs);
        own.push_back(s.ms > 0 ? (s.ms - s.exchangeMs) / s.ms : 0);
    }
    const double msExchange = Median(exchange);
    printf(
        "%-11s %3d buttons %-19s %8.2f ms; exchanges %5ld taking %8.2f ms (%6.1f us each); messages to the shell %5ld;"
        " own work %4.1f%%; %5.2f times the exchange\n",
        form, n, what, Median(total), (long)samples.back().exchanges, msExchange,
        samples.back().exchanges ? msExchange * 1e3 / samples.back().exchanges : 0.0, (long)samples.back().messages,
        Median(own) * 100, msExchange > 0 ? Median(total) / msExchange : 0.0);
}

// The parts of one exchange, each repeated and timed alone (medians in microseconds).
static void Breakdown(const char* form, BOOL bTab, HWND hWnd)
{
    const int kRepeats = 200;
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    HANDLE hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwPid);
    LPVOID lpRemote = VirtualAllocEx(hProcess, NULL, 48, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (hProcess == NULL || lpRemote == NULL) {
        fprintf(stderr, "bench: the test taskbar's process could not be opened\n");
        if (hProcess != NULL)
            CloseHandle(hProcess);
        return;
    }
    const UINT uCount = bTab ? TCM_GETITEMCOUNT : TB_BUTTONCOUNT;
    const UINT uQuery = bTab ? TCM_GETITEMA : TB_GETBUTTONINFOA;
    // The item-data request in the layout of the shell's process (48 bytes at most).
    const TASK_LAYOUT& layout = TaskLayout(IsWindowProcess64(hWnd) != FALSE);
    BYTE request[48];
    ZeroMemory(request, sizeof(request));
    if (bTab)
        TaskFillTabItemRequest(layout, request, 0, false, 0);
    else
        TaskFillButtonDataRequest(layout, request);
    BYTE answer[48];

    std::vector<double> bare, open, remote, local, copy, message, exchange, held;
    for (int r = 0; r < kRepeats; r++) {
        LONGLONG t = Ticks();
        SendMessageA(hWnd, uCount, 0, 0);
        bare.push_back(Ms(Ticks() - t) * 1e3);

        t = Ticks();
        HANDLE h = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwPid);
        CloseHandle(h);
        open.push_back(Ms(Ticks() - t) * 1e3);

        t = Ticks();
        LPVOID p = VirtualAllocEx(hProcess, NULL, 48, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        VirtualFreeEx(hProcess, p, 0, MEM_RELEASE);
        remote.push_back(Ms(Ticks() - t) * 1e3);

        t = Ticks();
        p = VirtualAlloc(NULL, 48, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        VirtualFree(p, 0, MEM_RELEASE);
        local.push_back(Ms(Ticks() - t) * 1e3);

        t = Ticks();
        WriteProcessMemory(hProcess, lpRemote, request, sizeof(request), NULL);
        ReadProcessMemory(hProcess, lpRemote, answer, sizeof(answer), NULL);
        copy.push_back(Ms(Ticks() - t) * 1e3);

        WriteProcessMemory(hProcess, lpRemote, request, sizeof(request), NULL);
        t = Ticks();
        SendMessageA(hWnd, uQuery, 0, (LPARAM)lpRemote);
        message.push_back(Ms(Ticks() - t) * 1e3);

        t = Ticks();
        RemoteExchange(
            hWnd, 48, uQuery, 0, [&](BYTE* lpRecord, UINT_PTR) { CopyMemory(lpRecord, request, sizeof(request)); },
            [&](const BYTE* lpRecord, LRESULT, HANDLE) { CopyMemory(answer, lpRecord, sizeof(answer)); });
        exchange.push_back(Ms(Ticks() - t) * 1e3);

        // The same query with a process handle and buffer pair kept from one call to the next:
        // what holding them for a whole enumeration would leave of an exchange.
        t = Ticks();
        ZeroMemory(answer, sizeof(answer));
        CopyMemory(answer, request, sizeof(request));
        WriteProcessMemory(hProcess, lpRemote, answer, sizeof(answer), NULL);
        SendMessageA(hWnd, uQuery, 0, (LPARAM)lpRemote);
        ReadProcessMemory(hProcess, lpRemote, answer, sizeof(answer), NULL);
        held.push_back(Ms(Ticks() - t) * 1e3);
    }
    VirtualFreeEx(hProcess, lpRemote, 0, MEM_RELEASE);
    CloseHandle(hProcess);
    printf(
        "%-11s one exchange %7.1f us = open+close process %6.1f, remote alloc+free %6.1f, local alloc+free %5.1f,"
        " write+read %6.1f, message %6.1f; with handle and buffers held %6.1f; a bare message %6.1f (medians of %d)\n",
        form, Median(exchange), Median(open), Median(remote), Median(local), Median(copy), Median(message),
        Median(held), Median(bare), kRepeats);
}

// The enumeration's calls for each button, each timed alone (medians in microseconds), and
// what the icon search costs when, as under Wine, no window icon of another process is seen.
static void EnumSteps(const char* form)
{
    CTaskbar taskbar;
    if (!taskbar.Initialize())
        return;
    std::vector<double> text, window, visible, rect, avail, icon, path, extract, fallback;
    int nNoIcon = 0, nNoFileIcon = 0;
    const int count = taskbar.GetCount();
    for (int i = 0; i < count; i++) {
        char szText[1024];
        RECT rc;
        LONGLONG t = Ticks();
        taskbar.GetButtonText(i, szText, sizeof(szText));
        text.push_back(Ms(Ticks() - t) * 1e3);
        t = Ticks();
        HWND hWnd = taskbar.GetButtonWindow(i);
        window.push_back(Ms(Ticks() - t) * 1e3);
        t = Ticks();
        taskbar.IsButtonVisible(i);
        visible.push_back(Ms(Ticks() - t) * 1e3);
        t = Ticks();
        taskbar.GetButtonRect(i, &rc);
        rect.push_back(Ms(Ticks() - t) * 1e3);
        t = Ticks();
        IsWindowAvailable(hWnd, TBMGR_AVAIL_TIMEOUT);
        avail.push_back(Ms(Ticks() - t) * 1e3);
        t = Ticks();
        HICON hIcon = (HICON)SendMessageA(hWnd, WM_GETICON, ICON_SMALL, 0);
        if (hIcon == NULL)
            hIcon = (HICON)GetClassLongPtrA(hWnd, GCLP_HICONSM);
        icon.push_back(Ms(Ticks() - t) * 1e3);
        if (hIcon == NULL)
            nNoIcon++;
        t = Ticks();
        char szPath[MAX_PATH];
        GetProcessFileName(hWnd, szPath, sizeof(szPath));
        path.push_back(Ms(Ticks() - t) * 1e3);
        // The file icon as the enumeration asks for it: small, else large.
        t = Ticks();
        HICON hFile = NULL;
        if (ExtractIconExA(szPath, 0, NULL, &hFile, 1) != 1 || hFile == NULL) {
            hFile = NULL;
            if (ExtractIconExA(szPath, 0, &hFile, NULL, 1) != 1)
                hFile = NULL;
        }
        extract.push_back(Ms(Ticks() - t) * 1e3);
        if (hFile != NULL)
            DestroyIcon(hFile);
        else
            nNoFileIcon++;
        t = Ticks();
        HICON hFallback = NULL;
        if (ExtractIconExA("shell32.dll", 2, NULL, &hFallback, 1) == 1 && hFallback != NULL)
            DestroyIcon(hFallback);
        fallback.push_back(Ms(Ticks() - t) * 1e3);
    }
    printf(
        "%-11s per button: text %6.1f us, window %6.1f, visible %6.1f, rectangle %6.1f, answers WM_NULL %6.1f,"
        " small icon %6.1f, executable path (once per process) %6.1f, its icon %6.1f, fallback icon %6.1f (medians of %d; %d without a small window"
        " icon, %d without a file icon)\n",
        form, Median(text), Median(window), Median(visible), Median(rect), Median(avail), Median(icon), Median(path),
        Median(extract), Median(fallback), count, nNoIcon, nNoFileIcon);
}

// Where the overlay's time goes: CreateTaskbar and the first paint of the real manager, then
// its steps for the enumerated buttons, each alone (medians in microseconds per button
// window unless said otherwise). The buttons' windows are made on a stand-in overlay.
static void OverlaySteps(const char* form, CTaskbarMgr& mgr, int runs)
{
    std::vector<double> enumerate, create, paint, window, tipWindow, fonts, show, repaint, look, move, fore;
    for (int r = 0; r < runs; r++) {
        LONGLONG t = Ticks();
        if (!mgr.GetTaskbarInfo())
            return;
        enumerate.push_back(Ms(Ticks() - t));
        t = Ticks();
        const BOOL bCreated = mgr.CreateTaskbar();
        create.push_back(Ms(Ticks() - t));
        t = Ticks();
        if (bCreated)
            PaintNow(mgr.m_hWnd);
        paint.push_back(Ms(Ticks() - t));
        mgr.HideTaskbar();
    }

    const int nTip = g_DataMgr.ToolTip;
    for (int r = 0; r < runs; r++) {
        if (!mgr.GetTaskbarInfo())
            return;
        // The buttons paint with one look for the whole overlay, as the real one's do.
        CButtonLook buttonLook(mgr.m_look);
        HWND hWndParent = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "",
                                          WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, mgr.m_rcTaskbar.left,
                                          mgr.m_rcTaskbar.top, 0, 0, NULL, NULL, GetModuleHandleA(NULL), NULL);
        for (int p = 0; p < mgr.m_nButtons; p++) {
            CTaskButton& b = mgr.m_lpButtons[mgr.m_lpiVI[p]];
            // The window with its fonts and showing, with and without its tooltip.
            g_DataMgr.ToolTip = p % 2;
            b.m_lpLook = &buttonLook;
            LONGLONG t = Ticks();
            b.CreateButton(hWndParent);
            (p % 2 ? tipWindow : window).push_back(Ms(Ticks() - t) * 1e3);
            t = Ticks();
            HFONT h1 = CreateFontIndirectA(&b.m_lfFont);
            HFONT h2 = CreateFontIndirectA(&b.m_lfFont);
            DeleteObject(h1);
            DeleteObject(h2);
            fonts.push_back(Ms(Ticks() - t) * 1e3);
            ShowWindow(b.m_hWndButton, SW_HIDE);
            t = Ticks();
            ShowWindow(b.m_hWndButton, SW_SHOW);
            show.push_back(Ms(Ticks() - t) * 1e3);
        }
        g_DataMgr.ToolTip = nTip;
        LONGLONG t = Ticks();
        MoveWindow(hWndParent, mgr.m_rcTaskbar.left, mgr.m_rcTaskbar.top, mgr.m_rcTaskbar.right - mgr.m_rcTaskbar.left,
                   mgr.m_rcTaskbar.bottom - mgr.m_rcTaskbar.top, TRUE);
        move.push_back(Ms(Ticks() - t) * 1e3);
        t = Ticks();
        SetForegroundWindowForce(hWndParent);
        fore.push_back(Ms(Ticks() - t) * 1e3);
        PaintNow(hWndParent);
        for (int p = 0; p < mgr.m_nButtons; p++) {
            HWND hWnd = mgr.m_lpButtons[mgr.m_lpiVI[p]].m_hWndButton;
            InvalidateRect(hWnd, NULL, TRUE);
            t = Ticks();
            UpdateWindow(hWnd);
            repaint.push_back(Ms(Ticks() - t) * 1e3);
            t = Ticks();
            LookNow now;
            GetLookNow(&now);
            look.push_back(Ms(Ticks() - t) * 1e3);
        }
        DestroyWindow(hWndParent);
        mgr.HideTaskbar();
    }
    printf("%-11s overlay of %d buttons: GetTaskbarInfo %7.2f ms, then CreateTaskbar %7.2f ms, first paint %7.2f ms"
           " (medians of %d)\n",
           form, mgr.m_nButtons ? mgr.m_nButtons : 0, Median(enumerate), Median(create), Median(paint), runs);
    printf(
        "%-11s per button window: CreateButton %6.1f us (with its tooltip %6.1f), of which two fonts made and deleted"
        " %5.1f, showing %5.1f; a paint %6.1f (the look asked once per overlay: %6.1f); the overlay moved to size %6.1f,"
        " brought to the foreground %6.1f\n",
        form, Median(window), Median(tipWindow), Median(fonts), Median(show), Median(repaint), Median(look),
        Median(move), Median(fore));
}

// Sort mode with three of the application windows frozen (their threads asleep inside a
// message): "fresh", frozen just before each show, which the system does not call hung yet,
// so each costs one bounded wait; "hung", frozen for longer than the system's 5 s, which it
// answers at once. The median show of each, beside the same taskbar with no window frozen.
static void HungWindows(const char* form, CTaskbarMgr& mgr, CTestShell& shell, int runs)
{
    std::vector<TESTSHELL_BUTTON> buttons;
    shell.Dump(&buttons);
    const int aiHung[3] = {10, 25, 40};
    for (int k = 0; k < 3; k++) {
        if ((int)buttons.size() <= aiHung[k] || buttons[aiHung[k]].hWnd == NULL)
            return;
    }
    std::vector<double> fresh, hung;
    const DWORD dwFresh = 2000;
    for (int r = 0; r < runs; r++) {
        const DWORD dwStart = GetTickCount();
        for (int k = 0; k < 3; k++)
            shell.Send("hang 0x%08lX %lu", (unsigned long)(UINT_PTR)buttons[aiHung[k]].hWnd, (unsigned long)dwFresh);
        Sleep(50); // the frozen threads have taken their message
        LONGLONG t = Ticks();
        mgr.ShowTaskbar(TRUE, 0);
        fresh.push_back(Ms(Ticks() - t));
        mgr.HideTaskbar();
        const DWORD dwSpent = GetTickCount() - dwStart;
        if (dwSpent < dwFresh + 500)
            Sleep(dwFresh + 500 - dwSpent);
    }
    const DWORD dwLong = 6000 + (DWORD)runs * 1500;
    for (int k = 0; k < 3; k++)
        shell.Send("hang 0x%08lX %lu", (unsigned long)(UINT_PTR)buttons[aiHung[k]].hWnd, (unsigned long)dwLong);
    Sleep(5500);
    for (int r = 0; r < runs; r++) {
        LONGLONG t = Ticks();
        mgr.ShowTaskbar(TRUE, 0);
        hung.push_back(Ms(Ticks() - t));
        mgr.HideTaskbar();
    }
    Sleep(dwLong - 5000); // every thread is awake again before the taskbar is stopped
    printf("%-11s %3d buttons, 3 windows frozen: show %8.2f ms (frozen just before, bound %d ms each), %8.2f ms"
           " (frozen for more than 5 s) (medians of %d)\n",
           form, (int)buttons.size(), Median(fresh), TBMGR_AVAIL_TIMEOUT, Median(hung), runs);
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? atoi(argv[1]) : 15;
    std::vector<int> sizes;
    for (int i = 2; i < argc; i++)
        sizes.push_back(atoi(argv[i]));
    if (sizes.empty())
        sizes = {10, 50, 200};
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    g_llFreq = freq.QuadPart;

    OSVERSIONINFOA osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    GetVersionExA(&osvi);
    const BOOL bTab = osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0;
    const char* form = bTab ? "tab control" : "toolbar";
    CoInitialize(NULL);

    HWND hWndOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL),
                                     NULL);
    HBITMAP ahBmp[TBMGR_BITMAP_COUNT] = {};
    int rc = 0;
    for (size_t k = 0; k < sizes.size() && rc == 0; k++) {
        const int n = sizes[k];
        CTestShell shell;
        char szArgs[64];
        // Three rows so that 200 buttons keep a usable width.
        snprintf(szArgs, sizeof(szArgs), "--windows %d --size 90 --rows 3", n);
        if (!shell.Start(szArgs)) {
            fprintf(stderr, "bench: the test taskbar did not start with %d windows\n", n);
            rc = 1;
            break;
        }
        CTaskbarMgr mgr(CheckSuspension);
        if (!mgr.Initialize(hWndOwner, ahBmp)) {
            fprintf(stderr, "bench: the manager did not initialise\n");
            rc = 1;
            break;
        }
        std::vector<SAMPLE> show, paint, enumeration, hide;
        for (int r = -1; r < runs && rc == 0; r++) { // run -1 warms up
            SAMPLE s = Measure([&] { mgr.ShowTaskbar(TRUE, 0); });
            if (mgr.m_hWnd == NULL || !IsWindowVisible(mgr.m_hWnd) || mgr.m_nButtons != n) {
                fprintf(stderr, "bench: no sort mode with %d buttons (%d)\n", n, mgr.m_nButtons);
                rc = 1;
                break;
            }
            SAMPLE f = Measure([&] { PaintNow(mgr.m_hWnd); });
            f.ms += s.ms; // the exchanges are those of the show
            f.exchangeMs += s.exchangeMs;
            f.exchanges += s.exchanges;
            f.messages += s.messages;
            std::vector<TESTSHELL_BUTTON> before;
            shell.Dump(&before);
            // The first button dragged behind the last.
            for (int p = 0; p < n; p++)
                mgr.m_lpiWndIndex[p] = (p + 1) % n;
            SAMPLE h = Measure([&] { mgr.HideTaskbar(); });
            std::vector<TESTSHELL_BUTTON> after;
            shell.Dump(&after);
            if ((int)after.size() != n || after.back().hWnd != before.front().hWnd ||
                after.front().hWnd != before[1].hWnd) {
                fprintf(stderr, "bench: the order was not applied with %d buttons\n", n);
                rc = 1;
                break;
            }
            SAMPLE e = Measure([&] { mgr.GetTaskbarInfo(); });
            mgr.HideTaskbar(); // frees the arrays; no overlay, nothing applied
            if (r < 0)
                continue;
            show.push_back(s);
            paint.push_back(f);
            hide.push_back(h);
            enumeration.push_back(e);
        }
        if (rc == 0) {
            Report(form, n, "show:", show);
            Report(form, n, "show + first paint:", paint);
            Report(form, n, "enumeration:", enumeration);
            Report(form, n, "hide:", hide);
            // KESTREL_BENCH_BRIEF: the totals only (the before-and-after rounds).
            const bool bSteps = getenv("KESTREL_BENCH_BRIEF") == NULL;
            if (bSteps &&
                (n == 50 || (k + 1 == sizes.size() && std::find(sizes.begin(), sizes.end(), 50) == sizes.end()))) {
                Breakdown(form, bTab, shell.GetControlWindow());
                EnumSteps(form);
                OverlaySteps(form, mgr, runs);
                HungWindows(form, mgr, shell, runs);
            }
        }
        fflush(stdout);
        mgr.Cleanup();
        shell.Stop();
    }
    DestroyWindow(hWndOwner);
    CoUninitialize();
    return rc;
}
