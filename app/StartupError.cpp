#include "app/Main.h"

#include <stdlib.h>
#include <wchar.h>

#include "settings/DataMgr.h"

// The box names the module that holds the start-up code, whichever of its files failed.
static const char kModuleFile[] = "Main.cpp";

void ShowStartupError(int nLine, const wchar_t* lpszJapanese, const wchar_t* lpszEnglish)
{
    ShowStartupErrorCode(GetLastError(), nLine, lpszJapanese, lpszEnglish);
}

void ShowStartupErrorCode(DWORD dwError, int nLine, const wchar_t* lpszJapanese, const wchar_t* lpszEnglish)
{
    const wchar_t* lpszText = g_DataMgr.ValidLanguage() == 0 ? lpszJapanese : lpszEnglish;
    size_t nSize = wcslen(lpszText) + 256;
    wchar_t* lpszBuffer = (wchar_t*)malloc(nSize * sizeof(wchar_t));
    if (lpszBuffer == NULL)
        return;
    _snwprintf(lpszBuffer, nSize, L"%ls\n\n[Debug Info]\n   Error code = 0x%08X\n   File = %hs\n   Line = %d", lpszText,
               (unsigned)dwError, kModuleFile, nLine);
    lpszBuffer[nSize - 1] = L'\0';
    // Wide text, so that the Japanese box reads correctly whatever the system code page.
    MessageBoxW(NULL, lpszBuffer, L"" KESTREL_TITLE, MB_ICONERROR);
    free(lpszBuffer);
}
