// Starts, drives and stops the test taskbar for a test or the benchmark.
#ifndef KESTREL_TESTSHELL_CLIENT_H
#define KESTREL_TESTSHELL_CLIENT_H

#include <windows.h>

#include <string>
#include <vector>

#include "TestShellProtocol.h"

// One button as the test taskbar's own control reports it.
struct TESTSHELL_BUTTON
{
    int index;
    int id; // -1 on the tab-control form
    int visible;
    HWND hWnd; // NULL for a group header
    std::string group;
    int rectResult; // what TB_GETRECT / TCM_GETITEMRECT returned, 0 or 1
    RECT rc;
    std::string text;
};

// For a test program's main: whether the emulated system gives the tab-control form, checked
// against a "--form=tab" or "--form=toolbar" argument. FALSE (with a message) when they differ.
BOOL CheckEmulatedForm(int argc, char** argv, BOOL* lpbTabForm);

class CTestShell
{
public:
    CTestShell();
    ~CTestShell();

    // Runs TestTaskbar.exe from this executable's folder (or the one the environment's
    // KESTREL_TESTSHELL names, with KESTREL_TESTSHELL_ARGS added) with lpszArgs and waits until
    // it answers; FALSE after a bounded wait.
    BOOL Start(const char* lpszArgs);
    void Stop();
    BOOL IsRunning() const;

    // One command (printf format); its answer, TESTSHELL_ERROR when it failed or went unanswered.
    LRESULT Send(const char* lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    BOOL Dump(std::vector<TESTSHELL_BUTTON>* lpButtons);

    DWORD GetProcessId() const { return m_pi.dwProcessId; }
    HWND GetControlWindow() const { return m_hWndControl; }

private:
    CTestShell(const CTestShell&);
    CTestShell& operator=(const CTestShell&);

    PROCESS_INFORMATION m_pi;
    HWND m_hWndControl;
};

// Handles open in this process, counted by the system, and its committed private memory in
// KB (for leak tests).
int CountOwnHandles();
SIZE_T CommittedPrivateKB();

#endif
