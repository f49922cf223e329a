// Kestrel.exe's command line as any program may start it, and the record another process sends
// the running Kestrel. Field 0 is the command line; the whole input is the record.
#include "app/CommandLine.h"

#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* lpData, size_t nData)
{
    CFuzzFields fields(lpData, nData);
    static const size_t sizes[] = {0, 1, 8, 260};
    for (size_t nBad : sizes) {
        char szBad[260];
        memset(szBad, 'x', sizeof(szBad));
        int nCommand = -1;
        const int nResult = ParseCommandLine(fields.Text(0), &nCommand, nBad > 0 ? szBad : NULL, nBad);
        FUZZ_CHECK(nResult == CMDLINE_OK || nResult == CMDLINE_UNKNOWN || nResult == CMDLINE_TWO_COMMANDS);
        FUZZ_CHECK(nCommand >= CMDLINE_NONE && nCommand < CMDLINE_COUNT);
        if (nResult == CMDLINE_UNKNOWN && nBad > 0)
            FUZZ_CHECK(strnlen(szBad, nBad) < nBad);
        // A command the line gave is one that has a name and a menu id.
        if (nResult == CMDLINE_OK && nCommand != CMDLINE_NONE)
            FUZZ_CHECK(CommandLineName(nCommand)[0] == '/' && CommandLineMenuId(nCommand) != 0);
    }

    uint32_t uProcessId = 0;
    const int nRecord = ReadCommandRecord(COMMAND_COPYDATA_ID, lpData, nData, &uProcessId);
    FUZZ_CHECK(nRecord >= CMDLINE_NONE && nRecord < CMDLINE_COUNT);
    if (nRecord != CMDLINE_NONE) {
        // Only the one record is taken: it is the record its sender makes.
        CommandRecord record;
        MakeCommandRecord(nRecord, uProcessId, &record);
        FUZZ_CHECK(nData == sizeof(record) && memcmp(&record, lpData, sizeof(record)) == 0);
    }
    FUZZ_CHECK(ReadCommandRecord(COMMAND_COPYDATA_ID + 1, lpData, nData, NULL) == CMDLINE_NONE);
    return 0;
}
