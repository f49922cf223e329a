// Kestrel.ini's text as the settings read and change it: the whole file (CProfileFile) and the
// form it came in (IniEncoding.h). A file with a mark is held as UTF-8; its values are handed
// over in the system's code page, as the profile functions hand over those of such a file, and
// the values written into it are turned into UTF-8. A file without a mark is its own bytes,
// untouched.
#ifndef KESTREL_INITEXT_H
#define KESTREL_INITEXT_H

#include "settings/IniEncoding.h"
#include "settings/ProfileFile.h"

class CIniText
{
public:
    CIniText() : m_nForm(INI_FORM_PLAIN) {}

    // The form and text of a file's bytes; false without memory. INI_FORM_OTHER leaves the
    // text empty.
    bool AssignBytes(const char* lpBytes, size_t nBytes);
    // A copy of another's text and form; false without memory.
    bool CopyFrom(const CIniText& other);
    void Clear();
    int Form() const { return m_nForm; }
    bool SameText(const CIniText& other) const;
    // The bytes of the file to write, in the form read; malloc'ed, NULL without memory.
    char* MakeBytes(size_t* lpnBytes) const;

    // As CProfileFile's, with values in the system's code page.
    void GetString(const char* lpszSection, const char* lpszKey, const char* lpszDefault, char* lpszOut,
                   size_t nOut) const;
    char* GetSection(const char* lpszSection) const;
    bool SetString(const char* lpszSection, const char* lpszKey, const char* lpszValue);
    bool SetSection(const char* lpszSection, const char* lpList);

private:
    CIniText(const CIniText&);
    CIniText& operator=(const CIniText&);

    bool IsMarked() const { return m_nForm == INI_FORM_UTF8 || m_nForm == INI_FORM_UTF16LE; }

    CProfileFile m_file;
    int m_nForm;
};

#endif
