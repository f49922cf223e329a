#include "probe/VersionFetch.h"

#include <string.h>
#include <wininet.h>

namespace {

// The whole fetch (connection, redirects and body) must end within this time. The probe runs
// unseen at every start of Kestrel; a 4 KB file from a working server takes well under a
// second, so a server that needs longer is not worth waiting for.
const DWORD kDeadlineMs = 20000;

// WinINet's own limits for each connect, send and receive; the deadline bounds them all.
const DWORD kStepTimeoutMs = 15000;

// After the deadline the handles are closed, which ends a blocked WinINet call on Windows;
// the fetch gets this long to return before the probe goes on without it.
const DWORD kCloseGraceMs = 2000;

// One fetch, shared by the thread that runs it and the thread that waits for it. Each handle
// is closed by exactly one of them: the fetch while the wait goes on, the waiting thread once
// it has given up (closing a handle is how WinINet lets another thread end a blocked call).
struct FetchJob
{
    CRITICAL_SECTION cs;
    bool bCancelled;
    HINTERNET hNet;
    HINTERNET hConnect;
    HINTERNET hRequest;
    char szAddress[PROBE_TEXT_SIZE];
    bool bProxy;
    char data[PROBE_DATA_MAX + 1]; // one byte more than a data file may have
    DWORD nSize;
    ProbeFetch result;
};

// Puts a new handle in its slot; NULL when it failed, or when the fetch was cancelled
// meanwhile (the handle is then closed here).
HINTERNET Keep(FetchJob* job, HINTERNET* lpSlot, HINTERNET h)
{
    EnterCriticalSection(&job->cs);
    if (job->bCancelled && h != NULL) {
        InternetCloseHandle(h);
        h = NULL;
    }
    *lpSlot = h;
    LeaveCriticalSection(&job->cs);
    return h;
}

void Drop(FetchJob* job, HINTERNET* lpSlot)
{
    EnterCriticalSection(&job->cs);
    HINTERNET h = *lpSlot;
    *lpSlot = NULL;
    LeaveCriticalSection(&job->cs);
    if (h != NULL)
        InternetCloseHandle(h);
}

// Takes every handle away from the fetch and closes them, children first.
void Cancel(FetchJob* job)
{
    EnterCriticalSection(&job->cs);
    job->bCancelled = true;
    HINTERNET handles[3] = {job->hRequest, job->hConnect, job->hNet};
    job->hRequest = job->hConnect = job->hNet = NULL;
    LeaveCriticalSection(&job->cs);
    for (int i = 0; i < 3; i++) {
        if (handles[i] != NULL)
            InternetCloseHandle(handles[i]);
    }
}

ProbeFetch ReadBody(HINTERNET hRequest, FetchJob* job)
{
    DWORD nTotal = 0;
    while (nTotal < sizeof(job->data)) {
        DWORD nRead = 0;
        if (!InternetReadFile(hRequest, job->data + nTotal, sizeof(job->data) - nTotal, &nRead))
            return PROBE_FETCH_FAILED;
        if (nRead == 0)
            break;
        nTotal += nRead;
    }
    job->nSize = nTotal;
    return PROBE_FETCH_OK;
}

// One request; for a redirect, lpszAddress becomes the address it leads to.
ProbeHop Request(FetchJob* job, HINTERNET hNet, char* lpszAddress, int nRedirects, ProbeFetch* lpResult)
{
    *lpResult = PROBE_FETCH_FAILED;
    ProbeAddress a;
    if (!SplitWebAddress(lpszAddress, &a))
        return PROBE_HOP_FAILED;
    HINTERNET hConnect = Keep(job, &job->hConnect,
                              InternetConnectA(hNet, a.szHost, a.nPort, NULL, NULL, INTERNET_SERVICE_HTTP, 0, 0));
    if (hConnect == NULL)
        return PROBE_HOP_FAILED;
    // Redirects are followed here, so that they can be counted and checked.
    const DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                          INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH |
                          INTERNET_FLAG_NO_AUTO_REDIRECT | (a.bHttps ? INTERNET_FLAG_SECURE : 0);
    HINTERNET hRequest = Keep(job, &job->hRequest,
                              HttpOpenRequestA(hConnect, "GET", a.szObject, NULL, NULL, NULL, dwFlags, 0));
    if (hRequest == NULL || !HttpSendRequestA(hRequest, NULL, 0, NULL, 0))
        return PROBE_HOP_FAILED;

    DWORD dwStatus = 0;
    DWORD dwLength = sizeof(dwStatus);
    if (!HttpQueryInfoA(hRequest, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwLength, NULL))
        return PROBE_HOP_FAILED;
    ProbeHop hop = DecideHop(dwStatus, nRedirects);
    if (hop == PROBE_HOP_BODY) {
        *lpResult = ReadBody(hRequest, job);
    } else if (hop == PROBE_HOP_REDIRECT) {
        char szLocation[PROBE_TEXT_SIZE];
        dwLength = sizeof(szLocation);
        if (!HttpQueryInfoA(hRequest, HTTP_QUERY_LOCATION, szLocation, &dwLength, NULL))
            return PROBE_HOP_FAILED;
        char szNext[PROBE_TEXT_SIZE];
        if (!ResolveRedirect(lpszAddress, szLocation, szNext, sizeof(szNext)))
            return PROBE_HOP_FAILED;
        memcpy(lpszAddress, szNext, sizeof(szNext)); // both PROBE_TEXT_SIZE
    } else if (hop == PROBE_HOP_GAVE_UP) {
        *lpResult = PROBE_FETCH_GAVE_UP;
    }
    return hop;
}

ProbeFetch Fetch(FetchJob* job)
{
    HINTERNET hNet = Keep(job, &job->hNet,
                          InternetOpenA("Kestrel UpdateProbe",
                                        job->bProxy ? INTERNET_OPEN_TYPE_PRECONFIG : INTERNET_OPEN_TYPE_DIRECT, NULL,
                                        NULL, 0));
    if (hNet == NULL)
        return PROBE_FETCH_FAILED;
    DWORD dwTimeout = kStepTimeoutMs;
    InternetSetOptionA(hNet, INTERNET_OPTION_CONNECT_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    InternetSetOptionA(hNet, INTERNET_OPTION_SEND_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    InternetSetOptionA(hNet, INTERNET_OPTION_RECEIVE_TIMEOUT, &dwTimeout, sizeof(dwTimeout));

    char szAddress[PROBE_TEXT_SIZE];
    memcpy(szAddress, job->szAddress, sizeof(szAddress));
    for (int nRedirects = 0;; nRedirects++) {
        ProbeFetch result;
        ProbeHop hop = Request(job, hNet, szAddress, nRedirects, &result);
        Drop(job, &job->hRequest);
        Drop(job, &job->hConnect);
        if (hop != PROBE_HOP_REDIRECT)
            return result;
    }
}

DWORD WINAPI FetchThread(LPVOID lpJob)
{
    FetchJob* job = (FetchJob*)lpJob;
    job->result = Fetch(job);
    Drop(job, &job->hNet);
    return 0;
}

} // namespace

ProbeFetch FetchVersionData(const char* lpszAddress, bool bProxy, char* lpBuffer, DWORD nCapacity, DWORD* lpnSize,
                            BOOL* lpbAbandoned)
{
    *lpnSize = 0;
    *lpbAbandoned = FALSE;
    // Static: a fetch that cannot be stopped goes on using it until the process ends.
    static FetchJob s_job;
    size_t nAddress = strlen(lpszAddress);
    if (nAddress >= sizeof(s_job.szAddress))
        return PROBE_FETCH_FAILED;
    InitializeCriticalSection(&s_job.cs);
    memcpy(s_job.szAddress, lpszAddress, nAddress + 1);
    s_job.bProxy = bProxy;
    s_job.result = PROBE_FETCH_FAILED;

    HANDLE hThread = CreateThread(NULL, 0, FetchThread, &s_job, 0, NULL);
    if (hThread == NULL)
        return PROBE_FETCH_FAILED;
    ProbeFetch result = PROBE_FETCH_GAVE_UP;
    if (WaitForSingleObject(hThread, kDeadlineMs) == WAIT_OBJECT_0) {
        result = s_job.result;
    } else {
        Cancel(&s_job);
        *lpbAbandoned = WaitForSingleObject(hThread, kCloseGraceMs) != WAIT_OBJECT_0;
    }
    CloseHandle(hThread);
    if (result == PROBE_FETCH_OK) {
        DWORD n = s_job.nSize < nCapacity ? s_job.nSize : nCapacity;
        memcpy(lpBuffer, s_job.data, n);
        *lpnSize = n;
    }
    return result;
}
