#include "misc/SystemInfo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>

#include <string>

namespace {

// The process id keeps test programs running at the same time apart. Within one process each call
// gives the same folder, so the tests clean up after themselves. GetTempPathA ends its result with
// a backslash, so none is added before the name; the returned path has none at its end.
std::string TempDir()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char dir[MAX_PATH];
    wsprintfA(dir, "%skestrel-sysinfo-%lu", temp, GetCurrentProcessId());
    CreateDirectoryA(dir, NULL);
    return dir;
}

} // namespace

TEST(FileExists, FilesAndFolders)
{
    std::string dir = TempDir();
    std::string file = dir + "\\plain.txt";
    FILE* fp = fopen(file.c_str(), "wb");
    ASSERT_NE((FILE*)NULL, fp);
    fputs("no version here", fp);
    fclose(fp);

    EXPECT_TRUE(FileExists(dir.c_str()));
    EXPECT_TRUE(FileExists((dir + "\\").c_str()));
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FileExists((dir + "\\missing.txt").c_str()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(NULL));

    // A folder spelled out to 259 characters with "\." is found; at 260 it is refused unasked.
    std::string sub = dir + "\\x";
    // Each "\." adds two characters, so the distance to 259 must be even. A path of 60 leaves 199,
    // and the added y makes it 61 and 198, which is 99 repetitions.
    if ((259 - sub.size()) % 2 != 0)
        sub += "y";
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), NULL));
    std::string longPath = sub;
    while (longPath.size() < 259)
        longPath += "\\.";
    ASSERT_EQ(259u, longPath.size());
    EXPECT_TRUE(FileExists(longPath.c_str())) << longPath;
    // Both longer spellings still name the same existing folder, so only their length can make the
    // answer FALSE.
    EXPECT_FALSE(FileExists((longPath + "\\").c_str()));
    EXPECT_FALSE(FileExists((longPath + "\\.").c_str()));
    RemoveDirectoryA(sub.c_str());

    DeleteFileA(file.c_str());
    RemoveDirectoryA(dir.c_str());
}

TEST(FileExists, FolderEndingInATrailByteOfCodePage932)
{
    // Suite 20-win32 runs the tests named *CodePage932* alone under LANG=ja_JP.UTF-8.
    ASSERT_EQ(932u, GetACP()) << "needs the Japanese system code page (LANG=ja_JP.UTF-8)";
    std::string dir = TempDir();
    std::wstring wide(dir.begin(), dir.end());
    wide += L"\\\u8868"; // 表, 0x95 0x5C in code page 932
    ASSERT_TRUE(CreateDirectoryW(wide.c_str(), NULL)) << GetLastError() << " " << dir;
    // The second byte of this character has the value of a backslash. Code that looks only at the
    // last byte would take the folder name for a path ending in a separator.
    std::string folder = dir + "\\\x95\x5C";
    EXPECT_TRUE(FileExists(folder.c_str()));
    EXPECT_TRUE(FileExists((folder + "\\").c_str()));
    char name[MAX_PATH];
    GetFileName((folder + "\\a.exe").c_str(), name);
    EXPECT_STREQ("a.exe", name);
    RemoveDirectoryW(wide.c_str());
    RemoveDirectoryA(dir.c_str());
}

TEST(PathFunctions, SplitIntoCallerBuffers)
{
    char out[MAX_PATH];
    GetFileName("C:\\Tools\\app.exe", out);
    EXPECT_STREQ("app.exe", out);
    GetDirectoryName("C:\\Tools\\app.exe", out);
    EXPECT_STREQ("C:\\Tools\\", out);
    // Nothing follows the last backslash of a root, and the whole path comes back instead of an
    // empty name.
    GetFileName("C:\\", out);
    EXPECT_STREQ("C:\\", out);
    // A real separator follows the trail byte here, so the expected result is the same under any
    // system code page.
    GetDirectoryName("C:\\\x95\x5C\\a.exe", out);
    EXPECT_STREQ("C:\\\x95\x5C\\", out);
    // There is no result to compare; the test passes if the calls return with a null buffer.
    GetFileName("C:\\a", NULL);
    GetDirectoryName("C:\\a", NULL);
}

