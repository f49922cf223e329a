// The order commands of resources/CommandTable.h as the keeper looks them up: a row per
// command, in the order of their numbers, with its menu id (0: none), its key (settings/KeyList.h;
// ORDERCMD_NO_KEY: none), whether the ranking learns from it, its first trace line and whether
// it has a planner. The planners are in OrderCommands.cpp.
// No Windows header.
#ifndef KESTREL_ORDERCOMMANDTABLE_H
#define KESTREL_ORDERCOMMANDTABLE_H

#include "resources/CommandTable.h"
#include "settings/KeyList.h"

#define ORDERCMD_NO_KEY (-1)

#define ORDER_COMMAND_ENUM(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) nCommand,
enum OrderCommand
{
    ORDERCMD_NONE = 0,
    KESTREL_COMMANDS(ORDER_COMMAND_ENUM) ORDERCMD_END // one beyond the last
};
#undef ORDER_COMMAND_ENUM

#define ORDER_COMMAND_COUNT (ORDERCMD_END - 1)

struct OrderCommandRow
{
    int nCommand;
    int nMenuId;
    int nKey;
    bool bTeaches;
    bool bAtOnce; // runs when it comes, never queued (CMD_AT_ONCE)
    const char* lpszTrace;
    bool bPlans; // a planner's, not one the keeper carries out itself; with a menu id, a Sort menu item
};

// The row of a command, NULL for ORDERCMD_NONE or a number beyond the table.
const OrderCommandRow* OrderCommandRowOf(int nCommand);
// The command a menu id or a user's key runs; ORDERCMD_NONE for none.
int OrderCommandOfMenuId(int nMenuId);
int OrderCommandOfKey(int nKey);

#endif
