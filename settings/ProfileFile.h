// A whole settings file in memory, read and changed as the private-profile functions read and
// change it, so that a save can build the new file at once, write it beside the old one and put
// it in place in one step. Every line a change does not touch stays byte for byte: comments,
// blank lines, spacing, a user's own sections. No Windows header.
#ifndef KESTREL_PROFILEFILE_H
#define KESTREL_PROFILEFILE_H

#include <stddef.h>

// Sections are "[name]" lines (blanks around the name ignored, letter case too); the first
// section of a name counts, as does the first of repeated keys. Lines end with LF or CR LF;
// lines added are written with CR LF.
class CProfileFile
{
public:
    CProfileFile();
    ~CProfileFile();

    // A copy of the file's bytes in place of the text held; false without memory (the text is
    // then empty).
    bool Assign(const char* lpText, size_t nText);
    const char* Text() const { return m_lpText != NULL ? m_lpText : ""; }
    size_t Size() const { return m_nText; }

    // As GetPrivateProfileStringA reads a key: the value without the blanks around it and
    // without one pair of enclosing quotes, cut to nOut - 1 characters; lpszDefault when the
    // section or the key is missing.
    void GetString(const char* lpszSection, const char* lpszKey, const char* lpszDefault, char* lpszOut,
                   size_t nOut) const;
    // As GetPrivateProfileSectionA reads a section: its lines that are not blank, as they stand
    // without their line end, each NUL-terminated, then an empty string; a missing section is
    // an empty list. Allocated with malloc; NULL without memory.
    char* GetSection(const char* lpszSection) const;

    // As WritePrivateProfileStringA writes a key: an existing key's line becomes "key=value",
    // the key spelt as the file spells it; a missing key is added after the section's last
    // line, a missing section at the end of the file. False without memory, nothing changed.
    bool SetString(const char* lpszSection, const char* lpszKey, const char* lpszValue);
    // As WritePrivateProfileSectionA writes a section: its lines up to its last one that is not
    // blank are replaced by the list ("key=value" strings, ended by an empty one); the blank
    // lines before the next section stay. A missing section is added at the end.
    bool SetSection(const char* lpszSection, const char* lpList);

private:
    CProfileFile(const CProfileFile&);
    CProfileFile& operator=(const CProfileFile&);

    // Where a section's lines are: the header's line, the start of its first line and the end
    // (line end included) of its last line that is not blank; false when the file has none.
    bool FindSection(const char* lpszSection, size_t* lpnBody, size_t* lpnEnd) const;
    // The start of the line holding lpszKey in lpszSection; false when there is none.
    bool FindKey(const char* lpszSection, const char* lpszKey, size_t* lpnLine) const;
    // Bytes nOld at nAt replaced by lpNew.
    bool Replace(size_t nAt, size_t nOld, const char* lpNew, size_t nNew);
    // Text inserted at nAt, a line end put before it when nAt ends a last line that has none.
    bool InsertLines(size_t nAt, const char* lpNew, size_t nNew);

    char* m_lpText;
    size_t m_nText;
};

#endif
