// A program is the full path of its executable, compared without regard to case. Paths are
// code page 932 text: only ASCII letters fold, and never the second byte of a double-byte
// character (its range holds the ASCII letters too). No Windows header.
#ifndef KESTREL_PROGRAMKEY_H
#define KESTREL_PROGRAMKEY_H

// Below 0, 0 or above 0 as a sorts before, equal to or after b: byte by byte, unsigned, with
// 'A'..'Z' read as 'a'..'z' outside double-byte characters. A total order, so it may sort and
// search. NULL compares as "" (the unknown program).
int CompareProgramKeys(const char* a, const char* b);

// A hash that agrees with CompareProgramKeys: equal keys give equal hashes, so searches
// compare paths only where the hashes match.
unsigned int HashProgramKey(const char* lpszProgram);

#endif
