// The start-up error of a shell whose taskbar Kestrel cannot read: the failing call, then what
// stands where the buttons were looked for, so that a replacement shell or one whose task
// buttons are plain buttons is told apart from a taskbar that is not there yet.
#include "app/Main.h"

#include <stdio.h>
#include <wchar.h>

#include "misc/Trace.h"
#include "taskbar/TaskbarFound.h"

void ShowTaskbarNotFound(int nLine)
{
    // The box reports the error of the failed call, not of the look that follows it.
    const DWORD dwError = GetLastError();
    char szClasses[512];
    const TaskbarFound found = DescribeTaskbarChildren(szClasses, sizeof(szClasses));
    wchar_t szWide[512];
    if (MultiByteToWideChar(CP_ACP, 0, szClasses, -1, szWide, 512) <= 0)
        szWide[0] = L'\0';

    wchar_t szJapanese[1024], szEnglish[1024];
    const wchar_t* lpszJapaneseHead =
        L"アプリケーションの初期化に失敗しました.\n\n - [OnInitApp] CTaskbar::Initialize()\n\n";
    const wchar_t* lpszEnglishHead = L"Failed to initialize.\n\n - [OnInitApp] CTaskbar::Initialize()\n\n";
    switch (found) {
    case TASKBAR_FOUND_NONE:
        TraceOut(1, "[OnCreateWindow] ***ERROR*** : No taskbar window \"Shell_TrayWnd\"");
        _snwprintf(szJapanese, 1024, L"%lsタスクバーのウィンドウ (\"Shell_TrayWnd\") がありません.", lpszJapaneseHead);
        _snwprintf(szEnglish, 1024, L"%lsThere is no taskbar window (\"Shell_TrayWnd\").", lpszEnglishHead);
        break;
    case TASKBAR_FOUND_EMPTY:
        TraceOut(1, "[OnCreateWindow] ***ERROR*** : The taskbar window \"Shell_TrayWnd\" holds no windows");
        _snwprintf(szJapanese, 1024,
                   L"%lsタスクバーのウィンドウ (\"Shell_TrayWnd\") の中にウィンドウがありません.\n"
                   L"Kestrel が並べ替えられるタスクバーではありません.",
                   lpszJapaneseHead);
        _snwprintf(szEnglish, 1024,
                   L"%lsThe taskbar window (\"Shell_TrayWnd\") holds no windows.\n"
                   L"This is not a taskbar Kestrel can sort.",
                   lpszEnglishHead);
        break;
    default:
        TraceOut(1, "[OnCreateWindow] ***ERROR*** : No task buttons to read; the taskbar holds: %s", szClasses);
        _snwprintf(szJapanese, 1024,
                   L"%lsタスクバーにボタンのツールバーもタブ コントロールもありません.\n"
                   L"その代わりにあったウィンドウ (クラス別): %ls\n"
                   L"Kestrel が並べ替えられるタスクバーではありません.",
                   lpszJapaneseHead, szWide);
        _snwprintf(szEnglish, 1024,
                   L"%lsThe taskbar holds neither a toolbar nor a tab control of buttons.\n"
                   L"Found instead (windows by class): %ls\n"
                   L"This is not a taskbar Kestrel can sort.",
                   lpszEnglishHead, szWide);
        break;
    }
    szJapanese[1023] = L'\0';
    szEnglish[1023] = L'\0';
    ShowStartupErrorCode(dwError, nLine, szJapanese, szEnglish);
}
