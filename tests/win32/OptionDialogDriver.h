// Driving the program's modal dialogs from inside their own message loop: a thread timer
// runs a script once the loop is up, a watchdog closes whatever dialog outlives the test,
// and a closer thread answers the one message box a script expects.
#ifndef KESTREL_OPTIONDIALOGDRIVER_H
#define KESTREL_OPTIONDIALOGDRIVER_H

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>

#include "app/Main.h"

namespace dlgtest {

// Kestrel.exe's resources, loaded once as data, stand in for the test's own instance while a
// test runs: the dialogs load their templates from g_hInstance.
inline HMODULE KestrelResources()
{
    static HMODULE s_hModule = NULL;
    if (s_hModule == NULL) {
        char szPath[MAX_PATH] = {0};
        GetModuleFileNameA(NULL, szPath, MAX_PATH);
        char* lpSlash = strrchr(szPath, '\\');
        if (lpSlash != NULL)
            lstrcpyA(lpSlash + 1, "Kestrel.exe");
        s_hModule = LoadLibraryExA(szPath, NULL, LOAD_LIBRARY_AS_DATAFILE);
    }
    return s_hModule;
}

class CInstanceScope
{
public:
    CInstanceScope() : m_hOld(g_hInstance) { g_hInstance = (HINSTANCE)KestrelResources(); }
    ~CInstanceScope() { g_hInstance = m_hOld; }

private:
    HINSTANCE m_hOld;
};

// Runs the script once from the next message loop of this thread (the dialog's), then
// keeps closing this thread's dialogs until the loop ends, so a failed script cannot hang.
class CModalScript
{
public:
    explicit CModalScript(std::function<void()> script)
        : m_script(script), m_bDone(false), m_bRunning(false), m_nWaits(0), m_dwStart(0)
    {
        s_lpCurrent = this;
        m_uTimer = SetTimer(NULL, 0, 50, OnTimer);
    }
    ~CModalScript()
    {
        KillTimer(NULL, m_uTimer);
        s_lpCurrent = NULL;
    }
    bool Ran() const { return m_bDone; }

private:
    static bool IsDialog(HWND hWnd)
    {
        char szClass[16];
        return GetClassNameA(hWnd, szClass, sizeof(szClass)) && strcmp(szClass, "#32770") == 0;
    }
    static BOOL CALLBACK FindShown(HWND hWnd, LPARAM lParam)
    {
        if (IsDialog(hWnd) && IsWindowVisible(hWnd)) {
            *(bool*)lParam = true;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK CloseDialog(HWND hWnd, LPARAM)
    {
        char szClass[16];
        if (GetClassNameA(hWnd, szClass, sizeof(szClass)) && strcmp(szClass, "#32770") == 0)
            PostMessageA(hWnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalScript* lpThis = s_lpCurrent;
        if (lpThis == NULL)
            return;
        if (!lpThis->m_bDone) {
            // A modal dialog is shown only once its queue has run empty: wait for that.
            bool bShown = false;
            EnumThreadWindows(GetCurrentThreadId(), FindShown, (LPARAM)&bShown);
            if (!bShown && ++lpThis->m_nWaits < 200)
                return;
            lpThis->m_bDone = true;
            lpThis->m_dwStart = GetTickCount();
            // The timer goes on while the script runs: a nested dialog that nobody answers is
            // closed after a while, from inside its own loop.
            KillTimer(NULL, lpThis->m_uTimer);
            lpThis->m_uTimer = SetTimer(NULL, 0, 1000, OnTimer);
            lpThis->m_bRunning = true;
            lpThis->m_script();
            lpThis->m_bRunning = false;
            return;
        }
        if (!lpThis->m_bRunning || GetTickCount() - lpThis->m_dwStart > 20000)
            EnumThreadWindows(GetCurrentThreadId(), CloseDialog, 0);
    }

    static inline CModalScript* s_lpCurrent = NULL;
    std::function<void()> m_script;
    bool m_bDone;
    bool m_bRunning;
    int m_nWaits;
    DWORD m_dwStart;
    UINT_PTR m_uTimer;
};

// Waits (bounded) on another thread for a message box titled "Kestrel" of this process,
// keeps its text and presses its OK button.
class CBoxCloser
{
public:
    CBoxCloser() : m_bFound(false)
    {
        m_dwProcess = GetCurrentProcessId();
        m_hThread = CreateThread(NULL, 0, Run, this, 0, NULL);
    }
    ~CBoxCloser() { Join(); }
    void Join()
    {
        if (m_hThread != NULL) {
            WaitForSingleObject(m_hThread, 10000);
            CloseHandle(m_hThread);
            m_hThread = NULL;
        }
    }
    bool Found()
    {
        Join();
        return m_bFound;
    }
    std::wstring Text()
    {
        Join();
        return m_text;
    }

private:
    static DWORD WINAPI Run(LPVOID lpParam)
    {
        CBoxCloser* lpThis = (CBoxCloser*)lpParam;
        for (int i = 0; i < 200; i++) {
            HWND hWnd = NULL;
            while ((hWnd = FindWindowExA(NULL, hWnd, "#32770", "Kestrel")) != NULL) {
                DWORD dwProcess = 0;
                GetWindowThreadProcessId(hWnd, &dwProcess);
                if (dwProcess != lpThis->m_dwProcess)
                    continue;
                WCHAR szText[512] = {0};
                GetDlgItemTextW(hWnd, 0xFFFF, szText, 512);
                lpThis->m_text = szText;
                lpThis->m_bFound = true;
                PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
                return 0;
            }
            Sleep(25);
        }
        return 0;
    }
    DWORD m_dwProcess;
    HANDLE m_hThread;
    bool m_bFound;
    std::wstring m_text;
};

inline std::wstring WindowTextW(HWND hWnd)
{
    WCHAR sz[512] = {0};
    GetWindowTextW(hWnd, sz, 512);
    return sz;
}

} // namespace dlgtest

#endif
