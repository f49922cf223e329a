/*
 * Answers questions about files, module versions and the Windows edition through Win32 calls, with
 * no state shared between them. The path splitters hand their work to the code page 932 helpers.
 * GetModuleVersion first has FileExists check the path, then reads the module's fixed version
 * block. GetOSDescription gathers version numbers, service pack and the IsSystem64Edition answer
 * into one structure, which DescribeOS turns into text.
 */
#include "misc/SystemInfo.h"

#include "misc/OSDescription.h"
#include "misc/PathSplit.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

BOOL FileExists(const char* lpszPath)
{
    if (lpszPath == NULL)
        return FALSE;
    size_t len = strlen(lpszPath);
    // At most 259 characters pass, so that the text and its terminator fit the 260 bytes of
    // szPath.
    if (len == 0 || len >= MAX_PATH)
        return FALSE;
    char szPath[MAX_PATH];
    memcpy(szPath, lpszPath, len + 1);
    // A folder given with its closing backslash; a trail byte 0x5C is no backslash.
    if (PathEndsWithSeparator932(szPath))
        szPath[len - 1] = '\0';
    return GetFileAttributesA(szPath) != INVALID_FILE_ATTRIBUTES;
}

void GetFileName(const char* lpszPath, char* lpszOut)
{
    if (lpszOut == NULL || lpszPath == NULL)
        return;
    PathFileName932(lpszPath, lpszOut, MAX_PATH);
}

void GetDirectoryName(const char* lpszPath, char* lpszOut)
{
    if (lpszOut == NULL || lpszPath == NULL)
        return;
    PathDirectoryName932(lpszPath, lpszOut, MAX_PATH);
}

namespace {
// Frees its block on each return path of GetModuleVersion. Copying is blocked, since two owners
// would free the same block twice.
class CHeapBuffer
{
public:
    explicit CHeapBuffer(DWORD dwSize) : m_lpData(malloc(dwSize)) {}
    ~CHeapBuffer() { free(m_lpData); }
    void* Get() const { return m_lpData; }

private:
    CHeapBuffer(const CHeapBuffer&);
    CHeapBuffer& operator=(const CHeapBuffer&);
    void* m_lpData;
};
} // namespace

void GetModuleVersion(const char* lpszPath, char* lpszOut)
{
    if (lpszOut == NULL)
        return;
    // Written first, so that each early return below leaves a usable text.
    lstrcpyA(lpszOut, "not found");
    if (!FileExists(lpszPath))
        return;
    DWORD dwHandle = 0;
    DWORD dwSize = GetFileVersionInfoSizeA(lpszPath, &dwHandle);
    if (dwSize == 0)
        return;
    CHeapBuffer buffer(dwSize);
    if (buffer.Get() == NULL)
        return;
    if (!GetFileVersionInfoA(lpszPath, 0, dwSize, buffer.Get()))
        return;
    VS_FIXEDFILEINFO* lpInfo = NULL;
    UINT uLen = 0;
    char szRoot[] = "\\";
    if (!VerQueryValueA(buffer.Get(), szRoot, (LPVOID*)&lpInfo, &uLen) || lpInfo == NULL ||
        uLen < sizeof(VS_FIXEDFILEINFO))
        return;
    wsprintfA(lpszOut, "%d.%d.%d.%d", (int)HIWORD(lpInfo->dwFileVersionMS), (int)LOWORD(lpInfo->dwFileVersionMS),
              (int)HIWORD(lpInfo->dwFileVersionLS), (int)LOWORD(lpInfo->dwFileVersionLS));
}

BOOL GetOSDescription(char* lpszOut)
{
    if (lpszOut == NULL)
        return FALSE;
    // A failed version query leaves an empty text, which WriteHeader prints without looking at the
    // result.
    lpszOut[0] = '\0';
    OSVERSIONINFOEXA vi;
    ZeroMemory(&vi, sizeof(vi));
    // The size tells GetVersionExA that this is the extended structure; product type and suite
    // mask are filled only then.
    vi.dwOSVersionInfoSize = sizeof(vi);
    if (!GetVersionExA((OSVERSIONINFOA*)&vi))
        return FALSE;
    SOSVersion version;
    version.ulMajor = vi.dwMajorVersion;
    version.ulMinor = vi.dwMinorVersion;
    version.ulBuild = vi.dwBuildNumber;
    version.nProductType = vi.wProductType;
    version.uSuiteMask = vi.wSuiteMask;
    vi.szCSDVersion[sizeof(vi.szCSDVersion) - 1] = '\0';
    version.lpszServicePack = vi.szCSDVersion;
    version.b64 = IsSystem64Edition() != FALSE;
    DescribeOS(version, lpszOut, 512);
    return TRUE;
}

BOOL IsSystem64Edition()
{
    if (sizeof(void*) == 8)
        return TRUE;
    // Looked up: Windows 2000 and the first XP lack it, and are 32-bit.
    typedef BOOL(WINAPI * PFNISWOW64PROCESS)(HANDLE, PBOOL);
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    PFNISWOW64PROCESS pfn = hKernel != NULL ? (PFNISWOW64PROCESS)(void*)GetProcAddress(hKernel, "IsWow64Process")
                                            : NULL;
    BOOL bWow64 = FALSE;
    // A 32-bit process sees TRUE here only when it runs on 64-bit Windows.
    return pfn != NULL && pfn(GetCurrentProcess(), &bWow64) && bWow64 ? TRUE : FALSE;
}

BOOL IsWindows2000()
{
    OSVERSIONINFOA osvi;
    memset(&osvi, 0, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi); // 148
    return GetVersionExA(&osvi) && osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0 ? TRUE : FALSE;
}
