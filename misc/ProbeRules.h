// The version probe's argument and data file, and dotted version numbers. No Windows header:
// Kestrel.exe builds the argument with these functions and UpdateProbe.exe reads it with them.
#ifndef KESTREL_PROBERULES_H
#define KESTREL_PROBERULES_H

#include <stddef.h>

#define PROBE_PRODUCT "Kestrel"
#define PROBE_ADDRESS_MAX 2048                  // longest address the probe fetches or opens
#define PROBE_TEXT_SIZE (PROBE_ADDRESS_MAX + 1) // address and download page, terminator included
#define PROBE_HOST_SIZE 256
#define PROBE_REDIRECT_MAX 5 // redirects followed before the probe gives up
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
    char szPage[PROBE_TEXT_SIZE]; // empty when the second line is missing or no web address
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

// <0, 0, >0 as a is older than, equal to or newer than b; missing parts count as 0. Meant for
// texts that satisfy IsVersionText, but total: any other text (NULL as "") compares by the
// leading digits of each dotted part, the rest of a part ignored ("1.2a" equals "1.2").
int CompareVersions(const char* a, const char* b);

// An address taken apart for the request.
struct ProbeAddress
{
    bool bHttps;
    char szHost[PROBE_HOST_SIZE];
    unsigned short nPort;           // the scheme's own port when the address names none
    char szObject[PROBE_TEXT_SIZE]; // path and query, at least "/"; the fragment is dropped
};

// True for an address the probe may fetch or open: at most PROBE_ADDRESS_MAX characters,
// http:// or https:// (any letter case), a host name of letters, digits, hyphens and single
// dots with an optional port, then only characters an address may hold unencoded: no blank,
// backslash, quote of either kind, '|', control or non-ASCII character, and '%' only before
// two hexadecimal digits.
bool IsWebAddress(const char* lpszAddress);

// Like IsWebAddress, and fills *lpAddress when true.
bool SplitWebAddress(const char* lpszAddress, ProbeAddress* lpAddress);

// The address a redirect leads to: lpszLocation (a whole address, "//host...", "/path",
// "?query" or a relative path) read against lpszBase. False when the result does not fit in
// nOut or is no web address (ftp:, file:, a backslash...).
bool ResolveRedirect(const char* lpszBase, const char* lpszLocation, char* lpszOut, size_t nOut);

// What one answer of the server leads to, after nRedirects redirects already followed.
enum ProbeHop
{
    PROBE_HOP_BODY,     // status 200: read the data file
    PROBE_HOP_REDIRECT, // follow the Location header
    PROBE_HOP_FAILED,   // any other status
    PROBE_HOP_GAVE_UP,  // a redirect beyond PROBE_REDIRECT_MAX
};
ProbeHop DecideHop(unsigned long nStatus, int nRedirects);

// How fetching the data file ended.
enum ProbeFetch
{
    PROBE_FETCH_OK,      // status 200, body read (up to the size cap)
    PROBE_FETCH_FAILED,  // no connection, another status, a redirect to no web address
    PROBE_FETCH_GAVE_UP, // the deadline passed, or too many redirects
};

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
#define PROBE_EXIT_GAVE_UP 4

// fetch: how fetching ended; lpBytes is read only for PROBE_FETCH_OK. *lpExitCode receives
// the probe's exit code.
ProbeVerdict DecideProbe(const ProbeRequest& request, ProbeFetch fetch, const char* lpBytes, size_t nSize,
                         ProbeData* lpData, int* lpExitCode);

#endif