TEST(GetModuleVersion, DottedFileVersionOrNotFound)
{
    char out[MAX_PATH];
    char sys[MAX_PATH];
    GetSystemDirectoryA(sys, MAX_PATH);
    GetModuleVersion((std::string(sys) + "\\kernel32.dll").c_str(), out);
    int a, b, c, d;
    char rest;
    // The extra %c would raise the count to 5 if anything followed the fourth number, so 4 means
    // exactly four dotted numbers.
    ASSERT_EQ(4, sscanf(out, "%d.%d.%d.%d%c", &a, &b, &c, &d, &rest)) << out;
    EXPECT_GE(a, 5);

    // An executable without a version resource, a plain file, a missing file.
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string dir = TempDir();
    std::string plain = dir + "\\plain.txt";
    FILE* fp = fopen(plain.c_str(), "wb");
    ASSERT_NE((FILE*)NULL, fp);
    fputs("MZ", fp);
    fclose(fp);
    const std::string none[] = {exe, plain, dir + "\\missing.dll", dir, ""};
    for (const std::string& path : none) {
        // Filled before each call, so a function that left the buffer alone on failure would be
        // noticed.
        lstrcpyA(out, "garbage");
        GetModuleVersion(path.c_str(), out);
        EXPECT_STREQ("not found", out) << path;
    }
    GetModuleVersion(exe, NULL);
    DeleteFileA(plain.c_str());
    RemoveDirectoryA(dir.c_str());
}

TEST(GetOSDescription, DescribesTheRunningVersion)
{
    EXPECT_FALSE(GetOSDescription(NULL));
    OSVERSIONINFOEXA vi;
    ZeroMemory(&vi, sizeof(vi));
    vi.dwOSVersionInfoSize = sizeof(vi);
    ASSERT_EQ(156u, sizeof(vi));
    ASSERT_TRUE(GetVersionExA((OSVERSIONINFOA*)&vi));

    char out[512];
    ASSERT_TRUE(GetOSDescription(out));
    std::string text(out);
    std::string prefix;
    if (vi.dwMajorVersion == 5 && vi.dwMinorVersion == 0)
        prefix = "Microsoft Windows 2000 ";
    else if (vi.dwMajorVersion == 5 && vi.dwMinorVersion == 1)
        prefix = "Microsoft Windows XP ";
    else if (vi.dwMajorVersion == 5 && vi.dwMinorVersion == 2 && vi.wProductType == VER_NT_WORKSTATION)
        prefix = "Microsoft Windows XP Professional x64 Edition "; // 5.2 of a workstation
    else if (vi.dwMajorVersion == 5 && vi.dwMinorVersion == 2)
        prefix = "Microsoft Windows Server 2003 ";
    else if (vi.dwMajorVersion == 6 && vi.dwMinorVersion == 0)
        prefix = vi.wProductType == VER_NT_WORKSTATION ? "Microsoft Windows Vista " : "Microsoft Windows Server 2008 ";
    if (vi.wProductType == VER_NT_WORKSTATION && !(vi.dwMajorVersion == 5 && vi.dwMinorVersion == 2))
        prefix += (vi.wSuiteMask & VER_SUITE_PERSONAL) ? "Personal " : "Professional ";
    EXPECT_EQ(prefix, text.substr(0, prefix.size())) << text;
    // A 64-bit edition says so; a 32-bit build knows it from IsWow64Process.
    BOOL bWow64 = FALSE;
    typedef BOOL(WINAPI * PFNISWOW64PROCESS)(HANDLE, PBOOL);
    PFNISWOW64PROCESS pfn = (PFNISWOW64PROCESS)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"),
                                                                     "IsWow64Process");
    const bool b64 = sizeof(void*) == 8 || (pfn != NULL && pfn(GetCurrentProcess(), &bWow64) && bWow64);
    char suffix[64];
    wsprintfA(suffix, "%s (Build %d)%s", vi.szCSDVersion, (int)(vi.dwBuildNumber & 0xFFFF), b64 ? " 64-bit" : "");
    EXPECT_EQ(std::string(suffix), text.substr(text.size() - strlen(suffix))) << text;
    printf("      OS: %s\n", out);
}
