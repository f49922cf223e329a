// Small file helpers shared by the Win32 tests.
#ifndef KESTREL_TEST_FILES_H
#define KESTREL_TEST_FILES_H

#include <stdio.h>

#include <string>

// The whole file as bytes; empty when it cannot be opened.
inline std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    FILE* fp = fopen(path.c_str(), "rb");
    if (fp == NULL)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0)
        text.append(buf, n);
    fclose(fp);
    return text;
}

#endif
