// The version probe's outside input: its argument, the data file a server sends, the addresses
// in them and the redirects it is led along. Fields: a text (argument, data file, address), a
// second address (the redirect's Location), a version.
#include "misc/ProbeRules.h"

#include "tests/fuzz/FuzzInput.h"

static void CheckArgument(const char* lpszText)
{
    ProbeRequest request;
    if (!ParseProbeArgument(lpszText, &request))
        return;
    // What was read is written back as the same argument.
    FUZZ_CHECK(IsWebAddress(request.szAddress) && IsVersionText(request.szVersion));
    char szArgument[PROBE_TEXT_SIZE + 128];
    FUZZ_CHECK(FormatProbeArgument(request.szAddress, request.szVersion, request.bProxy, request.bManual,
                                   request.bJapanese, szArgument, sizeof(szArgument)));
    ProbeRequest again;
    FUZZ_CHECK(ParseProbeArgument(szArgument, &again));
    FUZZ_CHECK(strcmp(again.szAddress, request.szAddress) == 0 && strcmp(again.szVersion, request.szVersion) == 0);
    FUZZ_CHECK(again.bProxy == request.bProxy && again.bManual == request.bManual &&
               again.bJapanese == request.bJapanese);
}

static void CheckAddresses(const char* lpszBase, const char* lpszLocation)
{
    ProbeAddress address;
    const bool bWeb = IsWebAddress(lpszBase);
    FUZZ_CHECK(SplitWebAddress(lpszBase, &address) == bWeb);
    if (bWeb)
        FUZZ_CHECK(address.szObject[0] == '/' && address.szHost[0] != '\0');
    static const size_t sizes[] = {1, 16, PROBE_TEXT_SIZE};
    for (size_t nOut : sizes) {
        char szOut[PROBE_TEXT_SIZE];
        if (ResolveRedirect(lpszBase, lpszLocation, szOut, nOut))
            FUZZ_CHECK(strlen(szOut) < nOut && IsWebAddress(szOut));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* lpData, size_t nData)
{
    CFuzzFields fields(lpData, nData);
    CheckArgument(fields.Text(0));
    CheckAddresses(fields.Text(0), fields.Text(1));

    // The data file is the whole input, bytes as they came.
    ProbeData data;
    if (ParseProbeData(reinterpret_cast<const char*>(lpData), nData, &data)) {
        FUZZ_CHECK(IsVersionText(data.szLatest));
        FUZZ_CHECK(data.szPage[0] == '\0' || IsWebAddress(data.szPage));
    }
    ProbeRequest request = {};
    strcpy(request.szAddress, "https://kestrel.example.org/kstrver.dat");
    const char* lpszVersion = IsVersionText(fields.Text(2)) ? fields.Text(2) : "1.2";
    strcpy(request.szVersion, lpszVersion);
    request.bManual = nData > 0 && (lpData[0] & 1) != 0;
    int nExit = -1;
    const ProbeVerdict verdict = DecideProbe(request, PROBE_FETCH_OK, reinterpret_cast<const char*>(lpData), nData,
                                             &data, &nExit);
    FUZZ_CHECK(verdict >= PROBE_SILENT && verdict <= PROBE_FAILED);
    FUZZ_CHECK(nExit >= PROBE_EXIT_OK && nExit <= PROBE_EXIT_GAVE_UP);
    return 0;
}
