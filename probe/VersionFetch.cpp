#include "probe/VersionFetch.h"

#include <wininet.h>

namespace {

class CInternetHandle
{
public:
    explicit CInternetHandle(HINTERNET h) : m_h(h) {}
    ~CInternetHandle()
    {
        if (m_h != NULL)
            InternetCloseHandle(m_h);
    }
    HINTERNET Get() const { return m_h; }

private:
    CInternetHandle(const CInternetHandle&);
    CInternetHandle& operator=(const CInternetHandle&);
    HINTERNET m_h;
};

// A probe nobody waits for must still end: a server that never answers costs 15 s at most.
const DWORD kTimeoutMs = 15000;

} // namespace

BOOL FetchVersionData(const char* lpszAddress, bool bProxy, char* lpBuffer, DWORD nCapacity, DWORD* lpnSize)
{
    *lpnSize = 0;
    CInternetHandle net(InternetOpenA("Kestrel UpdateProbe", bProxy ? INTERNET_OPEN_TYPE_PRECONFIG : INTERNET_OPEN_TYPE_DIRECT,
                                      NULL, NULL, 0));
    if (net.Get() == NULL)
        return FALSE;
    DWORD dwTimeout = kTimeoutMs;
    InternetSetOptionA(net.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    InternetSetOptionA(net.Get(), INTERNET_OPTION_SEND_TIMEOUT, &dwTimeout, sizeof(dwTimeout));
    InternetSetOptionA(net.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &dwTimeout, sizeof(dwTimeout));

    const DWORD dwFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                          INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTH;
    CInternetHandle url(InternetOpenUrlA(net.Get(), lpszAddress, NULL, 0, dwFlags, 0));
    if (url.Get() == NULL)
        return FALSE;

    DWORD dwStatus = 0;
    DWORD dwLength = sizeof(dwStatus);
    if (!HttpQueryInfoA(url.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatus, &dwLength, NULL) ||
        dwStatus != 200)
        return FALSE;

    DWORD nTotal = 0;
    while (nTotal < nCapacity) {
        DWORD nRead = 0;
        if (!InternetReadFile(url.Get(), lpBuffer + nTotal, nCapacity - nTotal, &nRead))
            return FALSE;
        if (nRead == 0)
            break;
        nTotal += nRead;
    }
    *lpnSize = nTotal;
    return TRUE;
}
