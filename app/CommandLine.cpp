#include "app/CommandLine.h"

#include <string.h>

#include "resources/ResourceIds.h"

namespace {

// Each switch of resources/CommandTable.h, with its number and the command id it posts (the
// order command's, or Exit's of the tray menu).
struct Switch
{
    int nNumber;
    const char* lpszName;
    unsigned uMenuId;
};
#define SWITCH_ROW(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) \
    CMD_PICK(SWITCH_IF_, sw)({CMD_PICK(SWITCH_NUMBER_, sw), CMD_PICK(SWITCH_NAME_, sw), nMenuId}, )
#define SWITCH_IF_CMD_SWITCH(nNumber, lpszName, lpszJapanese, lpszEnglish) SWITCH_KEEP
#define SWITCH_IF_CMD_NO_SWITCH SWITCH_DROP
#define SWITCH_KEEP(...) __VA_ARGS__
#define SWITCH_DROP(...)
#define SWITCH_NUMBER_CMD_SWITCH(nNumber, lpszName, lpszJapanese, lpszEnglish) nNumber
#define SWITCH_NUMBER_CMD_NO_SWITCH 0
#define SWITCH_NAME_CMD_SWITCH(nNumber, lpszName, lpszJapanese, lpszEnglish) lpszName
#define SWITCH_NAME_CMD_NO_SWITCH ""
#define SWITCH_EXIT(nNumber, lpszName, lpszJapanese, lpszEnglish) {nNumber, lpszName, IDM_EXIT},
constexpr Switch s_aSwitches[] = {KESTREL_COMMANDS(SWITCH_ROW) KESTREL_EXIT_SWITCH(SWITCH_EXIT)};
#undef SWITCH_ROW
#undef SWITCH_IF_CMD_SWITCH
#undef SWITCH_IF_CMD_NO_SWITCH
#undef SWITCH_KEEP
#undef SWITCH_DROP
#undef SWITCH_NUMBER_CMD_SWITCH
#undef SWITCH_NUMBER_CMD_NO_SWITCH
#undef SWITCH_NAME_CMD_SWITCH
#undef SWITCH_NAME_CMD_NO_SWITCH
#undef SWITCH_EXIT
constexpr int kSwitches = static_cast<int>(sizeof(s_aSwitches) / sizeof(s_aSwitches[0]));
static_assert(kSwitches == CMDLINE_COUNT - 1, "a number per switch");

// The record carries the numbers between versions: each from 1 to CMDLINE_COUNT - 1, once.
constexpr bool NumbersOnce()
{
    for (int c = 1; c < CMDLINE_COUNT; c++) {
        int nFound = 0;
        for (int s = 0; s < kSwitches; s++)
            nFound += s_aSwitches[s].nNumber == c ? 1 : 0;
        if (nFound != 1)
            return false;
    }
    return true;
}
static_assert(NumbersOnce(), "the switch numbers of the command table run 1, 2 ... without a gap or a twin");

const Switch* SwitchOf(int nCommand)
{
    for (int s = 0; s < kSwitches; s++) {
        if (s_aSwitches[s].nNumber == nCommand)
            return &s_aSwitches[s];
    }
    return NULL;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The program's path: up to the closing quote when it starts with one, else up to a space.
// Backslashes mean nothing in it.
const char* SkipProgram(const char* p)
{
    if (*p == '"') {
        for (++p; *p != '\0' && *p != '"'; ++p) {
        }
        if (*p == '"')
            ++p;
        return p;
    }
    while (*p != '\0' && !IsSpace(*p))
        ++p;
    return p;
}

// One argument by the C runtime's rules: 2n backslashes before a quote give n and the quote
// opens or closes, 2n+1 give n and a quote; a quote inside quotes right after another gives
// one. The argument is cut at nSize - 1 bytes; *lpbLong tells so.
const char* NextArgument(const char* p, char* lpszArg, size_t nSize, bool* lpbLong)
{
    size_t n = 0;
    bool bQuoted = false;
    *lpbLong = false;
    auto put = [&](char c) {
        if (n + 1 < nSize)
            lpszArg[n++] = c;
        else
            *lpbLong = true;
    };
    while (*p != '\0' && (bQuoted || !IsSpace(*p))) {
        if (*p == '\\') {
            size_t nSlashes = 0;
            while (*p == '\\') {
                ++nSlashes;
                ++p;
            }
            if (*p == '"') {
                for (size_t i = 0; i < nSlashes / 2; i++)
                    put('\\');
                if (nSlashes % 2 == 1) {
                    put('"');
                    ++p;
                }
            } else {
                for (size_t i = 0; i < nSlashes; i++)
                    put('\\');
            }
            continue;
        }
        if (*p == '"') {
            if (bQuoted && p[1] == '"') {
                put('"');
                p += 2;
                continue;
            }
            bQuoted = !bQuoted;
            ++p;
            continue;
        }
        put(*p++);
    }
    lpszArg[n] = '\0';
    return p;
}

int CommandOf(const char* lpszArg)
{
    if (lpszArg[0] != '/' && lpszArg[0] != '-')
        return CMDLINE_NONE;
    for (int s = 0; s < kSwitches; s++) {
        const char* lpszName = s_aSwitches[s].lpszName + 1;
        const char* p = lpszArg + 1;
        while (*lpszName != '\0' && Lower(*p) == *lpszName) {
            ++p;
            ++lpszName;
        }
        if (*lpszName == '\0' && *p == '\0')
            return s_aSwitches[s].nNumber;
    }
    return CMDLINE_NONE;
}

void CopyBad(const char* lpszArg, char* lpszBad, size_t nBad)
{
    if (lpszBad == NULL || nBad == 0)
        return;
    size_t n = strlen(lpszArg);
    if (n >= nBad)
        n = nBad - 1;
    memcpy(lpszBad, lpszArg, n);
    lpszBad[n] = '\0';
}

} // namespace

int ParseCommandLine(const char* lpszLine, int* lpnCommand, char* lpszBad, size_t nBad)
{
    *lpnCommand = CMDLINE_NONE;
    if (lpszBad != NULL && nBad > 0)
        lpszBad[0] = '\0';
    if (lpszLine == NULL)
        return CMDLINE_OK;
    const char* p = lpszLine;
    while (IsSpace(*p))
        ++p;
    // A starter that gives no program path puts the switches first.
    if (*p != '/' && *p != '-')
        p = SkipProgram(p);
    int nCommand = CMDLINE_NONE;
    for (;;) {
        while (IsSpace(*p))
            ++p;
        if (*p == '\0')
            break;
        char szArg[64];
        bool bLong = false;
        p = NextArgument(p, szArg, sizeof(szArg), &bLong);
        // An empty argument ("") is no argument.
        if (szArg[0] == '\0' && !bLong)
            continue;
        const int nThis = bLong ? CMDLINE_NONE : CommandOf(szArg);
        if (nThis == CMDLINE_NONE) {
            CopyBad(szArg, lpszBad, nBad);
            return CMDLINE_UNKNOWN;
        }
        if (nCommand != CMDLINE_NONE && nCommand != nThis)
            return CMDLINE_TWO_COMMANDS;
        nCommand = nThis;
    }
    *lpnCommand = nCommand;
    return CMDLINE_OK;
}

const char* CommandLineName(int nCommand)
{
    const Switch* lpSwitch = SwitchOf(nCommand);
    return lpSwitch != NULL ? lpSwitch->lpszName : "";
}

unsigned CommandLineMenuId(int nCommand)
{
    const Switch* lpSwitch = SwitchOf(nCommand);
    return lpSwitch != NULL ? lpSwitch->uMenuId : 0;
}

void MakeCommandRecord(int nCommand, uint32_t uProcessId, CommandRecord* lpRecord)
{
    lpRecord->uMagic = COMMAND_RECORD_MAGIC;
    lpRecord->uSize = sizeof(CommandRecord);
    lpRecord->uCommand = static_cast<uint32_t>(nCommand);
    lpRecord->uProcessId = uProcessId;
}

int ReadCommandRecord(uintptr_t uId, const void* lpData, size_t cbData, uint32_t* lpuProcessId)
{
    if (uId != COMMAND_COPYDATA_ID || lpData == NULL || cbData != sizeof(CommandRecord))
        return CMDLINE_NONE;
    CommandRecord record;
    memcpy(&record, lpData, sizeof(record));
    if (record.uMagic != COMMAND_RECORD_MAGIC || record.uSize != sizeof(CommandRecord) ||
        record.uCommand == CMDLINE_NONE || record.uCommand >= CMDLINE_COUNT)
        return CMDLINE_NONE;
    if (lpuProcessId != NULL)
        *lpuProcessId = record.uProcessId;
    return static_cast<int>(record.uCommand);
}
