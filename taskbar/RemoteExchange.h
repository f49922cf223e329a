// The remote exchange with a control of another process: a buffer is made in that process,
// the request written into it, the message sent with its address, and the answer read back.
// Every query of the taskbar readers runs through RemoteExchange, and every message they send
// to the shell through RemoteSendMessage.
#ifndef KESTREL_REMOTEEXCHANGE_H
#define KESTREL_REMOTEEXCHANGE_H

#include <windows.h>

#include "misc/Guards.h"

// How long one message to the shell may take, in milliseconds. A shell that answers at all
// answers a query of its task switch within a few milliseconds, even while busy; one that has
// not answered in two seconds is frozen or stopped, and waiting longer would hold Kestrel's
// only thread (and an Exit behind it). Windows calls a thread hung only after five seconds
// without reading its messages, so SMTO_ABORTIFHUNG alone would not be enough.
#define TASK_SEND_TIMEOUT 2000

// Sends uMsg to the shell's control and waits at most TASK_SEND_TIMEOUT milliseconds
// (SMTO_ABORTIFHUNG). FALSE, with *lplResult 0, when no answer came; when the control still
// exists that is a time-out, counted by RemoteTimeoutCount.
BOOL RemoteSendMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* lplResult);

// What one exchange holds for the length of one call, or one enumeration for its whole run
// (Hold). The destructor releases the remote buffer, then the local buffer, then the process
// handle, on every way out: nothing stays in the shell once the holder is gone.
class CRemoteBuffers
{
public:
    CRemoteBuffers();
    virtual ~CRemoteBuffers();

    // Opens the process of hWnd and makes a zero-filled buffer of dwSize bytes on each side, the
    // remote one below 2 GB (RemoteAllocLow). FALSE when either buffer is missing; what was
    // obtained is still released by the destructor.
    BOOL Open(HWND hWnd, DWORD dwSize);

    HANDLE GetProcess() const { return m_process.Get(); }
    BYTE* GetLocal() const { return m_lpLocal; }
    UINT_PTR GetRemote() const { return (UINT_PTR)m_lpRemote; }

    // Copies the local buffer out, sends uMsg with the remote address, copies the answer back.
    // FALSE when the message went unanswered: the remote buffer is then left to the shell.
    BOOL Send(HWND hWnd, UINT uMsg, WPARAM wParam, LRESULT* lplResult);

    // For buffers held across many messages: Open, then Hold; the time counted by
    // RemoteExchangeTicks is then that of the calls below and of the release, not the holder's life.
    void Hold();
    // Copies dwSize bytes at dwOffset from the local buffer to the remote one, or back.
    BOOL Write(DWORD dwOffset, DWORD dwSize);
    BOOL Read(DWORD dwOffset, DWORD dwSize);
    // Sends uMsg with the remote address plus dwOffset and copies nothing. FALSE when the message
    // went unanswered: the remote buffer is then left to the shell and no later call uses it.
    BOOL SendAt(HWND hWnd, UINT uMsg, WPARAM wParam, DWORD dwOffset, LRESULT* lplResult);
    BOOL IsUsable() const { return m_lpLocal != NULL && m_lpRemote != NULL; }

private:
    CRemoteBuffers(const CRemoteBuffers&);
    CRemoteBuffers& operator=(const CRemoteBuffers&);

    CHandleGuard m_process;
    BYTE* m_lpLocal;
    LPVOID m_lpRemote;
    DWORD m_dwSize;
    LONGLONG m_llStart; // performance counter at Open; 0 once held
    BOOL m_bHeld;
};

// Makes a committed buffer of dwSize bytes in hProcess below 2 GB, or NULL. A message's lParam
// from a 32-bit sender reaches a 64-bit control sign-extended: above 2 GB the control sees no
// valid address, answers 0 and writes nothing. A 64-bit sender has no such limit, but one rule
// for both builds keeps the two readers alike.
LPVOID RemoteAllocLow(HANDLE hProcess, DWORD dwSize);

// fill (BYTE* lpRecord, UINT_PTR remote) writes the request into the zeroed local buffer;
// answer (const BYTE* lpRecord, LRESULT lResult, HANDLE hProcess) copies the answer out.
// FALSE, with neither called, when the buffers cannot be obtained; FALSE with only fill called
// when the shell did not answer in time.
template <class TFill, class TAnswer>
BOOL RemoteExchange(HWND hWnd, DWORD dwSize, UINT uMsg, WPARAM wParam, TFill fill, TAnswer answer)
{
    CRemoteBuffers buffers;
    if (!buffers.Open(hWnd, dwSize))
        return FALSE;
    fill(buffers.GetLocal(), buffers.GetRemote());
    LRESULT lResult = 0;
    if (!buffers.Send(hWnd, uMsg, wParam, &lResult))
        return FALSE;
    answer((const BYTE*)buffers.GetLocal(), lResult, buffers.GetProcess());
    return TRUE;
}

// How many exchanges have tried to open a process so far (for tests and the benchmark).
LONG RemoteExchangeCount();
// How many messages RemoteSendMessage has sent so far (for the benchmark).
LONG RemoteMessageCount();
// How many messages to the shell have timed out so far, and exchanges whose shell memory could
// not be written or read: the enumeration gives up at the first.
LONG RemoteTimeoutCount();
// The time all exchanges so far took from Open to the end of their clean-up, in
// performance-counter ticks (QueryPerformanceFrequency), for the benchmark.
LONGLONG RemoteExchangeTicks();

#endif
