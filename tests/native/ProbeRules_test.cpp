// The version probe's argument, its data file and the version comparison.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "misc/ProbeRules.h"

TEST(ProbeArgument, FieldsInTheirOrder)
{
    char sz[PROBE_TEXT_SIZE + 64];
    ASSERT_TRUE(FormatProbeArgument("https://k.example.org/kstrver.dat", "1.2", 1, 0, 1, sz, sizeof(sz)));
    EXPECT_STREQ("\"Kestrel|https://k.example.org/kstrver.dat|1.2|1|0|1|\"", sz);
    // Neighbouring flags differ in both calls, 1,0,1 and then 0,1,0, so swapping two neighbours
    // would change the text. This call also overwrites sz, so the parse below works on the second
    // string.
    ASSERT_TRUE(FormatProbeArgument("http://a/kstrver.dat", "1.2", 0, 1, 0, sz, sizeof(sz)));
    EXPECT_STREQ("\"Kestrel|http://a/kstrver.dat|1.2|0|1|0|\"", sz);

    ProbeRequest r;
    // The text goes in with its outer quotes, just as it was formatted. The flags 0, 1, 0 land in
    // bProxy, bManual and bJapanese in that order.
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
    // A '|' in the address would add a field and a quote would end the argument early. The
    // formatter refuses both instead of escaping them, because the parser knows no escapes to
    // undo.
    EXPECT_FALSE(FormatProbeArgument("http://a/x|y", "1.2", 0, 0, 0, sz, sizeof(sz)));
    EXPECT_FALSE(FormatProbeArgument("http://a/\"", "1.2", 0, 0, 0, sz, sizeof(sz)));
    // The full text is 41 characters plus its NUL. It would fit the 64 bytes of sz but not the
    // stated 20, and a refused call leaves an empty string rather than a cut-off argument.
    EXPECT_FALSE(FormatProbeArgument("http://a/kstrver.dat", "1.2", 0, 0, 0, sz, 20));
    EXPECT_STREQ("", sz);
}

TEST(ProbeArgument, Parsing)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    // Six fields, each closed by its own '|', are the only accepted shape. Outer blanks and a
    // matched pair of quotes are taken off first. The leading name is compared with its letter
    // case and the address scheme without it. A flag must be exactly one character, 0 or 1, so
    // "01", "2" and an empty flag all fail.
    const Case cases[] = {
        {"Kestrel|http://h/kstrver.dat|1.2|0|0|0|", true},
        {"  \"Kestrel|HTTPS://h:8080/k.dat|1.2.3|1|1|1|\"  ", true},
        {"", false},
        {"\"\"", false},
        {"Kestrel|http://h/k|1.2|0|0|", false},     // five fields
        {"Kestrel|http://h/k|1.2|0|0|0", false},    // last field not closed
        {"Kestrel|http://h/k|1.2|0|0|0|x", false},  // text after the last field
        {"Kestrel|http://h/k|1.2|0|0|0|0|", false}, // seven fields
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
        {"\"Kestrel|http://h/k|1.2|0|0|0|", false}, // one quote only
    };
    for (const Case& c : cases) {
        ProbeRequest r;
        EXPECT_EQ(c.ok, ParseProbeArgument(c.text, &r)) << c.text;
    }
    std::string longAddress = "Kestrel|http://h/" + std::string(PROBE_ADDRESS_MAX, 'a') + "|1.2|0|0|0|";
    ProbeRequest r;
    EXPECT_FALSE(ParseProbeArgument(longAddress.c_str(), &r));
}

TEST(ProbeVersion, Text)
{
    // A part holds one to nine digits: 123456789 passes and 1234567890 does not. Nine digits fit a
    // 32-bit integer whatever they are, ten may not.
    const char* good[] = {"1", "1.2", "10.0.3", "123456789.0"};
    // Each dot needs digits on both sides, and neither blanks nor signs are skipped. Text that
    // comes with blanks around it has to be trimmed before this check.
    const char* bad[] = {"", ".", "1.", ".1", "1..2", "1.2a", " 1.2", "-1", "1234567890", "1,2"};
    for (const char* v : good)
        EXPECT_TRUE(IsVersionText(v)) << v;
    for (const char* v : bad)
        EXPECT_FALSE(IsVersionText(v)) << v;
}

