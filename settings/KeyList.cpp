#include "settings/KeyList.h"

namespace {

// Each list takes the rows that have a key, in the table's order; the slots must count up
// through them for that order to be the slots' (checked below).
#define KEY_COLUMN(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(KEY_COLUMN_, key)
#define KEY_COLUMN_CMD_NO_KEY

#define KEY_COLUMN_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) nSlot,
constexpr int s_anKeySlots[] = {KESTREL_COMMANDS(KEY_COLUMN)};
#undef KEY_COLUMN_CMD_KEY

} // namespace

#define KEY_COLUMN_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) #Name,
const char* const g_lpszKeyNames[KEYCMD_COUNT] = {KESTREL_COMMANDS(KEY_COLUMN)};
#undef KEY_COLUMN_CMD_KEY

#define KEY_COLUMN_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) &CDataMgr::Key##Name,
int CDataMgr::*const g_apKeyFields[KEYCMD_COUNT] = {KESTREL_COMMANDS(KEY_COLUMN)};
#undef KEY_COLUMN_CMD_KEY

#define KEY_COLUMN_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) nDefault,
const int g_anKeyDefaults[KEYCMD_COUNT] = {KESTREL_COMMANDS(KEY_COLUMN)};
#undef KEY_COLUMN_CMD_KEY

#undef KEY_COLUMN_CMD_NO_KEY
#undef KEY_COLUMN

static_assert(sizeof(s_anKeySlots) / sizeof(s_anKeySlots[0]) == KEYCMD_COUNT, "a slot per key");

constexpr bool SlotsCountUp()
{
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        if (s_anKeySlots[n] != n)
            return false;
    }
    return true;
}
static_assert(SlotsCountUp(), "the key slots of the command table count 0, 1, 2 ... through its rows with a key");
// The Order page numbers its key and Win controls 1060 + slot and 1070 + slot.
static_assert(KEYCMD_COUNT <= 10, "room for ten keys on the Order page");
// A taken key is one bit of an unsigned.
static_assert(KEYCMD_COUNT <= 32, "a bit per key");

namespace {

const int kVkLeft = 0x25;
const int kVkRight = 0x27;

bool IsModifierVk(int nVk)
{
    // Shift, Ctrl, Alt, the Windows keys and their left and right forms.
    return (nVk >= 0x10 && nVk <= 0x12) || nVk == 0x5B || nVk == 0x5C || (nVk >= 0xA0 && nVk <= 0xA5);
}

bool IsMouseVk(int nVk)
{
    return nVk == 0x01 || nVk == 0x02 || (nVk >= 0x04 && nVk <= 0x06);
}

// The keys a hot-key control names by their extended form: without the flag it calls the
// arrows, Insert, Delete, Home, End, Page Up and Page Down by their number-pad names.
bool IsExtendedVk(int nVk)
{
    return (nVk >= 0x21 && nVk <= 0x28) || nVk == 0x2D || nVk == 0x2E || nVk == 0x6F || nVk == 0x90;
}

// HOTKEYF_SHIFT 1 and HOTKEYF_ALT 4 stand the other way round in RegisterHotKey's modifiers.
int SwapShiftAlt(int nMods)
{
    return (nMods & 0x02) | ((nMods & 0x01) << 2) | ((nMods & 0x04) >> 2);
}

} // namespace

int ValidKey(int nKey)
{
    if (nKey <= 0 || nKey > 0x0FFF)
        return 0;
    const int nVk = KeyVk(nKey);
    if (nVk == 0 || nVk == 0xFF || IsMouseVk(nVk) || IsModifierVk(nVk))
        return 0;
    return nKey;
}

int LegacyMoveKey(int nCommand)
{
    if (nCommand == KEYCMD_MOVE_LEFT)
        return MakeKey(kVkLeft, KEYMOD_CONTROL | KEYMOD_WIN);
    if (nCommand == KEYCMD_MOVE_RIGHT)
        return MakeKey(kVkRight, KEYMOD_CONTROL | KEYMOD_WIN);
    return 0;
}

int LegacyMoveKeysValue(int nLeft, int nRight)
{
    return nLeft == LegacyMoveKey(KEYCMD_MOVE_LEFT) && nRight == LegacyMoveKey(KEYCMD_MOVE_RIGHT) ? 1 : 0;
}

int KeyFromControl(unsigned uWord, bool bWin)
{
    const int nVk = static_cast<int>(uWord & 0xFF);
    if (nVk == 0)
        return 0;
    const int nMods = SwapShiftAlt(static_cast<int>((uWord >> 8) & 0x07)) | (bWin ? KEYMOD_WIN : 0);
    return ValidKey(MakeKey(nVk, nMods));
}

unsigned ControlWordOfKey(int nKey)
{
    nKey = ValidKey(nKey);
    if (nKey == 0)
        return 0;
    const int nVk = KeyVk(nKey);
    const int nFlags = SwapShiftAlt(KeyMods(nKey) & 0x07) | (IsExtendedVk(nVk) ? 0x08 : 0);
    return static_cast<unsigned>(nVk | (nFlags << 8));
}

bool KeyHasWin(int nKey)
{
    return ValidKey(nKey) != 0 && (KeyMods(nKey) & KEYMOD_WIN) != 0;
}

void DropDuplicateKeys(int* lpnKeys, int nCount)
{
    for (int i = 0; i < nCount; i++) {
        for (int j = 0; j < i && lpnKeys[i] != 0; j++) {
            if (lpnKeys[j] == lpnKeys[i])
                lpnKeys[i] = 0;
        }
    }
}
