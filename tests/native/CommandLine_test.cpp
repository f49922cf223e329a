#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

// The numbers of the switches travel between versions in the command record: these stay.
enum
{
    CMDLINE_SORT_PROGRAM = 1,
    CMDLINE_SORT_TITLE = 2,
    CMDLINE_UNDO = 3,
    CMDLINE_PLACE = 4
};
static_assert(CMDLINE_EXIT == 5, "Exit's number stays");

} // namespace

TEST(CommandLine, OneCommandFromTheLineAsTheSystemGivesIt)
{
    struct Case
    {
        const char* lpszLine;
        int nResult;
        int nCommand;
        // The refused argument without its quotes; empty for CMDLINE_OK and also for
        // CMDLINE_TWO_COMMANDS, where no single argument is at fault.
        const char* lpszBad;
    };
    const Case cases[] = {
        // The program's path first, as a shortcut or the shell writes it.
        {"\"C:\\Program Files\\Kestrel\\Kestrel.exe\" /sort:title", CMDLINE_OK, CMDLINE_SORT_TITLE, ""},
        {"\"C:\\Program Files\\Kestrel\\Kestrel.exe\"", CMDLINE_OK, CMDLINE_NONE, ""},
        {"C:\\Kestrel\\Kestrel.exe /sort:program", CMDLINE_OK, CMDLINE_SORT_PROGRAM, ""},
        {"Kestrel.exe", CMDLINE_OK, CMDLINE_NONE, ""},
        {"Kestrel.exe   ", CMDLINE_OK, CMDLINE_NONE, ""},
        {"", CMDLINE_OK, CMDLINE_NONE, ""},
        // A quoted path with a backslash before its closing quote, then a tab.
        {"\"C:\\Kestrel\\\"\t/undo", CMDLINE_OK, CMDLINE_UNDO, ""},
        // No program path: a starter that gives the switches alone.
        {"/place", CMDLINE_OK, CMDLINE_PLACE, ""},
        {"  -exit", CMDLINE_OK, CMDLINE_EXIT, ""},
        // Case, quotes, the other switch mark.
        {"k.exe /SORT:Title", CMDLINE_OK, CMDLINE_SORT_TITLE, ""},
        {"k.exe \"/sort:program\"", CMDLINE_OK, CMDLINE_SORT_PROGRAM, ""},
        {"k.exe /sort:\"title\"", CMDLINE_OK, CMDLINE_SORT_TITLE, ""},
        {"k.exe -Undo", CMDLINE_OK, CMDLINE_UNDO, ""},
        {"k.exe \"\" /exit \"\"", CMDLINE_OK, CMDLINE_EXIT, ""},
        // Repeated: one command; two different ones are refused.
        {"k.exe /undo /UNDO", CMDLINE_OK, CMDLINE_UNDO, ""},
        {"k.exe /sort:title /sort:program", CMDLINE_TWO_COMMANDS, CMDLINE_NONE, ""},
        {"k.exe /exit /place", CMDLINE_TWO_COMMANDS, CMDLINE_NONE, ""},
        // Unknown and malformed.
        {"k.exe /sort", CMDLINE_UNKNOWN, CMDLINE_NONE, "/sort"},
        {"k.exe /sort:", CMDLINE_UNKNOWN, CMDLINE_NONE, "/sort:"},
        {"k.exe /sort:name", CMDLINE_UNKNOWN, CMDLINE_NONE, "/sort:name"},
        {"k.exe /sort: title", CMDLINE_UNKNOWN, CMDLINE_NONE, "/sort:"},
        {"k.exe /undo:x", CMDLINE_UNKNOWN, CMDLINE_NONE, "/undo:x"},
        {"k.exe /undo /help", CMDLINE_UNKNOWN, CMDLINE_NONE, "/help"},
        {"k.exe undo", CMDLINE_UNKNOWN, CMDLINE_NONE, "undo"},
        {"k.exe /", CMDLINE_UNKNOWN, CMDLINE_NONE, "/"},
        {"k.exe \"/sort :title\"", CMDLINE_UNKNOWN, CMDLINE_NONE, "/sort :title"},
        // A file dropped on the shortcut: a path as the first argument.
        {"\"C:\\Kestrel\\Kestrel.exe\" \"C:\\My Documents\\list.txt\"", CMDLINE_UNKNOWN, CMDLINE_NONE,
         "C:\\My Documents\\list.txt"},
        // Escaped quotes count as characters of the argument.
        {"k.exe /undo\\\"", CMDLINE_UNKNOWN, CMDLINE_NONE, "/undo\""},
        // Longer than any command: refused, not cut into one.
        {"k.exe /sort:title__________________________________________________________________________", CMDLINE_UNKNOWN,
         CMDLINE_NONE, "/sort:title____________________________________________________"},
    };
    for (const Case& c : cases) {
        int nCommand = -1;
        // Neither -1 nor "x" is expected by any case, so a path that leaves an output unset fails.
        // The 64 bytes also set the cut in the last case: 63 characters and the terminator.
        char szBad[64] = "x";
        EXPECT_EQ(c.nResult, ParseCommandLine(c.lpszLine, &nCommand, szBad, sizeof(szBad))) << c.lpszLine;
        EXPECT_EQ(c.nCommand, nCommand) << c.lpszLine;
        EXPECT_STREQ(c.lpszBad, szBad) << c.lpszLine;
    }
    int nCommand = -1;
    // A NULL line counts as an empty one, and a caller with no use for the bad argument may pass
    // NULL and 0 even when there is one to report.
    EXPECT_EQ(CMDLINE_OK, ParseCommandLine(NULL, &nCommand, NULL, 0));
    EXPECT_EQ(CMDLINE_NONE, nCommand);
    EXPECT_EQ(CMDLINE_UNKNOWN, ParseCommandLine("k.exe /x", &nCommand, NULL, 0));
}

