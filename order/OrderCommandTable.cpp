#include "order/OrderCommandTable.h"

#include <stddef.h>

namespace {

constexpr bool SameText(const char* a, const char* b)
{
    return *a == *b && (*a == '\0' || SameText(a + 1, b + 1));
}

// The planner is a name here, declared in OrderCommands.cpp only: a row names it or NULL.
#define ORDER_COMMAND_ROW(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) \
    {nCommand,                                                                    \
     nMenuId,                                                                     \
     CMD_PICK(ORDER_COMMAND_KEY_, key),                                           \
     ((nFlags)&CMD_TEACHES) != 0,                                                 \
     ((nFlags)&CMD_AT_ONCE) != 0,                                                 \
     lpszTrace,                                                                   \
     !SameText(#Planner, "NULL")},
#define ORDER_COMMAND_KEY_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) nKey
#define ORDER_COMMAND_KEY_CMD_NO_KEY ORDERCMD_NO_KEY
constexpr OrderCommandRow s_aRows[] = {KESTREL_COMMANDS(ORDER_COMMAND_ROW)};
#undef ORDER_COMMAND_ROW
#undef ORDER_COMMAND_KEY_CMD_KEY
#undef ORDER_COMMAND_KEY_CMD_NO_KEY

static_assert(sizeof(s_aRows) / sizeof(s_aRows[0]) == ORDER_COMMAND_COUNT, "a row per command");

// A command that runs at once is the keeper's own and has a menu id: a handed-over one is posted
// to the message loop as that id.
constexpr bool AtOnceRowsAreOwnWithId(int r = 0)
{
    return r == ORDER_COMMAND_COUNT ||
           ((!s_aRows[r].bAtOnce || (!s_aRows[r].bPlans && s_aRows[r].nMenuId != 0)) && AtOnceRowsAreOwnWithId(r + 1));
}
static_assert(AtOnceRowsAreOwnWithId(), "a CMD_AT_ONCE row has planner NULL and a menu id");

} // namespace

const OrderCommandRow* OrderCommandRowOf(int nCommand)
{
    // Commands count from 1 and rows from 0; both follow the same list, so command 1 is row 0.
    return nCommand > ORDERCMD_NONE && nCommand < ORDERCMD_END ? &s_aRows[nCommand - 1] : NULL;
}

int OrderCommandOfMenuId(int nMenuId)
{
    for (int r = 0; r < ORDER_COMMAND_COUNT; r++) {
        // 0 marks rows without a menu id, so it must not match them.
        if (nMenuId != 0 && s_aRows[r].nMenuId == nMenuId)
            return s_aRows[r].nCommand;
    }
    return ORDERCMD_NONE;
}

int OrderCommandOfKey(int nKey)
{
    for (int r = 0; r < ORDER_COMMAND_COUNT; r++) {
        if (nKey >= 0 && s_aRows[r].nKey == nKey)
            return s_aRows[r].nCommand;
    }
    return ORDERCMD_NONE;
}