TEST(ProbeVersion, DottedComparison)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    // Parts are compared as numbers from the left, and a missing part counts as zero. So 1.10 is
    // above 1.9, and 1.2 equals 1.2.0 but is below 1.2.0.1. In "1.2-rc1.5" the dots give 1,
    // "2-rc1" read as 2, and 5, which beats the 4 of 1.2.4. Numbers too long to hold compare as
    // equal to each other but still above 1, so they do not wrap around.
    const Case cases[] = {
        {"1.2", "1.2", 0},
        {"1.2", "1.2.0", 0},
        {"1.3", "1.2", 1},
        {"1.2.1", "1.2", 1},
        {"1.10", "1.9", 1},
        {"2", "1.99", 1},
        {"1.02", "1.2", 0},
        {"0.9", "1.2", -1},
        {"1.2", "1.2.0.1", -1},
        {"999999999.1", "999999999", 1},
        // No version text: an answer all the same, by the leading digits of each part.
        {"1.2a", "1.2", 0},
        {"1.2a", "1.3", -1},
        {"1.2-rc1.5", "1.2.4", 1},
        {"x", "0", 0},
        {"", "", 0},
        {"1..2", "1.0.2", 0},
        {"..", "", 0},
        {"99999999999999999999999", "1", 1},
        {"99999999999999999999999", "99999999999999999999998", 0},
    };
    for (const Case& c : cases) {
        int r = CompareVersions(c.a, c.b);
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before the
        // comparison. CompareVersions may return any magnitude.
        EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << c.a << " vs " << c.b;
        // Swapping the arguments must turn the sign round. This catches an order that depends on
        // which side is shorter or malformed.
        int back = CompareVersions(c.b, c.a);
        EXPECT_EQ(-c.sign, (back > 0) - (back < 0)) << c.b << " vs " << c.a;
    }
}

TEST(ProbeData, Lines)
{
    struct Case
    {
        const char* bytes;
        bool ok;
        const char* latest;
        const char* page;
    };
    // The first line has to be a version, and without one the whole file is refused. The second
    // line is optional: if it is missing or is no web address, the file still counts and only the
    // page stays empty. A byte order mark, blanks around the version and a carriage return are
    // dropped. An empty first line is not skipped, so "\n1.3\n" fails.
    const Case cases[] = {
        {"1.3\nhttps://k.example.org/download.html\n", true, "1.3", "https://k.example.org/download.html"},
        {"\xEF\xBB\xBF"
         " 1.3 \r\nhttp://k/d\r\n# later lines are ignored\n",
         true, "1.3", "http://k/d"},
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
        // d is not initialised here, so ParseProbeData has to set both strings even when it
        // refuses the file. Callers can then read them without looking at the result first.
        EXPECT_STREQ(c.latest, d.szLatest) << c.bytes;
        EXPECT_STREQ(c.page, d.szPage) << c.bytes;
    }
}

TEST(ProbeData, RefusesBinaryAndOversizedFiles)
{
    ProbeData d;
    const char withNul[] = "1.3\0\nhttp://k/d\n";
    // Subtracting 1 takes off only the NUL the compiler adds, and the one inside the text stays in
    // the length. Measured with strlen the input would be just "1.3", which is a valid file.
    EXPECT_FALSE(ParseProbeData(withNul, sizeof(withNul) - 1, &d));
    // Both lines at the start are valid, so only the size, 15 bytes over PROBE_DATA_MAX, can cause
    // the refusal.
    std::string big = "1.3\nhttp://k/d\n" + std::string(PROBE_DATA_MAX, '#');
    EXPECT_FALSE(ParseProbeData(big.data(), big.size(), &d));
}