TEST(CommandLine, NamesAsTyped)
{
    for (int c = CMDLINE_NONE + 1; c < CMDLINE_COUNT; c++) {
        int nCommand = -1;
        std::string line = std::string("k.exe ") + CommandLineName(c);
        EXPECT_EQ(CMDLINE_OK, ParseCommandLine(line.c_str(), &nCommand, NULL, 0)) << line;
        EXPECT_EQ(c, nCommand) << line;
    }
    EXPECT_STREQ("", CommandLineName(CMDLINE_NONE));
    EXPECT_STREQ("", CommandLineName(CMDLINE_COUNT));
}

TEST(CommandRecord, OnlyTheWholeRecordOfAKnownCommandIsRead)
{
    CommandRecord record;
    // This intact record is the base for the cases below: each spoils one thing, so a refusal has
    // one cause.
    MakeCommandRecord(CMDLINE_UNDO, 1234, &record);
    uint32_t uProcess = 0;
    EXPECT_EQ(CMDLINE_UNDO, ReadCommandRecord(COMMAND_COPYDATA_ID, &record, sizeof(record), &uProcess));
    EXPECT_EQ(1234u, uProcess);

    struct Case
    {
        const char* lpszName;
        uintptr_t uId;
        size_t cb;
        // NULL leaves the record intact; the case then errs in uId or cb.
        uint32_t CommandRecord::*field;
        uint32_t uValue;
    };
    // CMDLINE_COUNT is the first number past the commands. 0xFFFFFFFF becomes -1 as a signed int,
    // which a lone upper limit would let through.
    const Case cases[] = {
        {"another id", 1, sizeof(record), NULL, 0},
        {"short", COMMAND_COPYDATA_ID, sizeof(record) - 1, NULL, 0},
        {"long", COMMAND_COPYDATA_ID, sizeof(record) + 4, NULL, 0},
        {"wrong mark", COMMAND_COPYDATA_ID, sizeof(record), &CommandRecord::uMagic, 0x12345678},
        {"wrong size field", COMMAND_COPYDATA_ID, sizeof(record), &CommandRecord::uSize, 20},
        {"no command", COMMAND_COPYDATA_ID, sizeof(record), &CommandRecord::uCommand, CMDLINE_NONE},
        {"beyond the commands", COMMAND_COPYDATA_ID, sizeof(record), &CommandRecord::uCommand, CMDLINE_COUNT},
        {"far beyond", COMMAND_COPYDATA_ID, sizeof(record), &CommandRecord::uCommand, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        // Four spare bytes back the size that the "long" case claims, so reading that much stays
        // inside the buffer.
        unsigned char buffer[sizeof(CommandRecord) + 4] = {};
        CommandRecord odd = record;
        if (c.field != NULL)
            odd.*c.field = c.uValue;
        memcpy(buffer, &odd, sizeof(odd));
        EXPECT_EQ(CMDLINE_NONE, ReadCommandRecord(c.uId, buffer, c.cb, &uProcess)) << c.lpszName;
    }
    // The size is right here, so only a test of the pointer itself can refuse it.
    EXPECT_EQ(CMDLINE_NONE, ReadCommandRecord(COMMAND_COPYDATA_ID, NULL, sizeof(record), &uProcess));
}
