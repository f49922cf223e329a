// The settings file as the user may leave it: any bytes read, then a key and a section read
// and written. Fields: the file, a section, a key, a value, a section's lines (one a line).
#include "settings/ProfileFile.h"

#include <string>
#include <vector>

#include "tests/fuzz/FuzzInput.h"

// Names and values the file reads back as they were written: no blank, bracket, '=', quote
// or line end to be read otherwise.
static bool IsPlain(const char* lpsz)
{
    if (*lpsz == '\0')
        return false;
    for (; *lpsz != '\0'; lpsz++) {
        const char c = *lpsz;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

static void CheckGet(const CProfileFile& file, const char* lpszSection, const char* lpszKey)
{
    static const size_t sizes[] = {1, 2, 7, 300};
    for (size_t nOut : sizes) {
        std::vector<char> out(nOut, 'x');
        file.GetString(lpszSection, lpszKey, "default", out.data(), nOut);
        FUZZ_CHECK(strnlen(out.data(), nOut) < nOut);
    }
    char* lpList = file.GetSection(lpszSection);
    FUZZ_CHECK(lpList != NULL);
    free(lpList);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* lpData, size_t nData)
{
    CFuzzFields fields(lpData, nData);
    const char* lpszSection = fields.Text(1);
    const char* lpszKey = fields.Text(2);
    const char* lpszValue = fields.Text(3);

    CProfileFile file;
    FUZZ_CHECK(file.Assign(fields.Text(0), fields.Size(0)));
    FUZZ_CHECK(file.Size() == fields.Size(0));
    CheckGet(file, lpszSection, lpszKey);
    CheckGet(file, "GENERAL", "Language");

    if (file.SetString(lpszSection, lpszKey, lpszValue) && IsPlain(lpszSection) && IsPlain(lpszKey) &&
        IsPlain(lpszValue)) {
        char out[300];
        file.GetString(lpszSection, lpszKey, "", out, sizeof(out));
        FUZZ_CHECK(strlen(lpszValue) >= sizeof(out) - 1 || strcmp(out, lpszValue) == 0);
    }
    CheckGet(file, lpszSection, lpszKey);

    // The section's new lines: "key=value" a line, the list of SetSection.
    std::string list;
    std::vector<std::string> lines;
    bool bPlain = true;
    const char* p = fields.Text(4);
    while (*p != '\0') {
        const char* e = strchr(p, '\n');
        std::string line = e != NULL ? std::string(p, e) : std::string(p);
        const size_t nEqual = line.find('=');
        bPlain = bPlain && nEqual != std::string::npos && IsPlain(line.substr(0, nEqual).c_str()) &&
                 IsPlain(line.substr(nEqual + 1).c_str());
        lines.push_back(line);
        list += line;
        list += '\0';
        p = e != NULL ? e + 1 : p + strlen(p);
    }
    list += '\0';
    if (file.SetSection(lpszSection, list.data()) && IsPlain(lpszSection) && bPlain) {
        char* lpRead = file.GetSection(lpszSection);
        FUZZ_CHECK(lpRead != NULL);
        const char* q = lpRead;
        for (const std::string& line : lines) {
            FUZZ_CHECK(line == q);
            q += strlen(q) + 1;
        }
        FUZZ_CHECK(*q == '\0');
        free(lpRead);
    }
    CheckGet(file, lpszSection, lpszKey);
    return 0;
}
