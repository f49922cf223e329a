// The commands the user can give a key of his own, and what such a key is: one number holding
// the virtual key in its low byte and the system's hot-key modifiers above it, 0 for no key.
// Stored in Kestrel.ini's "KEYS" section, one key per command.
// No Windows header.
#ifndef KESTREL_KEYLIST_H
#define KESTREL_KEYLIST_H

#include "resources/CommandTable.h"
#include "settings/DataMgr.h"

// The commands of resources/CommandTable.h that have a key, numbered by their slot there.
#define KEYLIST_ENUM(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(KEYLIST_ENUM_, key)
#define KEYLIST_ENUM_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) nKey = nSlot,
#define KEYLIST_ENUM_CMD_NO_KEY
#define KEYLIST_COUNT(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) +CMD_PICK(KEYLIST_COUNT_, key)
#define KEYLIST_COUNT_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) 1
#define KEYLIST_COUNT_CMD_NO_KEY 0
enum KeyCommand
{
    KESTREL_COMMANDS(KEYLIST_ENUM) KEYCMD_COUNT = 0 KESTREL_COMMANDS(KEYLIST_COUNT)
};
#undef KEYLIST_ENUM
#undef KEYLIST_ENUM_CMD_KEY
#undef KEYLIST_ENUM_CMD_NO_KEY
#undef KEYLIST_COUNT
#undef KEYLIST_COUNT_CMD_KEY
#undef KEYLIST_COUNT_CMD_NO_KEY

// The modifiers as RegisterHotKey takes them.
enum
{
    KEYMOD_ALT = 1,
    KEYMOD_CONTROL = 2,
    KEYMOD_SHIFT = 4,
    KEYMOD_WIN = 8
};

// The INI key of each command ("MoveLeft", "MoveRight", "ByProgram", "ByTitle", "Undo" ...), the
// field of the settings record that holds it and its default, by slot.
extern const char* const g_lpszKeyNames[KEYCMD_COUNT];
extern int CDataMgr::*const g_apKeyFields[KEYCMD_COUNT];
extern const int g_anKeyDefaults[KEYCMD_COUNT];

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
