// The version probe's argument and data file, and dotted version numbers. No Windows header:
// Kestrel.exe builds the argument with these functions and UpdateProbe.exe reads it with them.
#ifndef KESTREL_PROBERULES_H
#define KESTREL_PROBERULES_H

#include <stddef.h>

#define PROBE_PRODUCT "Kestrel"
#define PROBE_TEXT_SIZE 512 // address and download page, terminator included
#define PROBE_VERSION_SIZE 32
#define PROBE_DATA_MAX 4096 // a larger data file is not ours

struct ProbeRequest
{
    char szAddress[PROBE_TEXT_SIZE];
    char szVersion[PROBE_VERSION_SIZE];
    bool bProxy;
    bool bManual;
    bool bJapanese;
};

struct ProbeData
{
    char szLatest[PROBE_VERSION_SIZE];
    char szPage[PROBE_TEXT_SIZE]; // empty when the second line is missing or not http(s)
};

// The quoted parameter: "Kestrel|address|version|proxy|manual|japanese|", quotes included.
// False when it does not fit or a field would break the format.
bool FormatProbeArgument(const char* lpszAddress, const char* lpszVersion, int proxy, int manual, int japanese,
                         char* lpszOut, size_t nOut);

// Reads the parameter, with or without its quotes and surrounding blanks. False for anything
// but the six fields: the product name, an http(s) address, a version, and three flags 0 or 1.
bool ParseProbeArgument(const char* lpszText, ProbeRequest* lpRequest);

// Reads the data file: line 1 the latest version, line 2 the download page. False when the
// first line is no version or the file is too large; a bad second line only empties szPage.
bool ParseProbeData(const char* lpBytes, size_t nSize, ProbeData* lpData);

// True for "1", "1.2", "10.0.3": digits separated by single dots, at most 9 digits a part.
bool IsVersionText(const char* lpszVersion);

// <0, 0, >0 as a is older than, equal to or newer than b; missing parts count as 0.
// Both must satisfy IsVersionText.
int CompareVersions(const char* a, const char* b);

// True for an address the probe may open or fetch: http:// or https:// (any letter case)
// followed by a host, and no blanks, control characters or quotes.
bool IsWebAddress(const char* lpszAddress);

// What the probe tells the user, once it has tried to fetch the data file.
enum ProbeVerdict
{
    PROBE_SILENT,     // nothing to tell (automatic check), or a data file that is not ours
    PROBE_NEWER,      // a newer version is out
    PROBE_UP_TO_DATE, // manual check: the running version is the latest, or newer
    PROBE_FAILED,     // manual check: the data file could not be fetched
};

// Exit codes of UpdateProbe.exe.
#define PROBE_EXIT_OK 0
#define PROBE_EXIT_FETCH_FAILED 1
#define PROBE_EXIT_BAD_ARGUMENT 2
#define PROBE_EXIT_BAD_DATA 3

// bFetched: the file came back with status 200; lpData is ignored without it. *lpExitCode
// receives the probe's exit code.
ProbeVerdict DecideProbe(const ProbeRequest& request, bool bFetched, const char* lpBytes, size_t nSize,
                         ProbeData* lpData, int* lpExitCode);

#endif
