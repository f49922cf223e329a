/*
 * Turns queries into bytes and answered bytes back into values without calling Windows. A caller
 * sizes its buffer with TaskExchangeSize, lets a TaskFill function write the request, and decodes
 * what came back with the matching TaskRead function. Field positions and pointer width come from
 * the TASK_LAYOUT passed in, so one code path serves both layouts, and no state is kept between
 * calls.
 */
#include "taskbar/TaskRequest.h"

#include <string.h>

bool TaskIndexInRange(int i, int count)
{
    return i >= 0 && i < count;
}

uint32_t TaskExchangeSize(uint32_t recordSize, int textSize, bool withText)
{
    // Far above any title; keeps the sum clear of overflow and the allocation sane.
    const int kMaxText = 0x100000;
    if (textSize < 0 || textSize > kMaxText)
        return 0;
    if (withText && textSize < 1)
        return 0;
    // A served size includes the record, which leaves 0 free to mean refusal: a 32-byte record
    // with textSize 260 gives 292, while textSize 0 gives 32 without a text and 0 with one.
    return recordSize + (uint32_t)textSize;
}

const TASK_LAYOUT& TaskLayout(bool bShell64)
{
    return bShell64 ? kTaskLayout64 : kTaskLayout32;
}

bool TaskShellIs64(bool self64, bool haveWow64Query, bool selfWow64, bool shellKnown, bool shellWow64)
{
    if (!self64 && (!haveWow64Query || !selfWow64))
        return false; // a 32-bit system has only 32-bit shells
    if (!haveWow64Query || !shellKnown)
        return self64;
    // From here on the system is 64-bit, where a process outside WOW64 is a 64-bit one.
    return !shellWow64;
}

bool TaskAddressFits(uint64_t address, uint32_t selfAddressSize)
{
    return selfAddressSize >= 8 || address <= 0xFFFFFFFFu;
}

// The records are little-endian, as both architectures are.
static void Put(uint8_t* lpRecord, uint32_t offset, uint64_t value, uint32_t size)
{
    // Written byte by byte, so offset needs no alignment. Only the low size bytes are kept: 0x0417
    // with size 4 becomes 17 04 00 00.
    for (uint32_t i = 0; i < size; i++)
        lpRecord[offset + i] = (uint8_t)(value >> (8 * i));
}

static uint64_t Get(const uint8_t* lpRecord, uint32_t offset, uint32_t size)
{
    uint64_t value = 0;
    for (uint32_t i = 0; i < size; i++)
        value |= (uint64_t)lpRecord[offset + i] << (8 * i);
    // Each byte was widened before its shift because an 8-byte field shifts by up to 56 bits, more
    // than an int holds.
    return value;
}

void TaskFillButtonInfoRequest(const TASK_LAYOUT& layout, uint8_t* lpRecord, uint64_t remote, bool withText,
                               int textSize)
{
    memset(lpRecord, 0, layout.infoSize);
    uint32_t mask = TASK_TBIF_BYINDEX | TASK_TBIF_IMAGE | TASK_TBIF_STATE | TASK_TBIF_STYLE | TASK_TBIF_LPARAM |
                    TASK_TBIF_COMMAND | TASK_TBIF_SIZE;
    if (withText) {
        mask |= TASK_TBIF_TEXT;
        // The control follows this pointer inside its own process, hence remote and not lpRecord.
        // In the 32-bit layout a buffer at 0x10000 has its text at 0x10020.
        Put(lpRecord, layout.infoText, remote + layout.infoSize, layout.addressSize);
        Put(lpRecord, layout.infoTextMax, (uint32_t)textSize, 4);
    }
    Put(lpRecord, 0, layout.infoSize, 4);
    Put(lpRecord, layout.infoMask, mask, 4);
}

