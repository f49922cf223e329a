// Dotted version numbers of any text: the comparison answers, and consistently.
// Fields: two versions.
#include "misc/ProbeRules.h"

#include "tests/fuzz/FuzzInput.h"

static int Sign(int n)
{
    return (n > 0) - (n < 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* lpData, size_t nData)
{
    CFuzzFields fields(lpData, nData);
    const char* a = fields.Text(0);
    const char* b = fields.Text(1);
    IsVersionText(a);
    IsVersionText(b);
    FUZZ_CHECK(CompareVersions(a, a) == 0);
    FUZZ_CHECK(Sign(CompareVersions(a, b)) == -Sign(CompareVersions(b, a)));
    // Trailing zero parts change nothing.
    if (IsVersionText(a) && strlen(a) + 3 < PROBE_VERSION_SIZE) {
        char szLonger[PROBE_VERSION_SIZE + 4];
        strcpy(szLonger, a);
        strcat(szLonger, ".0");
        FUZZ_CHECK(CompareVersions(a, szLonger) == 0);
    }
    return 0;
}
