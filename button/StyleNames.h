// The look's numbers from the registry texts that describe it. The Win32 code reads the
// values (a value it cannot read, or longer than its 64-byte buffer, is passed as NULL).
#ifndef KESTREL_STYLENAMES_H
#define KESTREL_STYLENAMES_H

#include <stddef.h>

// Under HKEY_CURRENT_USER.
#define LOOK_THEME_KEY "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager"
#define LOOK_THEME_ACTIVE "ThemeActive"
#define LOOK_COLOR_NAME "ColorName"
#define LOOK_SIZE_NAME "SizeName"
#define LOOK_SCHEMES_KEY "Control Panel\\Appearance\\New Schemes"
#define LOOK_SELECTED_STYLE "SelectedStyle"
#define LOOK_SELECTED_SIZE "SelectedSize"
#define LOOK_VALUE_SIZE 64
#define LOOK_SCHEME_KEY_SIZE 128

// "ThemeActive": a visual style is active when the text starts with "1".
bool ThemeActiveOf(const char* lpszThemeActive);

// "ColorName", letter case aside: 2 "Metallic", 1 "HomeStead", 0 any other (iVSNo).
int ColorSchemeOf(const char* lpszColorName);

// "SizeName" under a visual style, letter case aside: 2 "ExtraLargeFonts", 1 "LargeFonts", 0
// any other.
int SizeSchemeOf(const char* lpszSizeName);

// "SelectedSize" of the classic scheme, by its first character: "2" large (1), "1" extra large
// (2), anything else normal (0).
int ClassicSizeSchemeOf(const char* lpszSelectedSize);

// The key of the classic scheme named by "SelectedStyle": the schemes key, a backslash and
// the name, in a buffer of LOOK_SCHEME_KEY_SIZE. False for a NULL name or a name too long.
bool ClassicSchemeKeyOf(const char* lpszSelectedStyle, char* lpszKey, size_t nKey);

#endif
