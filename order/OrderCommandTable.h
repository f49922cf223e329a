// The order commands in one table: a row per command, in the order of their numbers. Each row
// holds the command, the menu id that runs it (resources/ResourceIds.h; the menu's texts are in
// resources/TrayMenu.rc; 0: no menu id), the user's key that runs it (settings/KeyList.h;
// ORDERCMD_NO_KEY: none), whether the ranking learns from the order it makes, its first trace
// line, and its planner in OrderCommands.cpp (NULL: the keeper's own placement, no planner).
// A new command is a row here and its planner there.
// No Windows header.
#ifndef KESTREL_ORDERCOMMANDTABLE_H
#define KESTREL_ORDERCOMMANDTABLE_H

#include "resources/ResourceIds.h"
#include "settings/KeyList.h"

#define ORDERCMD_NO_KEY (-1)

// ROW(command, menu id, key, teaches, trace text, planner)
#define ORDER_COMMANDS(ROW)                                                                                           \
    ROW(ORDERCMD_BY_PROGRAM, IDM_SORT_PROGRAM, KEYCMD_BY_PROGRAM, false, "Command: sort by program", PlanByProgram)   \
    ROW(ORDERCMD_BY_TITLE, IDM_SORT_TITLE, KEYCMD_BY_TITLE, false, "Command: sort by title", PlanByTitle)             \
    ROW(ORDERCMD_UNDO, IDM_SORT_UNDO, KEYCMD_UNDO, true, "Command: undo", PlanUndo)                                   \
    ROW(ORDERCMD_MOVE_LEFT, 0, KEYCMD_MOVE_LEFT, true, "Command: move the active window's button left", PlanMoveLeft) \
    ROW(ORDERCMD_MOVE_RIGHT, 0, KEYCMD_MOVE_RIGHT, true, "Command: move the active window's button right",            \
        PlanMoveRight)                                                                                                \
    ROW(ORDERCMD_PLACE, IDM_ORDER_PLACE, ORDERCMD_NO_KEY, false, "Command: place the kept order", NULL)

#define ORDER_COMMAND_ENUM(nCommand, nMenuId, nKey, bTeaches, lpszTrace, Planner) nCommand,
enum OrderCommand
{
    ORDERCMD_NONE = 0,
    ORDER_COMMANDS(ORDER_COMMAND_ENUM) ORDERCMD_END // one beyond the last
};
#undef ORDER_COMMAND_ENUM

#define ORDER_COMMAND_COUNT (ORDERCMD_END - 1)

struct OrderCommandRow
{
    int nCommand;
    int nMenuId;
    int nKey;
    bool bTeaches;
    const char* lpszTrace;
};

// The row of a command, NULL for ORDERCMD_NONE or a number beyond the table.
const OrderCommandRow* OrderCommandRowOf(int nCommand);
// The command a menu id or a user's key runs; ORDERCMD_NONE for none.
int OrderCommandOfMenuId(int nMenuId);
int OrderCommandOfKey(int nKey);

#endif
