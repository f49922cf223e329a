// ASCII-only text helpers: window class and registry names are plain ASCII, so their letter
// case is folded by hand, whatever the locale or code page.
#ifndef KESTREL_ASCIITEXT_H
#define KESTREL_ASCIITEXT_H

bool AsciiEqualsNoCase(const char* a, const char* b);

#endif
