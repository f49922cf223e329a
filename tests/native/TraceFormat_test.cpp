/*
 * Checks the texts of the trace log: single records, messages built from a format, the header
 * lines, the size limit with its notices, and the names used for backup copies. A message is
 * formatted first and then placed behind the record's prefix, and each of the two steps can cut
 * the text to its buffer. The flag passed after the buffer size selects code page 932, where a cut
 * must not split a double-byte character. Cp932ToUtf8 lets the tests check such bytes through
 * iconv.
 */
#include "misc/TraceFormat.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <string>

namespace {

// A record prints only the time of day, so the fixed date never reaches the expected record texts.
STraceTime Time(int h, int m, int s, int ms)
{
    STraceTime t = {2024, 3, 7, h, m, s, ms};
    return t;
}

std::string Cp932ToUtf8(const char* lpszText)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1)
        return "<no CP932 converter>";
    // iconv takes a pointer to non-const input, hence the copy.
    std::string in(lpszText);
    char out[4096]; // a cut record of double-byte characters grows by half in UTF-8
    char* lpIn = &in[0];
    size_t nIn = in.size();
    char* lpOut = out;
    size_t nOut = sizeof(out);
    size_t r = iconv(cd, &lpIn, &nIn, &lpOut, &nOut);
    iconv_close(cd);
    // iconv also fails on an incomplete character at the end of its input, so a text cut in the
    // middle of a double-byte character ends up here.
    if (r == (size_t)-1)
        return "<not CP932>";
    // iconv has moved lpOut just past the last byte written, and nothing terminates the output, so
    // the pair of pointers gives the length.
    return std::string(out, lpOut);
}

} // namespace

