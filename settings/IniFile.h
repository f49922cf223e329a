// Kestrel.ini as a whole: read in one go (waiting a little while another program holds it),
// and written whole beside the old file, in the form it was read in, then put in its place in
// one step, so that a save cut short by a kill or a full disk leaves the old file or the new
// one, never a part.
#ifndef KESTREL_INIFILE_H
#define KESTREL_INIFILE_H

#include <windows.h>

#include "settings/IniText.h"

enum IniRead
{
    INI_READ_OK,      // the file's text and form are in the CIniText
    INI_READ_MISSING, // no such file: an empty text, as for a first start
    INI_READ_FAILED   // the file is there but could not be read; *lpdwError says why
                      // (ERROR_INVALID_DATA: a form no settings can be read from)
};

// Waits at most dwWaitMs, trying again every 100 ms, while the file cannot be opened for a
// reason other than its absence.
IniRead ReadIniFile(const char* lpszPath, CIniText& text, DWORD dwWaitMs, DWORD* lpdwError);

// The text, in its form, written to "<path>.tmp", flushed, and moved over the file; FALSE
// with *lpdwError when any step fails, the old file then untouched and the temporary file
// removed.
BOOL WriteIniFile(const char* lpszPath, const CIniText& text, DWORD* lpdwError);

#endif
