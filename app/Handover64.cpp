#include "app/Handover64.h"

#include <stdlib.h>
#include <string.h>

#include "app/BuildChoice.h"
#include "app/Main.h"
#include "misc/PathRules.h"
#include "misc/SystemInfo.h"
#include "settings/DataMgr.h"

static const wchar_t kRefusalJapanese[] =
    L"このシステムは 64 ビット版の Windows です.\n\n"
    L"32 ビット版の Kestrel は 64 ビット版のタスクバーを並べ替えられません.\n"
    L"64 ビット版の Kestrel を起動してください:\n"
    L"  ・zip ファイルの x64 フォルダーの Kestrel.exe\n  ・またはインストーラーでインストールした Kestrel\n";
static const wchar_t kRefusalEnglish[] =
    L"This is a 64-bit edition of Windows.\n\n"
    L"The 32-bit Kestrel cannot sort the buttons of its 64-bit taskbar.\n"
    L"Please start the 64-bit Kestrel:\n"
    L"  - Kestrel.exe in the x64 folder of the zip file\n  - or Kestrel as the installer installed it\n";

// Longer than the 64-bit program's own hand-over waits (10 s for a Kestrel starting, 5 s for
// its answer).
#define HANDOVER_COMMAND_WAIT 20000

// The arguments of this process's command line, without the program's own name.
static const char* Arguments()
{
    const char* p = GetCommandLineA();
    if (*p == '"') {
        p = strchr(p + 1, '"');
        p = p != NULL ? p + 1 : "";
    } else {
        while (*p != '\0' && *p != ' ' && *p != '\t')
            p++;
    }
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

static BOOL StartSibling(const char* lpszExe)
{
    char szDir[MAX_PATH];
    GetDirectoryName(lpszExe, szDir);
    const char* lpszArgs = Arguments();
    const size_t nLine = strlen(lpszExe) + strlen(lpszArgs) + 4;
    char* lpszLine = (char*)malloc(nLine);
    if (lpszLine == NULL)
        return FALSE;
    wsprintfA(lpszLine, "\"%s\"%s%s", lpszExe, lpszArgs[0] != '\0' ? " " : "", lpszArgs);
    STARTUPINFOA si;
    ZeroMemory(&si, sizeof(si));
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi;
    ZeroMemory(&pi, sizeof(pi));
    const BOOL bStarted = CreateProcessA(lpszExe, lpszLine, NULL, NULL, FALSE, 0, NULL, szDir, &si, &pi);
    free(lpszLine);
    if (!bStarted)
        return FALSE;
    CloseHandle(pi.hThread);
    // A command for Kestrel: a script waits for its exit code, which the 64-bit program gives
    // once it handed the command over. One that is still there after the bound stays resident
    // and carries the command out itself: taken.
    if (lpszArgs[0] != '\0') {
        DWORD dwCode = 0;
        if (WaitForSingleObject(pi.hProcess, HANDOVER_COMMAND_WAIT) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(pi.hProcess, &dwCode))
            g_nStartExitCode = (int)dwCode;
        else
            g_nStartExitCode = 0;
    }
    CloseHandle(pi.hProcess);
    return TRUE;
}

BOOL HandOverToNativeBuild()
{
    char szExe[MAX_PATH] = "";
    char szSibling[MAX_PATH] = "";
    const DWORD n = GetModuleFileNameA(NULL, szExe, MAX_PATH);
    const BOOL bPath = n > 0 && n < MAX_PATH;
    if (bPath) {
        GetDirectoryName(szExe, szSibling);
        if (strlen(szSibling) + sizeof(BUILD_SIBLING_PATH) <= MAX_PATH)
            lstrcatA(szSibling, BUILD_SIBLING_PATH);
        else
            szSibling[0] = '\0';
    }
    const bool bSibling = szSibling[0] != '\0' && FileExists(szSibling);
    switch (ChooseBuild(sizeof(void*) == 8, IsSystem64Edition() != FALSE, bSibling)) {
    case BUILD_RUN:
        return FALSE;
    case BUILD_HAND_OVER:
        if (StartSibling(szSibling))
            return TRUE;
        break;
    case BUILD_REFUSE:
        break;
    }
    // The refusal comes before the settings are loaded, in the language of the file beside
    // the program.
    char szIni[MAX_PATH] = "";
    int nLanguage = 1;
    if (bPath && ReplacePathTail(szExe, 3, "ini", szIni, sizeof(szIni))) {
        CDataMgr settings;
        settings.Load(szIni);
        nLanguage = settings.ValidLanguage();
    }
    MessageBoxW(NULL, nLanguage == 0 ? kRefusalJapanese : kRefusalEnglish, L"" KESTREL_TITLE, MB_ICONINFORMATION);
    return TRUE;
}
