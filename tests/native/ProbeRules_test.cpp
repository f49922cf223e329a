// The version probe's argument, its data file and the version comparison.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "app/ProbeRules.h"

TEST(ProbeArgument, FieldsInTheirOrder)
{
    char sz[PROBE_TEXT_SIZE + 64];
    ASSERT_TRUE(FormatProbeArgument("https://k.example.org/kstrver.dat", "1.2", 1, 0, 1, sz, sizeof(sz)));
    EXPECT_STREQ("\"Kestrel|https://k.example.org/kstrver.dat|1.2|1|0|1|\"", sz);
    ASSERT_TRUE(FormatProbeArgument("http://a/kstrver.dat", "1.2", 0, 1, 0, sz, sizeof(sz)));
    EXPECT_STREQ("\"Kestrel|http://a/kstrver.dat|1.2|0|1|0|\"", sz);

    ProbeRequest r;
    ASSERT_TRUE(ParseProbeArgument(sz, &r));
    EXPECT_STREQ("http://a/kstrver.dat", r.szAddress);
    EXPECT_STREQ("1.2", r.szVersion);
    EXPECT_FALSE(r.bProxy);
    EXPECT_TRUE(r.bManual);
    EXPECT_FALSE(r.bJapanese);
}

TEST(ProbeArgument, RefusesWhatWouldBreakTheFormat)
{
    char sz[64];
    EXPECT_FALSE(FormatProbeArgument("http://a/x|y", "1.2", 0, 0, 0, sz, sizeof(sz)));
    EXPECT_FALSE(FormatProbeArgument("http://a/\"", "1.2", 0, 0, 0, sz, sizeof(sz)));
    EXPECT_FALSE(FormatProbeArgument("http://a/kstrver.dat", "1.2", 0, 0, 0, sz, 20));
    EXPECT_STREQ("", sz);
}

TEST(ProbeArgument, Parsing)
{
    struct Case { const char* text; bool ok; };
    const Case cases[] = {
        {"Kestrel|http://h/kstrver.dat|1.2|0|0|0|", true},
        {"  \"Kestrel|HTTPS://h:8080/k.dat|1.2.3|1|1|1|\"  ", true},
        {"", false},
        {"\"\"", false},
        {"Kestrel|http://h/k|1.2|0|0|", false},        // five fields
        {"Kestrel|http://h/k|1.2|0|0|0", false},       // last field not closed
        {"Kestrel|http://h/k|1.2|0|0|0|x", false},     // text after the last field
        {"Kestrel|http://h/k|1.2|0|0|0|0|", false},    // seven fields
        {"Other|http://h/k|1.2|0|0|0|", false},
        {"kestrel|http://h/k|1.2|0|0|0|", false},
        {"Kestrel|ftp://h/k|1.2|0|0|0|", false},
        {"Kestrel|file:///C:/k|1.2|0|0|0|", false},
        {"Kestrel||1.2|0|0|0|", false},
        {"Kestrel|http://h/k|1.x|0|0|0|", false},
        {"Kestrel|http://h/k||0|0|0|", false},
        {"Kestrel|http://h/k|1.2|2|0|0|", false},
        {"Kestrel|http://h/k|1.2|0|01|0|", false},
        {"Kestrel|http://h/k|1.2|0|0||", false},
        {"\"Kestrel|http://h/k|1.2|0|0|0|", false},    // one quote only
    };
    for (const Case& c : cases) {
        ProbeRequest r;
        EXPECT_EQ(c.ok, ParseProbeArgument(c.text, &r)) << c.text;
    }
    std::string longAddress = "Kestrel|http://h/" + std::string(600, 'a') + "|1.2|0|0|0|";
    ProbeRequest r;
    EXPECT_FALSE(ParseProbeArgument(longAddress.c_str(), &r));
}

TEST(ProbeVersion, Text)
{
    const char* good[] = {"1", "1.2", "10.0.3", "123456789.0"};
    const char* bad[] = {"", ".", "1.", ".1", "1..2", "1.2a", " 1.2", "-1", "1234567890", "1,2"};
    for (const char* v : good)
        EXPECT_TRUE(IsVersionText(v)) << v;
    for (const char* v : bad)
        EXPECT_FALSE(IsVersionText(v)) << v;
}

TEST(ProbeVersion, DottedComparison)
{
    struct Case { const char* a; const char* b; int sign; };
    const Case cases[] = {
        {"1.2", "1.2", 0},   {"1.2", "1.2.0", 0}, {"1.3", "1.2", 1},    {"1.2.1", "1.2", 1},
        {"1.10", "1.9", 1},  {"2", "1.99", 1},    {"1.02", "1.2", 0},   {"0.9", "1.2", -1},
        {"1.2", "1.2.0.1", -1}, {"999999999.1", "999999999", 1},
    };
    for (const Case& c : cases) {
        int r = CompareVersions(c.a, c.b);
        EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << c.a << " vs " << c.b;
        int back = CompareVersions(c.b, c.a);
        EXPECT_EQ(-c.sign, (back > 0) - (back < 0)) << c.b << " vs " << c.a;
    }
}

