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
    return recordSize + (uint32_t)textSize;
}

void TaskFillButtonInfoRequest(TBBUTTONINFO32* lpRecord, uint32_t dwRemote, bool withText, int textSize)
{
    memset(lpRecord, 0, sizeof(*lpRecord));
    lpRecord->cbSize = sizeof(TBBUTTONINFO32);
    lpRecord->dwMask = TASK_TBIF_BYINDEX | TASK_TBIF_IMAGE | TASK_TBIF_STATE | TASK_TBIF_STYLE | TASK_TBIF_LPARAM |
                       TASK_TBIF_COMMAND | TASK_TBIF_SIZE;
    if (withText) {
        lpRecord->dwMask |= TASK_TBIF_TEXT;
        lpRecord->pszText = dwRemote + sizeof(TBBUTTONINFO32);
        lpRecord->cchText = textSize;
    }
}

void TaskFillButtonDataRequest(TBBUTTONINFO32* lpRecord)
{
    memset(lpRecord, 0, sizeof(*lpRecord));
    lpRecord->cbSize = sizeof(TBBUTTONINFO32);
    lpRecord->dwMask = TASK_TBIF_BYINDEX | TASK_TBIF_LPARAM;
}

void TaskFillTabItemRequest(TCITEM32* lpRecord, uint32_t dwRemote, bool withText, int textSize)
{
    memset(lpRecord, 0, sizeof(*lpRecord));
    lpRecord->mask = TASK_TCIF_IMAGE | TASK_TCIF_PARAM | TASK_TCIF_STATE;
    if (withText) {
        lpRecord->mask |= TASK_TCIF_TEXT;
        lpRecord->pszText = dwRemote + sizeof(TCITEM32);
        lpRecord->cchTextMax = textSize;
    }
}

uint32_t TaskPassRectOffset(bool bTab, int textSize)
{
    if (bTab)
        return sizeof(TCITEM32);
    return TaskExchangeSize(sizeof(TBBUTTONINFO32), textSize, true);
}

uint32_t TaskPassSize(bool bTab, int textSize)
{
    const uint32_t offset = TaskPassRectOffset(bTab, textSize);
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