TEST(TraceRecord, Format)
{
    struct Case
    {
        STraceTime time;
        int elapsed;
        int level;
        const char* text;
        const char* expected;
    };
    // The prefix takes 28 bytes: 2 for the line break, 13 for the time with its colon, 9 for the
    // elapsed value right-aligned in 8, and 4 for the level right-aligned in 3. A longer elapsed
    // value widens its column instead of losing digits, as 123456789 shows.
    const Case cases[] = {
        {Time(9, 5, 3, 7), 15, 3, "[OnInitApp] call", "\r\n09:05:03.007:      15:  3:[OnInitApp] call"},
        {Time(23, 59, 59, 999), 0, 0, "x", "\r\n23:59:59.999:       0:  0:x"},
        // The first record after construction counts from tick 0; a tick wrap shows negative.
        {Time(0, 0, 0, 0), 123456789, 1, "", "\r\n00:00:00.000:123456789:  1:"},
        {Time(12, 0, 0, 0), -5, 2, "w", "\r\n12:00:00.000:      -5:  2:w"},
        // The message is data: its percent signs stay as they are.
        {Time(1, 2, 3, 4), 1, 3, "100% done %s %d", "\r\n01:02:03.004:       1:  3:100% done %s %d"},
    };
    for (const Case& c : cases) {
        char out[TRACE_TEXT_SIZE];
        FormatTraceRecord(out, sizeof(out), false, c.time, c.elapsed, c.level, c.text);
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(TraceRecord, LongMessageIsCutAt1023)
{
    std::string msg(1000, 'a');
    char text[TRACE_TEXT_SIZE];
    // 1000 characters still fit here, so the cut checked below happens in the record: 28 + 1000 is
    // 1028, five more than 1023.
    ASSERT_TRUE(FormatTraceMessage(text, sizeof(text), false, "%s", msg.c_str()));
    char out[TRACE_TEXT_SIZE];
    FormatTraceRecord(out, sizeof(out), false, Time(1, 2, 3, 4), 5, 3, text);
    std::string record(out);
    ASSERT_EQ(1023u, record.size());
    EXPECT_EQ("\r\n01:02:03.004:       5:  3:aaa", record.substr(0, 31));
    EXPECT_EQ(std::string(1023 - 28, 'a'), record.substr(28));
}

TEST(TraceMessage, TooLongIsCutAndAFailureGivesTheErrorText)
{
    struct Case
    {
        size_t length;
        size_t written;
    };
    // 1023 is the longest message kept whole; 1024 already loses a character. A cut is no failure,
    // so the function still returns true.
    const Case cases[] = {{1000, 1000}, {1023, 1023}, {1024, 1023}, {1100, 1023}, {5000, 1023}};
    for (const Case& c : cases) {
        std::string msg(c.length, 'b');
        char out[TRACE_TEXT_SIZE];
        EXPECT_TRUE(FormatTraceMessage(out, sizeof(out), false, "%s", msg.c_str())) << c.length;
        EXPECT_EQ(msg.substr(0, c.written), std::string(out)) << c.length;
    }
    // A long window title after its routine's name: the name and the title's start survive.
    std::string title(1023, 't');
    char out[TRACE_TEXT_SIZE];
    EXPECT_TRUE(FormatTraceMessage(out, sizeof(out), false, "[CTaskbarMgr::GetTaskbarInfo] (%d) %s", 3, title.c_str()));
    // The text before the title is 34 characters long, which leaves 989 for the title.
    EXPECT_EQ("[CTaskbarMgr::GetTaskbarInfo] (3) " + title.substr(0, 1023 - 34), std::string(out));

    EXPECT_TRUE(FormatTraceMessage(out, sizeof(out), false, "[%s] n=%d %s", "Routine", 42, "100%"));
    // The percent sign comes from an argument and is not read as a format again.
    EXPECT_STREQ("[Routine] n=42 100%", out);
    // A wide text the C locale cannot convert makes the formatting itself fail.
    EXPECT_FALSE(FormatTraceMessage(out, sizeof(out), false, "[Routine] %ls", L"\u3042"));
    // The fixed error text replaces whatever was formatted, so the caller has something to log
    // even after false.
    EXPECT_STREQ(g_szTraceFormatError, out);
}

// On code page 932 a cut never leaves the first byte of a double-byte character at the end;
// 表 (0x95 0x5C) ends in a backslash and 亜 (0x88 0x9F) in a byte that can also begin one.
TEST(TraceMessage, CutOnCodePage932KeepsWholeCharacters)
{
    struct Case
    {
        size_t ascii;
        const char* tail;
        // Bytes that remain with the code page 932 flag set.
        size_t written;
    };
    // A plain cut leaves 1023 bytes. With 1022 letters before it, byte 1023 is the first half of a
    // character and goes too, giving 1022. With 1021 letters it is the second half and stays, even
    // when it is 0x9F, which could also begin a character.
    const Case cases[] = {
        {1021, "\x95\x5C", 1023}, // the character just fits
        {1022, "\x95\x5C", 1022}, // its first byte would be the last: dropped
        {1022, "\x88\x9F\x88\x9F", 1022}, {1021, "\x88\x9F\x88\x9F", 1023},
        {1022, "\xB1\xB2", 1023}, // half-width katakana are single bytes
    };
    for (const Case& c : cases) {
        std::string msg = std::string(c.ascii, 'a') + c.tail;
        char out[TRACE_TEXT_SIZE];
        EXPECT_TRUE(FormatTraceMessage(out, sizeof(out), true, "%s", msg.c_str())) << c.ascii;
        EXPECT_EQ(msg.substr(0, c.written), std::string(out)) << c.ascii << " " << c.tail;
        // Without code page 932 the bytes are single characters and the cut stays at 1023.
        EXPECT_TRUE(FormatTraceMessage(out, sizeof(out), false, "%s", msg.c_str()));
        EXPECT_EQ(std::min<size_t>(msg.size(), 1023), std::string(out).size());
    }

    // A Japanese window title of 600 characters (1200 bytes) in a record: cut at the last
    // whole character before 1023 bytes, in the message and again in the record.
    std::string title;
    for (int i = 0; i < 600; ++i)
        title += "\x95\x5C";
    char text[TRACE_TEXT_SIZE];
    ASSERT_TRUE(FormatTraceMessage(text, sizeof(text), true, "[R] %s", title.c_str()));
    // "[R] " takes 4 of the 1023 bytes. The other 1019 hold 509 whole characters, 1018 bytes, so
    // one byte stays free.
    EXPECT_EQ(1022u, std::string(text).size());
    char record[TRACE_TEXT_SIZE];
    FormatTraceRecord(record, sizeof(record), true, Time(1, 2, 3, 4), 5, 5, text);
    std::string r(record);
    ASSERT_EQ(1022u, r.size()); // 28 + "[R] " + 495 characters
    // 34 bytes are the prefix of 28, the 4 of "[R] " and the first character of the title.
    EXPECT_EQ("\r\n01:02:03.004:       5:  5:[R] \x95\x5C", r.substr(0, 34));
    EXPECT_NE("<not CP932>", Cp932ToUtf8(r.c_str()));
    // The uncut title goes straight into the record here: 28 + 5 leaves 990 bytes, exactly 495
    // characters.
    FormatTraceRecord(record, sizeof(record), true, Time(1, 2, 3, 4), 5, 5, ("[R]  " + title).c_str());
    EXPECT_EQ(1023u, std::string(record).size()); // one more byte before the title: it fits
}

TEST(TraceMessage, EndOnCharacter932)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // The last byte alone does not decide; bytes have to be paired from the start. In 88 9F 9F the
    // first two form a character and the last 9F stands alone, so it is dropped. A following 40
    // completes it and everything stays. 0xFC can begin a character, 0xFD cannot.
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\x95", ""},
        {"a\x95\x5C", "a\x95\x5C"},
        {"a\x95\x5C\x95", "a\x95\x5C"},
        {"\x88\x9F\x9F", "\x88\x9F"},
        {"\x88\x9F\x9F\x40", "\x88\x9F\x9F\x40"},
        {"\xFC", ""},
        {"\xFD", "\xFD"},
    };
    for (const Case& c : cases) {
        std::string text(c.in);
        // The text is shortened in place by an earlier NUL while the string keeps its old size, so
        // the result is read through c_str().
        EndTraceTextOnCharacter932(&text[0]);
        EXPECT_STREQ(c.out, text.c_str()) << c.in;
    }
}

