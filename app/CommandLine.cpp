#include "app/CommandLine.h"

#include <string.h>

#include "resources/ResourceIds.h"

namespace {

// Each switch and the command id it posts (the tray menu's, or the order command's of
// order/OrderCommandTable.h).
struct Switch
{
    const char* lpszName;
    unsigned uMenuId;
};
const Switch s_aSwitches[CMDLINE_COUNT] = {{"", 0},
                                           {"/sort:program", IDM_SORT_PROGRAM},
                                           {"/sort:title", IDM_SORT_TITLE},
                                           {"/undo", IDM_SORT_UNDO},
                                           {"/place", IDM_ORDER_PLACE},
                                           {"/exit", IDM_EXIT},
                                           {"/sortmode", IDM_SORT_MODE}};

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
    for (int c = CMDLINE_SORT_PROGRAM; c < CMDLINE_COUNT; c++) {
        const char* lpszName = s_aSwitches[c].lpszName + 1;
        const char* p = lpszArg + 1;
        while (*lpszName != '\0' && Lower(*p) == *lpszName) {
            ++p;
            ++lpszName;
        }
        if (*lpszName == '\0' && *p == '\0')
            return c;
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
    return nCommand >= 0 && nCommand < CMDLINE_COUNT ? s_aSwitches[nCommand].lpszName : "";
}

unsigned CommandLineMenuId(int nCommand)
{
    return nCommand >= 0 && nCommand < CMDLINE_COUNT ? s_aSwitches[nCommand].uMenuId : 0;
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
        record.uCommand < CMDLINE_SORT_PROGRAM || record.uCommand >= CMDLINE_COUNT)
        return CMDLINE_NONE;
    if (lpuProcessId != NULL)
        *lpuProcessId = record.uProcessId;
    return static_cast<int>(record.uCommand);
}