void TaskFillButtonDataRequest(const TASK_LAYOUT& layout, uint8_t* lpRecord)
{
    memset(lpRecord, 0, layout.infoSize);
    Put(lpRecord, 0, layout.infoSize, 4);
    // Without the text bit no text pointer is needed, and a buffer of infoSize bytes is enough.
    Put(lpRecord, layout.infoMask, TASK_TBIF_BYINDEX | TASK_TBIF_LPARAM, 4);
}

void TaskFillTabItemRequest(const TASK_LAYOUT& layout, uint8_t* lpRecord, uint64_t remote, bool withText, int textSize)
{
    memset(lpRecord, 0, layout.tabSize);
    uint32_t mask = TASK_TCIF_IMAGE | TASK_TCIF_PARAM | TASK_TCIF_STATE;
    if (withText) {
        mask |= TASK_TCIF_TEXT;
        Put(lpRecord, layout.tabText, remote + layout.tabSize, layout.addressSize);
        Put(lpRecord, layout.tabTextMax, (uint32_t)textSize, 4);
    }
    Put(lpRecord, layout.tabMask, mask, 4);
}

TASK_BUTTON_ANSWER TaskReadButtonInfo(const TASK_LAYOUT& layout, const uint8_t* lpRecord)
{
    TASK_BUTTON_ANSWER a;
    // The cast through uint32_t restores the sign: the bytes FF FF FF FF give -1, not 4294967295.
    a.idCommand = (int32_t)(uint32_t)Get(lpRecord, layout.infoCommand, 4);
    a.iImage = (int32_t)(uint32_t)Get(lpRecord, layout.infoImage, 4);
    a.fsState = (uint8_t)Get(lpRecord, layout.infoState, 1);
    a.fsStyle = (uint8_t)Get(lpRecord, layout.infoStyle, 1);
    a.cx = (uint16_t)Get(lpRecord, layout.infoCx, 2);
    a.lParam = Get(lpRecord, layout.infoParam, layout.addressSize);
    return a;
}

TASK_TAB_ANSWER TaskReadTabItem(const TASK_LAYOUT& layout, const uint8_t* lpRecord)
{
    TASK_TAB_ANSWER a;
    a.dwState = (uint32_t)Get(lpRecord, layout.tabState, 4);
    a.iImage = (int32_t)(uint32_t)Get(lpRecord, layout.tabImage, 4);
    a.lParam = Get(lpRecord, layout.tabParam, layout.addressSize);
    return a;
}

int32_t TaskReadButtonCommand(const TASK_LAYOUT& layout, const uint8_t* lpRecord)
{
    return (int32_t)(uint32_t)Get(lpRecord, layout.buttonCommand, 4);
}

uint64_t TaskReadAddress(const TASK_LAYOUT& layout, const uint8_t* lpValue)
{
    return Get(lpValue, 0, layout.addressSize);
}

uint32_t TaskPassRectOffset(const TASK_LAYOUT& layout, bool bTab, int textSize)
{
    if (bTab)
        return layout.tabSize;
    // Passing true demands room for at least the NUL. With the 32-bit layout and textSize 260 the
    // RECT starts at 292 and the whole pass takes 308 bytes.
    return TaskExchangeSize(layout.infoSize, textSize, true);
}

uint32_t TaskPassSize(const TASK_LAYOUT& layout, bool bTab, int textSize)
{
    const uint32_t offset = TaskPassRectOffset(layout, bTab, textSize);
    // A refused size must stay 0; adding the RECT to it would pass for a valid 16-byte buffer.
    return offset == 0 ? 0 : offset + sizeof(RECT32);
}

bool TaskPassCommandUsable(int32_t lResult, int32_t idCommand)
{
    return lResult != -1 && idCommand >= 0;
}

int TaskPassVisible(int32_t lResult, int32_t idCommand, uint8_t fsState)
{
    if (!TaskPassCommandUsable(lResult, idCommand))
        return 0;
    return (fsState & TASK_TBSTATE_HIDDEN) == 0 ? 1 : 0;
}
