// The bytes of a settings file in any form: the form is decided, and a file of a form that is
// read gives back exactly its bytes when its text is written in that form again.
// Fields: none; the input is the file.
#include "settings/IniEncoding.h"

#include <string.h>

#include <vector>

#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* lpData, size_t nData)
{
    const char* lpBytes = reinterpret_cast<const char*>(lpData);
    size_t nText = 0;
    const int nForm = DecodeIniBytes(lpBytes, nData, NULL, 0, &nText);
    FUZZ_CHECK(nForm >= INI_FORM_PLAIN && nForm <= INI_FORM_OTHER);
    if (nForm == INI_FORM_OTHER) {
        FUZZ_CHECK(nText == 0);
        return 0;
    }
    std::vector<char> text(nText + 1);
    size_t nAgain = 0;
    FUZZ_CHECK(DecodeIniBytes(lpBytes, nData, text.data(), text.size(), &nAgain) == nForm);
    FUZZ_CHECK(nAgain == nText);
    const size_t nBytes = EncodeIniText(nForm, text.data(), nText, NULL, 0);
    FUZZ_CHECK(nBytes == nData);
    std::vector<char> bytes(nBytes + 1);
    FUZZ_CHECK(EncodeIniText(nForm, text.data(), nText, bytes.data(), bytes.size()) == nBytes);
    FUZZ_CHECK(nBytes == 0 || memcmp(bytes.data(), lpBytes, nBytes) == 0);
    return 0;
}