TEST(ProbeAddress, OnlyWebPages)
{
    // The backslashes in the sixth address are written as %5C. A percent sign with two hex digits
    // is accepted as it stands, whereas a raw backslash is refused below.
    const char* good[] = {"http://k",
                          "https://k.example.org/x?y=1",
                          "HTTP://K/",
                          "http://127.0.0.1:8080/d.html",
                          "https://a-b.example.org:443/d?x=1&y=%2F#top",
                          "http://k/..%5C..%5Cwindows%5Cnotepad.exe",
                          "http://k/~a/(b)/[c]/d;e,f*g+h!i$j@k:l=m"};
    // A trailing comment names the group that ends on its line. Further down come the host and
    // port rules: no empty label, so no dot at either end and no two in a row, no user name, no
    // brackets, no underscore and no escape in the host. A port that is announced by a colon must
    // be a number from 1 to 65535.
    const char* bad[] = {
        "",
        "http://",
        "https:///x",
        "ftp://k/",
        "file:///C:/x",
        "mailto:k@example.org",
        "javascript:alert(1)",
        "\\\\server\\share\\x.exe",
        "C:\\setup.exe",
        "http:k/x",
        "http:/k/x",
        " http://k/",
        "http://..\\..\\windows\\notepad.exe", // started Notepad through the shell
        "http://k\\x",
        "http://k/a\\b", // backslash
        "http://k/a b",
        "http://k/a\tb", // blank
        "http://k/\"x",
        "http://k/'x", // quotes
        "http://k/\x01",
        "http://k/\x7F",
        "http://k/\r\n",
        "http://k/\xC3\xA9", // control, non-ASCII
        "http://k/a|b",
        "http://k/<x>",
        "http://k/a^b",
        "http://k/a`b",
        "http://k/{x}",
        "http://k/%",
        "http://k/%5",
        "http://k/%G0", // broken escapes
        "http://:8080/x",
        "http://../x",
        "http://./x",
        "http://.k/",
        "http://k./",
        "http://a..b/",
        "http://k:/x",
        "http://k:0/",
        "http://k:65536/",
        "http://k:123456/",
        "http://k:8o/",
        "http://k:80:81/",
        "http://user@k/",
        "http://user:pass@k/",
        "http://[::1]/",
        "http://k_x/",
        "http://k%2E/",
    };
    for (const char* a : good)
        EXPECT_TRUE(IsWebAddress(a)) << a;
    for (const char* a : bad)
        EXPECT_FALSE(IsWebAddress(a)) << a;

    std::string edge = "http://k/" + std::string(PROBE_ADDRESS_MAX - 9, 'a');
    EXPECT_TRUE(IsWebAddress(edge.c_str())) << "exactly the longest address";
    EXPECT_FALSE(IsWebAddress((edge + "a").c_str())) << "one character more";
    // The host has a limit of its own, apart from that of the whole address. A name of
    // PROBE_HOST_SIZE characters would leave no room for the NUL in a buffer of that size.
    std::string host = "http://" + std::string(PROBE_HOST_SIZE, 'h') + "/";
    EXPECT_FALSE(IsWebAddress(host.c_str())) << "a host name longer than any";
}

TEST(ProbeAddress, PartsOfTheRequest)
{
    struct Case
    {
        const char* address;
        bool https;
        const char* host;
        unsigned port;
        const char* object;
    };
    const Case cases[] = {
        {"http://k", false, "k", 80, "/"},
        {"HTTPS://K.example.org", true, "K.example.org", 443, "/"},
        {"http://127.0.0.1:8080/kstrver.dat", false, "127.0.0.1", 8080, "/kstrver.dat"},
        {"https://k:8443/a/b?x=1#top", true, "k", 8443, "/a/b?x=1"},
        {"http://k?x=1", false, "k", 80, "/?x=1"},
        {"http://k#top", false, "k", 80, "/"},
    };
    for (const Case& c : cases) {
        ProbeAddress a;
        // A failed split ends the test here, since the fields compared below would have no defined
        // content.
        ASSERT_TRUE(SplitWebAddress(c.address, &a)) << c.address;
        EXPECT_EQ(c.https, a.bHttps) << c.address;
        EXPECT_STREQ(c.host, a.szHost) << c.address;
        EXPECT_EQ(c.port, a.nPort) << c.address;
        EXPECT_STREQ(c.object, a.szObject) << c.address;
    }
}