TEST(TraceMessage, ErrorTextIsCodePage932)
{
    EXPECT_EQ("*** Program Error *** : トレース関数へ渡された書式が正しくありません。引数リストを確認してください.",
              Cp932ToUtf8(g_szTraceFormatError));
}

TEST(TraceHeader, Lines)
{
    STraceHeader h = {3,
                      {2024, 3, 7, 9, 5, 3, 7},
                      "C:\\Tools\\Kestrel_log.txt",
                      1048576,
                      2,
                      "Kestrel.exe",
                      "1.2.0.0",
                      "not found",
                      "Microsoft Windows XP Professional Service Pack 2 (Build 2600)",
                      523760};
    // Each entry is one call with its index. The backup line carries the blank line after it, and
    // the closing rule has no line break because every record begins with its own.
    const char* expected[TRACE_HEADER_LINES] = {
        "---------------------------------[ Trace Information ]----------------------------------\r\n",
        "   Level: 3\r\n",
        "    Date: 2024/03/07 09:05:03.007\r\n",
        "Filename: C:\\Tools\\Kestrel_log.txt\r\n",
        " Maxsize: 1048576 bytes\r\n",
        "  Backup: 2 file(s)\r\n\r\n",
        "  Module: Kestrel.exe  Ver.1.2.0.0\r\n",
        "          Kestrel.dll  Ver.not found\r\n",
        "\r\n",
        "      OS: Microsoft Windows XP Professional Service Pack 2 (Build 2600)\r\n",
        "     Mem: 523760 KB\r\n",
        "----------------------------------------------------------------------------------------",
    };
    for (int i = 0; i < TRACE_HEADER_LINES; ++i) {
        char out[TRACE_TEXT_SIZE];
        FormatTraceHeaderLine(out, sizeof(out), h, i);
        EXPECT_STREQ(expected[i], out) << i;
    }
    char out[TRACE_TEXT_SIZE];
    FormatTraceHeaderLine(out, sizeof(out), h, 11);
    EXPECT_EQ(88u, std::string(out).size());
    // A negative size setting is stored unsigned.
    h.ulMaxSize = 0xFFFFFFFFul;
    FormatTraceHeaderLine(out, sizeof(out), h, 4);
    EXPECT_STREQ(" Maxsize: 4294967295 bytes\r\n", out);
}