TEST(ProbeData, Lines)
{
    struct Case { const char* bytes; bool ok; const char* latest; const char* page; };
    const Case cases[] = {
        {"1.3\nhttps://k.example.org/download.html\n", true, "1.3", "https://k.example.org/download.html"},
        {"\xEF\xBB\xBF" " 1.3 \r\nhttp://k/d\r\n# later lines are ignored\n", true, "1.3", "http://k/d"},
        {"1.3", true, "1.3", ""},
        {"1.3\n\n", true, "1.3", ""},
        {"1.3\nfile:///C:/WINDOWS/notepad.exe\n", true, "1.3", ""},
        {"1.3\nC:\\setup.exe\n", true, "1.3", ""},
        {"1.3\nhttp://k/a b\n", true, "1.3", ""},
        {"1.3\njavascript:alert(1)\n", true, "1.3", ""},
        {"", false, "", ""},
        {"\n1.3\n", false, "", ""},
        {"<html>Not found</html>\n", false, "", ""},
        {"version=1.3\n", false, "", ""},
    };
    for (const Case& c : cases) {
        ProbeData d;
        EXPECT_EQ(c.ok, ParseProbeData(c.bytes, strlen(c.bytes), &d)) << c.bytes;
        EXPECT_STREQ(c.latest, d.szLatest) << c.bytes;
        EXPECT_STREQ(c.page, d.szPage) << c.bytes;
    }
}

TEST(ProbeData, RefusesBinaryAndOversizedFiles)
{
    ProbeData d;
    const char withNul[] = "1.3\0\nhttp://k/d\n";
    EXPECT_FALSE(ParseProbeData(withNul, sizeof(withNul) - 1, &d));
    std::string big = "1.3\nhttp://k/d\n" + std::string(PROBE_DATA_MAX, '#');
    EXPECT_FALSE(ParseProbeData(big.data(), big.size(), &d));
}

TEST(ProbeAddress, OnlyWebPages)
{
    const char* good[] = {"http://k", "https://k.example.org/x?y=1", "HTTP://K/"};
    const char* bad[] = {"", "http://", "https:///x", "ftp://k/", "file:///C:/x", "mailto:k@example.org",
                         "\\\\server\\share\\x.exe", "http://k/\"x", "http://k/\tx", "http://k/\x7F"};
    for (const char* a : good)
        EXPECT_TRUE(IsWebAddress(a)) << a;
    for (const char* a : bad)
        EXPECT_FALSE(IsWebAddress(a)) << a;
}

TEST(ProbeVerdict, WhatIsToldAndTheExitCode)
{
    struct Case { bool manual; bool fetched; const char* bytes; ProbeVerdict verdict; int exit; const char* page; };
    const Case cases[] = {
        {false, true, "1.3\nhttp://k/d\n", PROBE_NEWER, PROBE_EXIT_OK, "http://k/d"},
        {true, true, "1.2.1\nftp://k/d\n", PROBE_NEWER, PROBE_EXIT_OK, ""},
        {false, true, "1.2\nhttp://k/d\n", PROBE_SILENT, PROBE_EXIT_OK, "http://k/d"},
        {true, true, "1.2.0\n", PROBE_UP_TO_DATE, PROBE_EXIT_OK, ""},
        {true, true, "1.1\n", PROBE_UP_TO_DATE, PROBE_EXIT_OK, ""},
        {false, true, "1.1\n", PROBE_SILENT, PROBE_EXIT_OK, ""},
        {true, false, "1.3\n", PROBE_FAILED, PROBE_EXIT_FETCH_FAILED, ""},
        {false, false, "1.3\n", PROBE_SILENT, PROBE_EXIT_FETCH_FAILED, ""},
        {true, true, "<html></html>", PROBE_SILENT, PROBE_EXIT_BAD_DATA, ""},
    };
    for (const Case& c : cases) {
        ProbeRequest r;
        ASSERT_TRUE(ParseProbeArgument(c.manual ? "Kestrel|http://h/k|1.2|0|1|0|" : "Kestrel|http://h/k|1.2|0|0|0|", &r));
        ProbeData d;
        int exitCode = -1;
        EXPECT_EQ(c.verdict, DecideProbe(r, c.fetched, c.bytes, strlen(c.bytes), &d, &exitCode)) << c.bytes;
        EXPECT_EQ(c.exit, exitCode) << c.bytes;
        EXPECT_STREQ(c.page, d.szPage) << c.bytes;
    }
}
