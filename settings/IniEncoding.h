// The form of Kestrel.ini's bytes, as an editor may save it, and the text the settings file is
// read and edited in (CProfileFile). Notepad's "ANSI" file has no mark and is the text as it
// stands, in the system's code page; its "UTF-8" starts with the mark EF BB BF and its
// "Unicode" is UTF-16 LE after the mark FF FE. A file of a marked form is held as UTF-8 and
// written back in its own form with its mark, every line an edit does not touch as it was.
// No Windows header.
#ifndef KESTREL_INIENCODING_H
#define KESTREL_INIENCODING_H

#include <stddef.h>

enum IniForm
{
    INI_FORM_PLAIN = 0,   // no mark: the bytes are the text
    INI_FORM_UTF8 = 1,    // EF BB BF, then UTF-8: the bytes after the mark are the text
    INI_FORM_UTF16LE = 2, // FF FE, then UTF-16 LE: the text is its UTF-8
    INI_FORM_OTHER = 3    // anything else no settings can be read from: a mark of UTF-16 BE or
                          // UTF-32, UTF-16 LE of an odd length, NUL bytes in a file without a mark
};

// The form of the file's bytes and its text: at most nOut bytes of the text into lpOut (which
// may be NULL with nOut 0) and the text's whole size into *lpnText; INI_FORM_OTHER gives no
// text (size 0). A lone UTF-16 surrogate becomes its own three bytes, so that EncodeIniText
// of the text gives the file's bytes back whatever they hold.
int DecodeIniBytes(const char* lpBytes, size_t nBytes, char* lpOut, size_t nOut, size_t* lpnText);

// The bytes of a file of the form nForm (INI_FORM_PLAIN, _UTF8 or _UTF16LE) holding the text,
// its mark first: at most nOut bytes into lpOut (NULL with nOut 0 asks the size); returns the
// whole size. For UTF-16 LE a byte that starts no UTF-8 sequence is written as U+FFFD;
// INI_FORM_OTHER gives nothing (0).
size_t EncodeIniText(int nForm, const char* lpText, size_t nText, char* lpOut, size_t nOut);

#endif
