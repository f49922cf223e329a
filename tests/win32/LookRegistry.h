// Test helpers for the look: registry values set for one test and put back after it, and a
// stand-in taskbar window of the shell's class.
#ifndef KESTREL_TEST_LOOKREGISTRY_H
#define KESTREL_TEST_LOOKREGISTRY_H

#include <windows.h>

#include <string.h>

// One value under HKEY_CURRENT_USER: removed while the test runs (then set by it), and
// restored as it was, key included, when the test ends.
class CSavedValue
{
public:
    CSavedValue(const char* lpszKey, const char* lpszValue) : m_lpszKey(lpszKey), m_lpszValue(lpszValue)
    {
        HKEY hKey;
        m_bKeyExisted = RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS;
        if (!m_bKeyExisted)
            return;
        m_cbData = sizeof(m_abData);
        m_bHad = RegQueryValueExA(hKey, lpszValue, NULL, &m_dwType, m_abData, &m_cbData) == ERROR_SUCCESS;
        RegDeleteValueA(hKey, lpszValue);
        RegCloseKey(hKey);
    }

    ~CSavedValue()
    {
        if (!m_bKeyExisted) {
            RegDeleteKeyA(HKEY_CURRENT_USER, m_lpszKey);
            return;
        }
        HKEY hKey;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_lpszKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
            return;
        if (m_bHad)
            RegSetValueExA(hKey, m_lpszValue, 0, m_dwType, m_abData, m_cbData);
        else
            RegDeleteValueA(hKey, m_lpszValue);
        RegCloseKey(hKey);
    }

    BOOL Set(const void* lpData, DWORD cbData, DWORD dwType = REG_BINARY)
    {
        HKEY hKey;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, m_lpszKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) !=
            ERROR_SUCCESS)
            return FALSE;
        LONG l = RegSetValueExA(hKey, m_lpszValue, 0, dwType, (const BYTE*)lpData, cbData);
        RegCloseKey(hKey);
        return l == ERROR_SUCCESS;
    }

    BOOL SetText(const char* lpszText) { return Set(lpszText, (DWORD)strlen(lpszText) + 1, REG_SZ); }

    BOOL Delete()
    {
        HKEY hKey;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, m_lpszKey, 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
            return TRUE;
        RegDeleteValueA(hKey, m_lpszValue);
        RegCloseKey(hKey);
        return TRUE;
    }

private:
    const char* m_lpszKey;
    const char* m_lpszValue;
    BOOL m_bKeyExisted = FALSE;
    BOOL m_bHad = FALSE;
    DWORD m_dwType = 0;
    BYTE m_abData[512];
    DWORD m_cbData = 0;

    CSavedValue(const CSavedValue&);
    CSavedValue& operator=(const CSavedValue&);
};

// A key that a test may create on the way to its values: removed after the test when it was
// not there before (once its subkeys are gone).
class CSavedKey
{
public:
    explicit CSavedKey(const char* lpszKey) : m_lpszKey(lpszKey)
    {
        HKEY hKey;
        m_bExisted = RegOpenKeyExA(HKEY_CURRENT_USER, lpszKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS;
        if (m_bExisted)
            RegCloseKey(hKey);
    }

    ~CSavedKey()
    {
        if (!m_bExisted)
            RegDeleteKeyA(HKEY_CURRENT_USER, m_lpszKey);
    }

private:
    const char* m_lpszKey;
    BOOL m_bExisted;

    CSavedKey(const CSavedKey&);
    CSavedKey& operator=(const CSavedKey&);
};

// A top-level window of class "Shell_TrayWnd" in the test process, shown and topmost so that
// it lies above the hidden one of Wine's own shell.
class CTestTray
{
public:
    CTestTray()
    {
        WNDCLASSA wc;
        ZeroMemory(&wc, sizeof(wc));
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "Shell_TrayWnd";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 100, 30, NULL, NULL, GetModuleHandleA(NULL), NULL);
    }

    ~CTestTray()
    {
        if (m_hWnd != NULL)
            DestroyWindow(m_hWnd);
        UnregisterClassA("Shell_TrayWnd", GetModuleHandleA(NULL)); // for any later test of the class
    }

    // Whether FindWindowA sees this window rather than another "Shell_TrayWnd".
    BOOL IsFound() const { return m_hWnd != NULL && FindWindowA("Shell_TrayWnd", NULL) == m_hWnd; }

    BOOL MoveTo(const RECT& rc)
    {
        if (!SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                          SWP_NOACTIVATE))
            return FALSE;
        RECT rcNow;
        return GetWindowRect(m_hWnd, &rcNow) && EqualRect(&rc, &rcNow);
    }

    HWND m_hWnd;

private:
    CTestTray(const CTestTray&);
    CTestTray& operator=(const CTestTray&);
};

#endif