TEST(ProbeData, HostileDownloadLinesAreNoOffer)
{
    // The literal with \x01 is split in two because a hex escape takes every hex digit that
    // follows. Joined with the b it would be the single character 0x1B.
    const char* lines[] = {"http://..\\..\\windows\\notepad.exe",
                           "http://k/a\\b",
                           "http://k/a b",
                           "http://k/a\"b",
                           "http://k/a\x01"
                           "b",
                           "http:///download.html",
                           "ftp://k/d",
                           "file:///C:/windows/notepad.exe"};
    for (const char* line : lines) {
        std::string file = std::string("1.3\n") + line + "\n";
        ProbeData d;
        // The version line is sound, so the file is accepted and the version still counts. Only
        // the page is withheld.
        ASSERT_TRUE(ParseProbeData(file.data(), file.size(), &d)) << line;
        EXPECT_STREQ("", d.szPage) << line;
    }
    std::string page = "http://k/" + std::string(PROBE_ADDRESS_MAX - 9, 'a');
    // The first round has a page of exactly PROBE_ADDRESS_MAX characters, which is kept. The
    // second is one longer and must give an empty page, not one cut to fit, which would lead
    // somewhere else.
    for (size_t extra = 0; extra <= 1; extra++) {
        std::string line = page + std::string(extra, 'a');
        std::string file = "1.3\n" + line + "\n";
        ProbeData d;
        ASSERT_TRUE(ParseProbeData(file.data(), file.size(), &d));
        EXPECT_STREQ(extra == 0 ? line.c_str() : "", d.szPage) << line.size() << " characters";
    }
}

TEST(ProbeRedirect, WhereALocationLeads)
{
    struct Case
    {
        const char* base;
        const char* location;
        const char* next;
    };
    // A location with a scheme replaces everything, "//" keeps only the scheme of the base, and
    // "/" keeps host and port. Any other path replaces what follows the last slash of the base
    // path, once query and fragment are off. "../" is passed on unfolded. The joined address must
    // itself be a web address, so "//" fails for want of a host, and an ftp base fails whatever
    // the location.
    const Case cases[] = {
        {"http://k/a/b.dat", "https://m.example.org/c.dat", "https://m.example.org/c.dat"},
        {"https://k/a/b.dat", "//m:8080/c", "https://m:8080/c"},
        {"http://k:81/a/b.dat?x#y", "/c/d", "http://k:81/c/d"},
        {"http://k/a/b.dat?x#y", "c.dat", "http://k/a/c.dat"},
        {"http://k/a/", "c", "http://k/a/c"},
        {"http://k/a/b", "../c", "http://k/a/../c"},
        {"http://k", "c", "http://k/c"},
        {"http://k?x", "c", "http://k/c"},
        {"http://k/a?x#y", "?z", "http://k/a?z"},
        {"http://k/a?x#y", "#z", "http://k/a?x#z"},
        // Nowhere but to web addresses.
        {"http://k/a", "", ""},
        {"http://k/a", "file:///C:/windows/notepad.exe", ""},
        {"http://k/a", "ftp://k/kstrver.dat", ""},
        {"http://k/a", "http://..\\..\\windows\\notepad.exe", ""},
        {"http://k/a", "\\\\server\\share\\x", ""},
        {"http://k/a", "c d", ""},
        {"http://k/a", "//", ""},
        {"ftp://k/a", "/c", ""},
    };
    for (const Case& c : cases) {
        char sz[PROBE_TEXT_SIZE];
        // The call succeeds exactly when the table names a next address. On failure the buffer has
        // to hold an empty string, so the old address cannot be fetched again by mistake.
        EXPECT_EQ(c.next[0] != '\0', ResolveRedirect(c.base, c.location, sz, sizeof(sz)))
            << c.base << " + " << c.location;
        EXPECT_STREQ(c.next, sz) << c.base << " + " << c.location;
    }
    char sz[PROBE_TEXT_SIZE];
    std::string far = "/" + std::string(PROBE_ADDRESS_MAX, 'a');
    EXPECT_FALSE(ResolveRedirect("http://k/", far.c_str(), sz, sizeof(sz))) << "longer than any address";
    EXPECT_FALSE(ResolveRedirect("http://k/", "/c", sz, 10)) << "does not fit";
    EXPECT_STREQ("", sz);
}