TEST(TraceLimit, UnsignedComparison)
{
    struct Case
    {
        long position;
        unsigned long max;
        bool over;
    };
    // Only a position beyond the maximum is over, so 1000 of 1000 still passes. Both values count
    // as unsigned: -1 becomes the largest number and exceeds 1000, while 0xFFFFFFFF is a huge
    // limit rather than a negative one.
    const Case cases[] = {
        {1000, 1000, false}, {1001, 1000, true},
        {0, 0, false},       {5000000, 0xFFFFFFFFul, false}, // a negative setting: no practical limit
        {-1, 1000, true},                                    // a failed position is never written at
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.over, TracePositionOverLimit(c.position, c.max)) << c.position << " " << c.max;
}

TEST(TraceLimit, NoticeAndBanner)
{
    char out[TRACE_TEXT_SIZE];
    FormatTraceLimitNotice(out, sizeof(out), 1000);
    // The size is padded with zeros to eight digits, and the cycle number in the banner below to
    // four, so 12 shows as 0012.
    EXPECT_STREQ("\r\n\r\n"
                 "            ***************************************************************\r\n"
                 "            ** File size reached specified maximum size (00001000 bytes) **\r\n"
                 "            ************************* END OF TRACE ***********************\r\n"
                 "\r\n\r\n\r\n\r\n\r\n\r\n",
                 out);
    FormatTraceCyclicBanner(out, sizeof(out), 12);
    EXPECT_STREQ("\r\n\r\n\r\n\r\n\r\n\r\n"
                 "            ============================================\r\n"
                 "            ============ CYCLIC START = 0012 ===========\r\n"
                 "            ============================================\r\n"
                 "\r\n\r\n\r\n\r\n\r\n",
                 out);
}

TEST(TraceBackup, StemCutAtLastDot)
{
    struct Case
    {
        const char* file;
        bool ok;
        const char* stem;
    };
    // The cut falls at the last dot, so an earlier dot in a folder name stays in the stem. Without
    // a dot there is no stem and the function returns false.
    const Case cases[] = {
        {"C:\\Tools\\Kestrel_log.txt", true, "C:\\Tools\\Kestrel_log"},
        {"C:\\v1.2\\Kestrel_log.txt", true, "C:\\v1.2\\Kestrel_log"},
        {"C:\\v1.2\\trace", true, "C:\\v1"},
        {"C:\\Tools\\trace", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        char stem[260] = "";
        EXPECT_EQ(c.ok, TraceBackupStem(c.file, stem, sizeof(stem))) << c.file;
        if (c.ok)
            EXPECT_STREQ(c.stem, stem) << c.file;
    }
}

TEST(TraceBackup, RotationOldestFirst)
{
    const char* file = "C:\\T\\k_log.txt";
    char stem[260];
    ASSERT_TRUE(TraceBackupStem(file, stem, sizeof(stem)));
    std::string plan;
    // The highest number has to come first: _2 moves on to _3 before _1 overwrites it. Counting
    // upwards would copy the current log into every backup. For n = 1 the source is the log
    // itself.
    for (int n = 3; n >= 1; --n) {
        char src[260], dst[260];
        ASSERT_TRUE(TraceBackupCopy(file, stem, n, src, sizeof(src), dst, sizeof(dst)));
        plan += std::string(src) + " > " + dst + "\n";
    }
    EXPECT_EQ("C:\\T\\k_log_2.log > C:\\T\\k_log_3.log\n"
              "C:\\T\\k_log_1.log > C:\\T\\k_log_2.log\n"
              "C:\\T\\k_log.txt > C:\\T\\k_log_1.log\n",
              plan);
}

TEST(TraceBackup, NameThatDoesNotFitIsNotCopied)
{
    // The stem is 253 characters. "_9.log" makes 259, which with the NUL fills the 260 bytes
    // exactly. "_10.log" needs 261, so the target fails although its source "_9.log" still fits.
    std::string file = std::string(253, 'x') + ".txt";
    char stem[260];
    ASSERT_TRUE(TraceBackupStem(file.c_str(), stem, sizeof(stem)));
    char src[260], dst[260];
    EXPECT_TRUE(TraceBackupCopy(file.c_str(), stem, 9, src, sizeof(src), dst, sizeof(dst)));   // 253 + 6 chars
    EXPECT_FALSE(TraceBackupCopy(file.c_str(), stem, 10, src, sizeof(src), dst, sizeof(dst))); // 253 + 7 + NUL
}
