// The settings file's text as the private-profile functions hand it over: values read as
// strings and converted here, and the suspension section read and written as one block, since
// one profile call per key makes a long list take minutes. No Windows header.
#ifndef KESTREL_PROFILETEXT_H
#define KESTREL_PROFILETEXT_H

#include <stddef.h>

#include "settings/DataMgr.h"

// A profile value as an integer, read as the system's GetPrivateProfileIntA reads it, negative
// numbers included: an optional sign, then decimal digits or, after "0x", "0o" or "0b",
// hexadecimal, octal or binary ones, as far as they go ("12ab" gives 12, "ab" 0, "0x10" 16,
// "0X10" 0). An empty value gives nDefault; a number beyond int stops at its end instead of
// wrapping round.
int ProfileTextToInt(const char* lpszValue, int nDefault);

// A section is a list of "key=value" strings, each NUL-terminated, ended by an empty string
// (GetPrivateProfileSectionA, WritePrivateProfileSectionA). Keys are matched without letter
// case, the first of repeated keys counts, and "Enabled_007" names entry 7 ("Enabled_7" and
// "Enabled_0007" name nothing), as a lookup of each key by its name would find them.

// The bytes of a list, its closing empty string included.
size_t ProfileSectionSize(const char* lpList);

// Sets lpItems[0 .. nNum - 1], fresh entries, from the keys Enabled_%03d and FileName_%03d of
// lpSection (NULL: none); a name is cut to 259 characters.
void ReadSuspensionEntries(const char* lpSection, SUSPENSION_ITEM* lpItems, int nNum);

// lpOld (NULL: empty) with the entries written in, as one profile write per key would leave
// it: a key present keeps its place and gets the new value, a missing one is added at the end
// in the order Enabled_000, FileName_000, Enabled_001, ...; every other line stays as it is.
// Writes at most nOut bytes to lpOut (which may be NULL with nOut 0) and returns the size of
// the whole list, its closing empty string included; 0 when no memory was left for it.
size_t BuildSuspensionSection(const char* lpOld, const SUSPENSION_ITEM* lpItems, int nNum, char* lpOut, size_t nOut);

// The ORDER section: KeepOrder, PlaceBeside, Num and the ranking's FileName_%03d, with the
// same key matching.

// The values of KeepOrder, PlaceBeside and Num in lpSection (NULL: none) read as numbers; a
// key that is missing or empty leaves what the caller put there.
void ReadOrderValues(const char* lpSection, int* lpnKeep, int* lpnBeside, int* lpnNum);

// Sets lpItems[0 .. nNum - 1], fresh (empty, unpinned) entries, from FileName_%03d and
// Pin_%03d of lpSection (NULL: none); a name is cut to 259 characters, a pin read through
// OrderPinOf.
void ReadOrderEntries(const char* lpSection, ORDER_ITEM* lpItems, int nNum);

// lpOld (NULL: empty) with the ORDER settings written in: KeepOrder, PlaceBeside, Num and the
// nNum names, each in the place of its key where the file has one, the missing ones added at
// the end in that order, then the missing pins. A pin is written for a pinned program only. A repeat of one of these
// keys and the name of an entry at nNum or beyond (and the pin of an unpinned one) are dropped, so a shortened or
// forgotten ranking leaves no program in the file; every other line stays as it is. Sizes as BuildSuspensionSection.
size_t BuildOrderSection(const char* lpOld, int nKeep, int nBeside, const ORDER_ITEM* lpItems, int nNum, char* lpOut,
                         size_t nOut);

#endif
