// UpdateProbe.exe: started by Kestrel with one argument, it fetches the version data file,
// compares the latest version with the running one and tells the user in their language.
// A malformed argument or data file ends it without a word, and so does an automatic check
// that failed or gave up (see README.md).
#include <windows.h>
#include <shellapi.h>

#include <wchar.h>

#include "misc/ProbeRules.h"
#include "probe/VersionFetch.h"

namespace {

// Appends to a fixed wide buffer, cutting rather than overflowing.
class CText
{
public:
    CText() { m_sz[0] = 0; }
    CText& operator<<(const wchar_t* s)
    {
        size_t n = wcslen(m_sz);
        for (; *s != 0 && n + 1 < kSize; s++)
            m_sz[n++] = *s;
        m_sz[n] = 0;
        return *this;
    }
    CText& Ascii(const char* s)
    {
        size_t n = wcslen(m_sz);
        for (; *s != 0 && n + 1 < kSize; s++)
            m_sz[n++] = (wchar_t)(unsigned char)*s;
        m_sz[n] = 0;
        return *this;
    }
    const wchar_t* Get() const { return m_sz; }

private:
    static const size_t kSize = 1024;
    wchar_t m_sz[kSize];
};

int Box(const CText& text, UINT uType)
{
    return MessageBoxW(NULL, text.Get(), L"Kestrel", uType | MB_SETFOREGROUND);
}

void TellNewer(const ProbeRequest& r, const ProbeData& d)
{
    bool bOffer = d.szPage[0] != '\0' && IsWebAddress(d.szPage);
    CText text;
    if (r.bJapanese) {
        text << L"新しいバージョンの Kestrel が公開されています。\n\n  最新のバージョン: ";
        text.Ascii(d.szLatest) << L"\n  お使いのバージョン: ";
        text.Ascii(r.szVersion);
        if (bOffer)
            text << L"\n\nダウンロード ページを開きますか?";
    } else {
        text << L"A newer version of Kestrel is available.\n\n  Latest version: ";
        text.Ascii(d.szLatest) << L"\n  Your version: ";
        text.Ascii(r.szVersion);
        if (bOffer)
            text << L"\n\nOpen the download page?";
    }
    if (!bOffer) {
        Box(text, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (Box(text, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        ShellExecuteA(NULL, "open", d.szPage, NULL, NULL, SW_SHOWNORMAL);
}

void TellUpToDate(const ProbeRequest& r)
{
    CText text;
    if (r.bJapanese)
        text << L"お使いの Kestrel は最新のバージョンです。\n\n  お使いのバージョン: ";
    else
        text << L"Kestrel is up to date.\n\n  Your version: ";
    text.Ascii(r.szVersion);
    Box(text, MB_OK | MB_ICONINFORMATION);
}

void TellFailed(const ProbeRequest& r)
{
    CText text;
    if (r.bJapanese)
        text << L"新しいバージョンを確認できませんでした。\n\nインターネットへの接続とプロキシの設定を確認して下さい。";
    else
        text << L"Kestrel could not check for a newer version.\n\nCheck the Internet connection and the proxy setting.";
    Box(text, MB_OK | MB_ICONWARNING);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR lpszCmdLine, int)
{
    ProbeRequest request;
    if (!ParseProbeArgument(lpszCmdLine, &request))
        return PROBE_EXIT_BAD_ARGUMENT;

    // One byte more than a data file may have, so that a larger one is seen as such.
    static char s_data[PROBE_DATA_MAX + 1];
    DWORD nSize = 0;
    BOOL bAbandoned = FALSE;
    ProbeFetch fetch = FetchVersionData(request.szAddress, request.bProxy, s_data, sizeof(s_data), &nSize, &bAbandoned);

    ProbeData data;
    int nExit = PROBE_EXIT_OK;
    switch (DecideProbe(request, fetch, s_data, nSize, &data, &nExit)) {
    case PROBE_NEWER:
        TellNewer(request, data);
        break;
    case PROBE_UP_TO_DATE:
        TellUpToDate(request);
        break;
    case PROBE_FAILED:
        TellFailed(request);
        break;
    case PROBE_SILENT:
        break;
    }
    // A fetch still blocked in WinINet could hold up the library's clean-up at a normal exit.
    if (bAbandoned)
        TerminateProcess(GetCurrentProcess(), (UINT)nExit);
    return nExit;
}
