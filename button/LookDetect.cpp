#include "button/LookDetect.h"

#include "button/StyleNames.h"
#include "button/TaskbarEdge.h"
#include "settings/RegRead.h"

// One text value under HKEY_CURRENT_USER, or NULL when it cannot be read or does not fit in
// LOOK_VALUE_SIZE bytes. The spare byte ends a value stored without its terminator.
static const char* ReadLookText(const char* lpszKey, const char* lpszValue, char (&szText)[LOOK_VALUE_SIZE + 1])
{
    ZeroMemory(szText, sizeof(szText));
    if (!RegReadValue(HKEY_CURRENT_USER, lpszKey, lpszValue, (BYTE*)szText, LOOK_VALUE_SIZE))
        return NULL;
    return szText;
}

// One text value of an open key, read as ReadLookText reads it.
static const char* ReadKeyText(HKEY hKey, const char* lpszValue, char (&szText)[LOOK_VALUE_SIZE + 1])
{
    ZeroMemory(szText, sizeof(szText));
    DWORD cb = LOOK_VALUE_SIZE;
    if (hKey == NULL || RegQueryValueExA(hKey, lpszValue, NULL, NULL, (BYTE*)szText, &cb) != ERROR_SUCCESS) {
        ZeroMemory(szText, sizeof(szText));
        return NULL;
    }
    return szText;
}

int GetTaskbarPosType()
{
    // The callers run only while the shell's taskbar exists; without one, the default edge.
    HWND hTray = FindWindowA("Shell_TrayWnd", NULL);
    RECT rc;
    if (hTray == NULL || !GetWindowRect(hTray, &rc))
        return TBEDGE_BOTTOM;
    KRect rcTray = {rc.left, rc.top, rc.right, rc.bottom};
    return TaskbarEdgeOf(rcTray, MonitorRectOf(hTray));
}

KRect MonitorRectOf(HWND hWnd)
{
    // Nearest, not NULL: an auto-hidden taskbar may lie almost wholly off every monitor.
    MONITORINFO mi;
    ZeroMemory(&mi, sizeof(mi));
    mi.cbSize = sizeof(mi);
    HMONITOR hMonitor = MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST);
    if (hMonitor == NULL || !GetMonitorInfoA(hMonitor, &mi)) {
        KRect rcPrimary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return rcPrimary;
    }
    KRect rcMonitor = {mi.rcMonitor.left, mi.rcMonitor.top, mi.rcMonitor.right, mi.rcMonitor.bottom};
    return rcMonitor;
}

BOOL IsVisualStyleActive()
{
    char szText[LOOK_VALUE_SIZE + 1];
    return ThemeActiveOf(ReadLookText(LOOK_THEME_KEY, LOOK_THEME_ACTIVE, szText)) ? TRUE : FALSE;
}

int GetVisualStyleColor()
{
    char szText[LOOK_VALUE_SIZE + 1];
    return ColorSchemeOf(ReadLookText(LOOK_THEME_KEY, LOOK_COLOR_NAME, szText));
}

static int ClassicSizeScheme()
{
    char szText[LOOK_VALUE_SIZE + 1];
    char szKey[LOOK_SCHEME_KEY_SIZE];
    if (!ClassicSchemeKeyOf(ReadLookText(LOOK_SCHEMES_KEY, LOOK_SELECTED_STYLE, szText), szKey, sizeof(szKey)))
        return 0;
    return ClassicSizeSchemeOf(ReadLookText(szKey, LOOK_SELECTED_SIZE, szText));
}

int GetVisualStyleSize()
{
    char szText[LOOK_VALUE_SIZE + 1];
    if (IsVisualStyleActive())
        return SizeSchemeOf(ReadLookText(LOOK_THEME_KEY, LOOK_SIZE_NAME, szText));
    return ClassicSizeScheme();
}

void GetLookNow(LookNow* lpLook)
{
    lpLook->iEdge = GetTaskbarPosType();
    HKEY hTheme = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, LOOK_THEME_KEY, 0, KEY_READ, &hTheme) != ERROR_SUCCESS)
        hTheme = NULL;
    char szText[LOOK_VALUE_SIZE + 1];
    lpLook->bStyled = ThemeActiveOf(ReadKeyText(hTheme, LOOK_THEME_ACTIVE, szText)) ? TRUE : FALSE;
    lpLook->iColor = ColorSchemeOf(ReadKeyText(hTheme, LOOK_COLOR_NAME, szText));
    lpLook->iSize = lpLook->bStyled ? SizeSchemeOf(ReadKeyText(hTheme, LOOK_SIZE_NAME, szText)) : -1;
    if (hTheme != NULL)
        RegCloseKey(hTheme);
    if (!lpLook->bStyled)
        lpLook->iSize = ClassicSizeScheme();
}
