#include "settings/IniEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Decode(const std::string& bytes, int* lpnForm)
{
    size_t nText = 0;
    *lpnForm = DecodeIniBytes(bytes.data(), bytes.size(), NULL, 0, &nText);
    std::string text(nText, '?');
    size_t nAgain = 0;
    EXPECT_EQ(*lpnForm, DecodeIniBytes(bytes.data(), bytes.size(), &text[0], text.size(), &nAgain));
    EXPECT_EQ(nText, nAgain);
    return text;
}

std::string Encode(int nForm, const std::string& text)
{
    std::string bytes(EncodeIniText(nForm, text.data(), text.size(), NULL, 0), '?');
    EXPECT_EQ(bytes.size(), EncodeIniText(nForm, text.data(), text.size(), &bytes[0], bytes.size()));
    return bytes;
}

// UTF-16 LE units of a text of ASCII and \uXXXX-free bytes: each byte its own unit.
std::string Utf16(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16Mark = "\xFF\xFE";

} // namespace

TEST(IniEncoding, TheFormOfTheBytesAndTheirText)
{
    const struct
    {
        std::string bytes;
        int nForm;
        std::string text;
    } cases[] = {
        {"", INI_FORM_PLAIN, ""},
        {"[TRACE]\r\nTraceLevel=3\r\n", INI_FORM_PLAIN, "[TRACE]\r\nTraceLevel=3\r\n"},
        // Code page 932 (a 0x5C trail byte) and the first two bytes of a mark: as they stand.
        {"[Mine]\r\nPath=C:\\\x95\x5c\\\r\n", INI_FORM_PLAIN, "[Mine]\r\nPath=C:\\\x95\x5c\\\r\n"},
        {"\xEF\xBB[GUI]", INI_FORM_PLAIN, "\xEF\xBB[GUI]"},
        // UTF-8: the mark goes, the rest as it stands, not even checked.
        {kUtf8Mark + "[GENERAL]\r\nLanguage=1\r\n", INI_FORM_UTF8, "[GENERAL]\r\nLanguage=1\r\n"},
        {kUtf8Mark, INI_FORM_UTF8, ""},
        {kUtf8Mark + "x=\xC3\xA9\xFF", INI_FORM_UTF8, "x=\xC3\xA9\xFF"},
        // UTF-16 LE: é (U+00E9), 表 (U+8868), U+1F600 as a pair, a lone surrogate, U+0000.
        {kUtf16Mark + Utf16("[GUI]\r\n"), INI_FORM_UTF16LE, "[GUI]\r\n"},
        {kUtf16Mark, INI_FORM_UTF16LE, ""},
        {kUtf16Mark + std::string("\xE9\x00\x68\x88\x3D\xD8\x00\xDE", 8), INI_FORM_UTF16LE,
         "\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80"},
        {kUtf16Mark + std::string("\x3D\xD8x\x00\x00\xDC\x00\x00", 8), INI_FORM_UTF16LE,
         std::string("\xED\xA0\xBDx\xED\xB0\x80\x00", 8)},
        // Forms no settings can be read from.
        {kUtf16Mark + "x", INI_FORM_OTHER, ""},
        {kUtf16Mark + std::string("\0\0[\0\0\0", 6), INI_FORM_OTHER, ""},
        {"\xFE\xFF" + std::string("\0[", 2), INI_FORM_OTHER, ""},
        {Utf16("[GUI]"), INI_FORM_OTHER, ""},
        {std::string("[GUI]\r\nSmoothDrag=0\0", 20), INI_FORM_OTHER, ""},
    };
    for (const auto& c : cases) {
        int nForm = -1;
        EXPECT_EQ(c.text, Decode(c.bytes, &nForm)) << c.bytes;
        EXPECT_EQ(c.nForm, nForm) << c.bytes;
        // Every file read is written back as it came.
        if (nForm != INI_FORM_OTHER) {
            EXPECT_EQ(c.bytes, Encode(nForm, c.text)) << c.bytes;
        }
    }
}

TEST(IniEncoding, ATextInEachForm)
{
    const std::string text = "[Mine]\r\nName=\xC3\xA9\xE8\xA1\xA8\r\n";
    EXPECT_EQ(text, Encode(INI_FORM_PLAIN, text));
    EXPECT_EQ(kUtf8Mark + text, Encode(INI_FORM_UTF8, text));
    EXPECT_EQ(kUtf16Mark + Utf16("[Mine]\r\nName=") + std::string("\xE9\x00\x68\x88", 4) + Utf16("\r\n"),
              Encode(INI_FORM_UTF16LE, text));
    EXPECT_EQ("", Encode(INI_FORM_OTHER, text));
    // Bytes that start no UTF-8 sequence (a trail byte, an overlong '/', a cut sequence, beyond
    // U+10FFFF) are U+FFFD each in UTF-16.
    EXPECT_EQ(kUtf16Mark + std::string("\xFD\xFF\xFD\xFF\xFD\xFF", 6) + Utf16("a") + std::string("\xFD\xFF", 2) +
                  std::string("\xFD\xFF\xFD\xFF\xFD\xFF\xFD\xFF", 8) + std::string("\xFD\xFF", 2),
              Encode(INI_FORM_UTF16LE, "\x80\xC0\xAF"
                                       "a\xF4\x90\x80\x80\xE8\xA1"));
    // Asked in a buffer too small: the start, and the whole size.
    char sz[4] = "";
    EXPECT_EQ(kUtf8Mark.size() + text.size(), EncodeIniText(INI_FORM_UTF8, text.data(), text.size(), sz, 4));
    EXPECT_EQ(kUtf8Mark + "[", std::string(sz, 4));
}
