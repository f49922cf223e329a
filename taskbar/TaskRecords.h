// The records exchanged with the shell's task-switch control, in the 32-bit layout that the
// 32-bit shell process expects, whatever the build settings of this program. No Windows header:
// the SDK's own structs can change size with _WIN32_IE and packing, these cannot.
#ifndef KESTREL_TASKRECORDS_H
#define KESTREL_TASKRECORDS_H

#include <stddef.h>
#include <stdint.h>

// Toolbar messages and button-info mask bits.
#define TASK_TB_ISBUTTONHIDDEN 0x040Cu
#define TASK_TB_GETBUTTON 0x0417u
#define TASK_TB_BUTTONCOUNT 0x0418u
#define TASK_TB_GETRECT 0x0433u
#define TASK_TB_GETBUTTONINFOA 0x0441u

#define TASK_TBSTATE_HIDDEN 0x08u

#define TASK_TBIF_IMAGE 0x00000001u
#define TASK_TBIF_TEXT 0x00000002u
#define TASK_TBIF_STATE 0x00000004u
#define TASK_TBIF_STYLE 0x00000008u
#define TASK_TBIF_LPARAM 0x00000010u
#define TASK_TBIF_COMMAND 0x00000020u
#define TASK_TBIF_SIZE 0x00000040u
#define TASK_TBIF_BYINDEX 0x80000000u

// Tab-control messages and item mask bits.
#define TASK_TCM_GETITEMCOUNT 0x1304u
#define TASK_TCM_GETITEMA 0x1305u
#define TASK_TCM_GETITEMRECT 0x130Au

#define TASK_TCIF_TEXT 0x01u
#define TASK_TCIF_IMAGE 0x02u
#define TASK_TCIF_PARAM 0x08u
#define TASK_TCIF_STATE 0x10u

struct TBBUTTON32
{
    int32_t iBitmap;
    int32_t idCommand;
    uint8_t fsState;
    uint8_t fsStyle;
    uint8_t bReserved[2];
    uint32_t dwData;
    int32_t iString;
};

struct TBBUTTONINFO32
{
    uint32_t cbSize;
    uint32_t dwMask;
    int32_t idCommand;
    int32_t iImage;
    uint8_t fsState;
    uint8_t fsStyle;
    uint16_t cx;
    uint32_t lParam;
    uint32_t pszText; // an address in the shell process
    int32_t cchText;
};

struct TCITEM32
{
    uint32_t mask;
    uint32_t dwState;
    uint32_t dwStateMask;
    uint32_t pszText; // an address in the shell process
    int32_t cchTextMax;
    int32_t iImage;
    uint32_t lParam;
};

struct RECT32
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

static_assert(sizeof(TBBUTTON32) == 20, "TBBUTTON is 20 bytes in a 32-bit process");
static_assert(offsetof(TBBUTTON32, idCommand) == 4, "TBBUTTON layout");

static_assert(sizeof(TBBUTTONINFO32) == 32, "TBBUTTONINFOA is 32 bytes in a 32-bit process");
static_assert(offsetof(TBBUTTONINFO32, dwMask) == 4, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, iImage) == 12, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, fsState) == 16, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, fsStyle) == 17, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, cx) == 18, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, lParam) == 20, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, pszText) == 24, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO32, cchText) == 28, "TBBUTTONINFOA layout");

static_assert(sizeof(TCITEM32) == 28, "TCITEMA is 28 bytes in a 32-bit process");
static_assert(offsetof(TCITEM32, dwStateMask) == 8, "TCITEMA layout");
static_assert(offsetof(TCITEM32, pszText) == 12, "TCITEMA layout");
static_assert(offsetof(TCITEM32, cchTextMax) == 16, "TCITEMA layout");
static_assert(offsetof(TCITEM32, iImage) == 20, "TCITEMA layout");
static_assert(offsetof(TCITEM32, lParam) == 24, "TCITEMA layout");

static_assert(sizeof(RECT32) == 16, "RECT is 16 bytes");
static_assert(offsetof(RECT32, bottom) == 12, "RECT layout");

#endif
