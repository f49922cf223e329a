// The records exchanged with the shell's task-switch control, in both layouts a shell can speak:
// the 32-bit one of a 32-bit shell process and the 64-bit one of a 64-bit shell, whatever the
// build of this program (a 64-bit Kestrel can meet a 32-bit shell, and the other way round).
// No Windows header: the SDK's own structs change with _WIN32_IE, packing and the architecture,
// these cannot. The readers go through TASK_LAYOUT, the offsets of one layout as data.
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

// The 64-bit layouts: pointer-sized members are 8 bytes and aligned to 8, so padding appears
// where the 32-bit layout had none. The padding is spelled out to keep the layout independent of
// the compiler's alignment of 64-bit integers.
struct TBBUTTON64
{
    int32_t iBitmap;
    int32_t idCommand;
    uint8_t fsState;
    uint8_t fsStyle;
    uint8_t bReserved[6];
    uint64_t dwData;
    int64_t iString;
};

struct TBBUTTONINFO64
{
    uint32_t cbSize;
    uint32_t dwMask;
    int32_t idCommand;
    int32_t iImage;
    uint8_t fsState;
    uint8_t fsStyle;
    uint16_t cx;
    uint32_t uPad1;
    uint64_t lParam;
    uint64_t pszText; // an address in the shell process
    int32_t cchText;
    uint32_t uPad2;
};

struct TCITEM64
{
    uint32_t mask;
    uint32_t dwState;
    uint32_t dwStateMask;
    uint32_t uPad1;
    uint64_t pszText; // an address in the shell process
    int32_t cchTextMax;
    int32_t iImage;
    uint64_t lParam;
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

static_assert(sizeof(TBBUTTON64) == 32, "TBBUTTON is 32 bytes in a 64-bit process");
static_assert(offsetof(TBBUTTON64, idCommand) == 4, "TBBUTTON layout");
static_assert(offsetof(TBBUTTON64, dwData) == 16, "TBBUTTON layout");

static_assert(sizeof(TBBUTTONINFO64) == 48, "TBBUTTONINFOA is 48 bytes in a 64-bit process");
static_assert(offsetof(TBBUTTONINFO64, iImage) == 12, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO64, fsState) == 16, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO64, cx) == 18, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO64, lParam) == 24, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO64, pszText) == 32, "TBBUTTONINFOA layout");
static_assert(offsetof(TBBUTTONINFO64, cchText) == 40, "TBBUTTONINFOA layout");

static_assert(sizeof(TCITEM64) == 40, "TCITEMA is 40 bytes in a 64-bit process");
static_assert(offsetof(TCITEM64, pszText) == 16, "TCITEMA layout");
static_assert(offsetof(TCITEM64, cchTextMax) == 24, "TCITEMA layout");
static_assert(offsetof(TCITEM64, iImage) == 28, "TCITEMA layout");
static_assert(offsetof(TCITEM64, lParam) == 32, "TCITEMA layout");

static_assert(sizeof(RECT32) == 16, "RECT is 16 bytes");
static_assert(offsetof(RECT32, bottom) == 12, "RECT layout");

// Where the fields of the three records lie in one layout. The RECT is the same in both.
struct TASK_LAYOUT
{
    uint32_t addressSize; // a pointer of the shell process: 4 or 8 bytes

    uint32_t buttonSize; // TBBUTTON
    uint32_t buttonCommand;
    uint32_t buttonData;

    uint32_t infoSize; // TBBUTTONINFOA, also its cbSize
    uint32_t infoMask;
    uint32_t infoCommand;
    uint32_t infoImage;
    uint32_t infoState;
    uint32_t infoStyle;
    uint32_t infoCx;
    uint32_t infoParam;
    uint32_t infoText;
    uint32_t infoTextMax;

    uint32_t tabSize; // TCITEMA
    uint32_t tabMask;
    uint32_t tabState;
    uint32_t tabText;
    uint32_t tabTextMax;
    uint32_t tabImage;
    uint32_t tabParam;
};

#define TASK_LAYOUT_OF(button, info, tab, address)                                                                     \
    {                                                                                                                  \
        address, sizeof(button), offsetof(button, idCommand), offsetof(button, dwData), sizeof(info),                  \
            offsetof(info, dwMask), offsetof(info, idCommand), offsetof(info, iImage), offsetof(info, fsState),        \
            offsetof(info, fsStyle), offsetof(info, cx), offsetof(info, lParam), offsetof(info, pszText),              \
            offsetof(info, cchText), sizeof(tab), offsetof(tab, mask), offsetof(tab, dwState), offsetof(tab, pszText), \
            offsetof(tab, cchTextMax), offsetof(tab, iImage), offsetof(tab, lParam)                                    \
    }

// The layout of a 32-bit shell process, and of a 64-bit one.
static const TASK_LAYOUT kTaskLayout32 = TASK_LAYOUT_OF(TBBUTTON32, TBBUTTONINFO32, TCITEM32, 4);
static const TASK_LAYOUT kTaskLayout64 = TASK_LAYOUT_OF(TBBUTTON64, TBBUTTONINFO64, TCITEM64, 8);

#endif
