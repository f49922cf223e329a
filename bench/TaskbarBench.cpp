// kestrel_taskbar_bench.exe [passes] [sizes...]: reads a test taskbar of each size through
// CTaskbar as the enumeration does (text, window, visibility, rectangle per button) and
// prints the median time of a pass, per button and per remote exchange.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "TestShellClient.h"
#include "taskbar/RemoteExchange.h"
#include "taskbar/Taskbar.h"

static double Now()
{
    LARGE_INTEGER freq, now;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)freq.QuadPart;
}

static double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One pass of the enumeration's calls, in its order; returns the buttons read.
static int Pass(CTaskbar& taskbar)
{
    if (!taskbar.Refresh())
        return -1;
    const int count = taskbar.GetCount();
    for (int i = 0; i < count; i++) {
        char szText[1024];
        RECT rc;
        taskbar.GetButtonText(i, szText, sizeof(szText));
        HWND hWnd = taskbar.GetButtonWindow(i);
        const int visible = taskbar.IsButtonVisible(i);
        taskbar.GetButtonRect(i, &rc);
        if (visible == 1 && hWnd == NULL)
            taskbar.GetButtonWindow(i + 1); // a header borrows its icon
    }
    return count;
}

int main(int argc, char** argv)
{
    const int passes = argc > 1 ? atoi(argv[1]) : 15;
    std::vector<int> sizes;
    for (int i = 2; i < argc; i++)
        sizes.push_back(atoi(argv[i]));
    if (sizes.empty())
        sizes = {10, 50, 200};

    OSVERSIONINFOA osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    GetVersionExA(&osvi);
    const char* form = osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0 ? "tab control" : "toolbar";

    for (int n : sizes) {
        CTestShell shell;
        char szArgs[64];
        // Three rows so that 200 buttons keep a usable width.
        snprintf(szArgs, sizeof(szArgs), "--windows %d --size 90 --rows 3", n);
        if (!shell.Start(szArgs)) {
            fprintf(stderr, "bench: the test taskbar did not start with %d windows\n", n);
            return 1;
        }
        CTaskbar taskbar;
        if (!taskbar.Initialize() || taskbar.GetCount() != n) {
            fprintf(stderr, "bench: expected %d buttons, read %d\n", n, taskbar.GetCount());
            return 1;
        }
        Pass(taskbar); // warm-up
        std::vector<double> times;
        LONG exchanges = 0;
        for (int p = 0; p < passes; p++) {
            const LONG before = RemoteExchangeCount();
            const double start = Now();
            Pass(taskbar);
            times.push_back(Now() - start);
            exchanges = RemoteExchangeCount() - before;
        }
        const double median = Median(times);
        // A bare message to the shell, for comparison: the count needs no exchange.
        const int kCounts = 200;
        const double countStart = Now();
        for (int c = 0; c < kCounts; c++)
            taskbar.GetCount();
        const double perMessage = (Now() - countStart) / kCounts;
        printf(
            "%-11s %3d buttons: pass %8.2f ms, %7.1f us/button, %6.1f us/exchange (%ld exchanges/pass, median of %d);"
            " %5.1f us/bare message\n",
            form, n, median * 1e3, median * 1e6 / n, median * 1e6 / exchanges, (long)exchanges, passes,
            perMessage * 1e6);
        fflush(stdout);
        shell.Stop();
    }
    return 0;
}
