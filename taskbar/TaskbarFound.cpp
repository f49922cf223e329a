/*
 * Walks the direct children of the "Shell_TrayWnd" window in z-order and hands their class names
 * to TallyClasses; the result tells no taskbar, an empty one and a tallied one apart.
 */
#include "taskbar/TaskbarFound.h"

#include "taskbar/ClassTally.h"

// More children than a taskbar has; the rest are left out of the tally.
#define TASKBAR_FOUND_MAX 64

TaskbarFound DescribeTaskbarChildren(char* lpszOut, size_t nOut)
{
    if (lpszOut != NULL && nOut > 0)
        lpszOut[0] = '\0';
    HWND hWndTray = FindWindowA("Shell_TrayWnd", NULL);
    if (hWndTray == NULL)
        return TASKBAR_FOUND_NONE;
    char szClasses[TASKBAR_FOUND_MAX][256];
    const char* lpszClasses[TASKBAR_FOUND_MAX];
    int n = 0;
    for (HWND hWnd = GetWindow(hWndTray, GW_CHILD); hWnd != NULL && n < TASKBAR_FOUND_MAX;
         hWnd = GetWindow(hWnd, GW_HWNDNEXT)) {
        // A child whose class cannot be read still counts, under an empty name.
        if (GetClassNameA(hWnd, szClasses[n], sizeof(szClasses[n])) <= 0)
            szClasses[n][0] = '\0';
        lpszClasses[n] = szClasses[n];
        n++;
    }
    if (n == 0)
        return TASKBAR_FOUND_EMPTY;
    TallyClasses(lpszClasses, n, lpszOut, nOut);
    return TASKBAR_FOUND_CHILDREN;
}
