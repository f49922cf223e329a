// The commands the user can give a key of his own, and what such a key is: one number holding
// the virtual key in its low byte and the system's hot-key modifiers above it, 0 for no key.
// Stored in Kestrel.ini's "KEYS" section, one key per command.
// No Windows header.
#ifndef KESTREL_KEYLIST_H
#define KESTREL_KEYLIST_H

#include "settings/DataMgr.h"

enum KeyCommand
{
    KEYCMD_MOVE_LEFT = 0, // the active window's button one place left
    KEYCMD_MOVE_RIGHT = 1,
    KEYCMD_BY_PROGRAM = 2,
    KEYCMD_BY_TITLE = 3,
    KEYCMD_UNDO = 4,
    KEYCMD_SORT_MODE = 5, // sort mode opened from the keyboard: no order command
    KEYCMD_COUNT = 6
};

// The modifiers as RegisterHotKey takes them.
enum
{
    KEYMOD_ALT = 1,
    KEYMOD_CONTROL = 2,
    KEYMOD_SHIFT = 4,
    KEYMOD_WIN = 8
};

// The INI key of each command ("MoveLeft", "MoveRight", "ByProgram", "ByTitle", "Undo",
// "SortMode") and
// the field of the settings record that holds it.
extern const char* const g_lpszKeyNames[KEYCMD_COUNT];
extern int CDataMgr::*const g_apKeyFields[KEYCMD_COUNT];

inline int MakeKey(int nVk, int nMods)
{
    return (nVk & 0xFF) | ((nMods & 0x0F) << 8);
}
inline int KeyVk(int nKey)
{
    return nKey & 0xFF;
}
inline int KeyMods(int nKey)
{
    return (nKey >> 8) & 0x0F;
}

// The key, or 0 when the value names none: bits beyond the modifiers, no virtual key, a mouse
// button, or a modifier key on its own.
int ValidKey(int nKey);

// Today's single switch, MoveKeys=1: Ctrl+Win+Left and Ctrl+Win+Right for the two move
// commands, nothing for the others.
int LegacyMoveKey(int nCommand);
// What MoveKeys is written as for an earlier version reading the file: 1 exactly when the two
// move keys are the ones it knows.
int LegacyMoveKeysValue(int nLeft, int nRight);

// The hot-key control's word (virtual key, and HOTKEYF_ shift 1, control 2, alt 4, extended 8
// in the high byte) and the Win box beside it, which that control cannot show.
int KeyFromControl(unsigned uWord, bool bWin);
unsigned ControlWordOfKey(int nKey); // the extended flag set where the key is one of those
bool KeyHasWin(int nKey);

// A key given to two commands stays with the first of them: the system gives one window one
// key only once.
void DropDuplicateKeys(int* lpnKeys, int nCount);

#endif