TEST(ProbeRedirect, FiveAtMost)
{
    struct Case
    {
        unsigned long status;
        int redirects;
        ProbeHop hop;
    };
    // The count is of redirects already followed. With 4 behind it a 302 is followed as the fifth,
    // and with 5 the probe gives up. A 200 is taken at any count. 300 and 304 fail although they
    // are in the 3xx range, and 204 fails because it brings no body.
    const Case cases[] = {
        {200, 0, PROBE_HOP_BODY},     {200, PROBE_REDIRECT_MAX, PROBE_HOP_BODY},
        {301, 0, PROBE_HOP_REDIRECT}, {302, 4, PROBE_HOP_REDIRECT},
        {303, 1, PROBE_HOP_REDIRECT}, {307, 2, PROBE_HOP_REDIRECT},
        {308, 3, PROBE_HOP_REDIRECT}, {302, 5, PROBE_HOP_GAVE_UP},
        {301, 6, PROBE_HOP_GAVE_UP},  {304, 0, PROBE_HOP_FAILED},
        {300, 0, PROBE_HOP_FAILED},   {204, 0, PROBE_HOP_FAILED},
        {404, 0, PROBE_HOP_FAILED},   {500, 0, PROBE_HOP_FAILED},
    };
    // The counts 4, 5 and 6 in the table are written for this limit. If it changes, this line
    // points to the rows that have to change too.
    EXPECT_EQ(5, PROBE_REDIRECT_MAX);
    for (const Case& c : cases)
        EXPECT_EQ(c.hop, DecideHop(c.status, c.redirects)) << c.status << " after " << c.redirects;
}

TEST(ProbeVerdict, WhatIsToldAndTheExitCode)
{
    const ProbeFetch ok = PROBE_FETCH_OK, failed = PROBE_FETCH_FAILED, gaveUp = PROBE_FETCH_GAVE_UP;
    struct Case
    {
        bool manual;
        ProbeFetch fetch;
        const char* bytes;
        ProbeVerdict verdict;
        int exit;
        const char* page;
    };
    // The request names version 1.2 throughout. The fetch result comes first: unless it is ok the
    // bytes are ignored, so "1.3" yields neither an offer nor a page. An automatic probe speaks up
    // only for a newer version, but the exit code still reports its failures. Unusable data stays
    // silent even in a manual probe and shows only in the exit code. The page is filled in even
    // when nothing newer is found.
    const Case cases[] = {
        {false, ok, "1.3\nhttp://k/d\n", PROBE_NEWER, PROBE_EXIT_OK, "http://k/d"},
        {true, ok, "1.2.1\nftp://k/d\n", PROBE_NEWER, PROBE_EXIT_OK, ""},
        {false, ok, "1.2\nhttp://k/d\n", PROBE_SILENT, PROBE_EXIT_OK, "http://k/d"},
        {true, ok, "1.2.0\n", PROBE_UP_TO_DATE, PROBE_EXIT_OK, ""},
        {true, ok, "1.1\n", PROBE_UP_TO_DATE, PROBE_EXIT_OK, ""},
        {false, ok, "1.1\n", PROBE_SILENT, PROBE_EXIT_OK, ""},
        {true, failed, "1.3\n", PROBE_FAILED, PROBE_EXIT_FETCH_FAILED, ""},
        {false, failed, "1.3\n", PROBE_SILENT, PROBE_EXIT_FETCH_FAILED, ""},
        {true, gaveUp, "1.3\n", PROBE_FAILED, PROBE_EXIT_GAVE_UP, ""},
        {false, gaveUp, "1.3\n", PROBE_SILENT, PROBE_EXIT_GAVE_UP, ""},
        {true, ok, "<html></html>", PROBE_SILENT, PROBE_EXIT_BAD_DATA, ""},
    };
    for (const Case& c : cases) {
        ProbeRequest r;
        // The two texts differ only in the second of the three flags, the one that ends up in
        // bManual.
        ASSERT_TRUE(
            ParseProbeArgument(c.manual ? "Kestrel|http://h/k|1.2|0|1|0|" : "Kestrel|http://h/k|1.2|0|0|0|", &r));
        ProbeData d;
        // Starting from -1 means the expected code has to come from DecideProbe, on the silent
        // paths as well.
        int exitCode = -1;
        EXPECT_EQ(c.verdict, DecideProbe(r, c.fetch, c.bytes, strlen(c.bytes), &d, &exitCode)) << c.bytes;
        EXPECT_EQ(c.exit, exitCode) << c.bytes;
        EXPECT_STREQ(c.page, d.szPage) << c.bytes;
    }
}
