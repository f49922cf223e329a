// Kestrel's order commands, a row each. Everything that is a command's own is in its row, and
// every list made of the commands is made from this table: the menu's and the keys' dispatch
// (order/OrderCommandTable), the planners (order/OrderCommands.cpp), the keys' INI names and
// settings fields (settings/KeyList, settings/DataMgr.h), the Order page's rows
// (resources/Dialogs.rc), the "key is taken" box (app/WarningDialogs.cpp), the switches of the
// command line and their box (app/CommandLine.cpp, app/CommandHandOver.cpp), the help's index
// keyword of the switches (help/make_help.py) and the tests' lists.
//
// ROW(command, menu id, flags, trace text, planner, key, switch)
//   command    ORDERCMD_ name; the commands are numbered in the table's order (never stored).
//   menu id    the WM_COMMAND id of resources/ResourceIds.h that runs it, 0 for none.
//   flags      CMD_TEACHES: the ranking learns from the order it makes. CMD_AT_ONCE: it runs
//              when it comes, never waiting its turn behind the commands queued before it (for
//              a command that those commands may be waiting for); only a command the keeper
//              carries out itself, with a menu id, through which a handed-over one is posted.
//              0 for neither.
//   trace text its first trace line ("Command: ...").
//   planner    its planner in order/OrderCommands.cpp; NULL: a command the keeper carries out
//              itself (COrderKeeper::RunOwnCommand), not by planning an order.
//   key        CMD_KEY(KEYCMD_ name, slot, INI name, default, Japanese label, English label) or
//              CMD_NO_KEY. The slots count 0, 1, 2 ... through the rows that have a key (the
//              Order page's row, the INI line's place in "KEYS", the bit of a taken key); the
//              INI name is also the settings field's (Key<name>); the labels are the Order
//              page's, with their accelerators (the box shows them without).
//   switch     CMD_SWITCH(number, "/name", Japanese text, English text) or CMD_NO_SWITCH. The
//              number travels between versions in the command record: the next free one,
//              never renumbered. The texts are the line of the box that lists the commands.
// No Windows header; resources/Dialogs.rc includes it too.
#ifndef KESTREL_COMMANDTABLE_H
#define KESTREL_COMMANDTABLE_H

#include "ResourceIds.h"

#define CMD_TEACHES 1
#define CMD_AT_ONCE 2

// clang-format off
#define KESTREL_COMMANDS(ROW)                                                                                 \
    ROW(ORDERCMD_MOVE_LEFT, 0, CMD_TEACHES, "Command: move the active window's button left", PlanMoveLeft,    \
        CMD_KEY(KEYCMD_MOVE_LEFT, 0, MoveLeft, 0, "アクティブなボタンを左へ(&L)",                                \
                "Move the active window's button &left"),                                                    \
        CMD_NO_SWITCH)                                                                                        \
    ROW(ORDERCMD_MOVE_RIGHT, 0, CMD_TEACHES, "Command: move the active window's button right", PlanMoveRight, \
        CMD_KEY(KEYCMD_MOVE_RIGHT, 1, MoveRight, 0, "アクティブなボタンを右へ(&G)",                              \
                "Move the active window's button ri&ght"),                                                   \
        CMD_NO_SWITCH)                                                                                        \
    ROW(ORDERCMD_BY_PROGRAM, IDM_SORT_PROGRAM, 0, "Command: sort by program", PlanByProgram,                  \
        CMD_KEY(KEYCMD_BY_PROGRAM, 2, ByProgram, 0, "プログラム順に並べ替え(&P)", "Sort by &program"),           \
        CMD_SWITCH(1, "/sort:program", "プログラム順に並べ替え", "sort the taskbar by program"))                 \
    ROW(ORDERCMD_BY_TITLE, IDM_SORT_TITLE, 0, "Command: sort by title", PlanByTitle,                          \
        CMD_KEY(KEYCMD_BY_TITLE, 3, ByTitle, 0, "タイトル順に並べ替え(&T)", "Sort by &title"),                   \
        CMD_SWITCH(2, "/sort:title", "タイトル順に並べ替え", "sort it by title"))                                \
    ROW(ORDERCMD_UNDO, IDM_SORT_UNDO, CMD_TEACHES, "Command: undo", PlanUndo,                                 \
        CMD_KEY(KEYCMD_UNDO, 4, Undo, 0, "元に戻す(&N)", "U&ndo"),                                              \
        CMD_SWITCH(3, "/undo", "元に戻す", "undo the last change of the order"))                                \
    ROW(ORDERCMD_PLACE, IDM_ORDER_PLACE, 0, "Command: place the kept order", NULL,                            \
        CMD_NO_KEY,                                                                                           \
        CMD_SWITCH(4, "/place", "覚えている並び順に戻す", "put the buttons back into the kept order"))     \
    ROW(ORDERCMD_SORT_MODE, IDM_SORT_MODE, CMD_AT_ONCE, "Command: sort mode from the keyboard", NULL,         \
        CMD_KEY(KEYCMD_SORT_MODE, 5, SortMode, 0, "ソートモードを始める(&S)", "&Start sort mode"),             \
        CMD_SWITCH(6, "/sortmode", "キーボードでソートモードを始める", "start sort mode, to be used with the keys"))

// The one switch that is no order command; the box lists it last.
#define KESTREL_EXIT_SWITCH(SWITCH) SWITCH(5, "/exit", "Kestrel を終了", "end Kestrel")
// clang-format on

// Helpers for the users of the table: CMD_PICK(PREFIX_, column) becomes PREFIX_CMD_KEY(...)
// or PREFIX_CMD_NO_KEY (likewise for the switch), which the user defines, the second empty or
// with the value of a row without one.
#define CMD_PICK(prefix, column) prefix##column

#endif
