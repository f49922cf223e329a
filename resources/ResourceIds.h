// Resource and command identifiers of Kestrel.exe.
#ifndef KESTREL_RESOURCEIDS_H
#define KESTREL_RESOURCEIDS_H

#define IDI_KESTREL 100         // program icon (16x16 and 32x32)
#define IDI_KESTREL_WARNING 102 // icon of the start-up warning dialogs

// Tray menu commands ("IDM_MENU_TRAYICON_00" Japanese, "IDM_MENU_TRAYICON_01" English).
#define IDM_EXIT 40001
#define IDM_ABOUT 40002
#define IDM_HELP 40003
#define IDM_OPTION 40004
// The "Sort" submenu, second in the pop-up, right after the options command.
#define IDM_SORT_PROGRAM 40010
#define IDM_SORT_TITLE 40011
#define IDM_SORT_UNDO 40012
// No menu item: the command line's /place, the kept order put back as after a shell restart.
#define IDM_ORDER_PLACE 40013
// No menu item: the user's SortMode key and the command line's /sortmode, sort mode opened
// from the keyboard.
#define IDM_SORT_MODE 40014

#endif
