// The decisions of a query to the shell's task-switch control that need no window: which
// indexes may be asked for, how large the exchange buffer is, what the request says and what
// the answer means, in the layout the shell's process speaks (TASK_LAYOUT).
#ifndef KESTREL_TASKREQUEST_H
#define KESTREL_TASKREQUEST_H

#include "taskbar/TaskRecords.h"

// Signed test against the count read just before: a count of -1 (never attached) or 0
// (control gone) admits no index at all.
bool TaskIndexInRange(int i, int count);

// Bytes of an exchange buffer: the record followed by textSize bytes for the text.
// 0 when textSize cannot be served: negative, too large, or below 1 while a text is wanted
// (the answer needs room for its NUL).
uint32_t TaskExchangeSize(uint32_t recordSize, int textSize, bool withText);

// The layout of the shell's records: a 64-bit shell process speaks the 64-bit one, whichever
// build sends the request.
const TASK_LAYOUT& TaskLayout(bool bShell64);

// Whether the shell process is 64-bit. self64: this program is a 64-bit build. haveWow64Query:
// the system has IsWow64Process (a system without it is 32-bit). selfWow64: this 32-bit program
// runs on a 64-bit system. shellKnown, shellWow64: the shell process could be asked, and it is a
// 32-bit process on a 64-bit system. A shell that cannot be asked is taken to be of this
// program's own kind on a 64-bit system, the only guess the system leaves.
bool TaskShellIs64(bool self64, bool haveWow64Query, bool selfWow64, bool shellKnown, bool shellWow64);

// An address of the shell's process as a number this program can use: false when it does not fit
// (a 64-bit shell's record above 4 GB seen from a 32-bit build).
bool TaskAddressFits(uint64_t address, uint32_t selfAddressSize);

// TB_GETBUTTONINFOA request for the record at the start of a remote buffer at remote (the
// record's size and cbSize are layout.infoSize). With a text, the text goes right behind the
// record in the same buffer.
void TaskFillButtonInfoRequest(const TASK_LAYOUT& layout, uint8_t* lpRecord, uint64_t remote, bool withText,
                               int textSize);

// TB_GETBUTTONINFOA request for the button's item data only (the facade's window query).
void TaskFillButtonDataRequest(const TASK_LAYOUT& layout, uint8_t* lpRecord);

// TCM_GETITEMA request, laid out the same way.
void TaskFillTabItemRequest(const TASK_LAYOUT& layout, uint8_t* lpRecord, uint64_t remote, bool withText, int textSize);

// The answers, whatever the layout.
struct TASK_BUTTON_ANSWER
{
    int32_t idCommand;
    int32_t iImage;
    uint8_t fsState;
    uint8_t fsStyle;
    uint16_t cx;
    uint64_t lParam; // the address of the shell's own record for the button
};

struct TASK_TAB_ANSWER
{
    uint32_t dwState;
    int32_t iImage;
    uint64_t lParam; // the button's window
};

TASK_BUTTON_ANSWER TaskReadButtonInfo(const TASK_LAYOUT& layout, const uint8_t* lpRecord);
TASK_TAB_ANSWER TaskReadTabItem(const TASK_LAYOUT& layout, const uint8_t* lpRecord);
// TB_GETBUTTON's command.
int32_t TaskReadButtonCommand(const TASK_LAYOUT& layout, const uint8_t* lpRecord);
// The first field of the shell's own record for a button (its window), layout.addressSize bytes.
uint64_t TaskReadAddress(const TASK_LAYOUT& layout, const uint8_t* lpValue);

// The buffer of one enumeration pass: the item record (with the text behind it on the
// toolbar, textSize bytes), then a RECT. 0 when textSize cannot be served.
uint32_t TaskPassRectOffset(const TASK_LAYOUT& layout, bool bTab, int textSize);
uint32_t TaskPassSize(const TASK_LAYOUT& layout, bool bTab, int textSize);

// A toolbar button as TB_GETBUTTONINFOA (BYINDEX, with state and command) answered it:
// lResult is the message's result, -1 for an index the control does not have.
// Usable: the command can be asked for its rectangle, as TB_GETBUTTON's would.
bool TaskPassCommandUsable(int32_t lResult, int32_t idCommand);
// Shown: 1 when usable and the state lacks TBSTATE_HIDDEN (what TB_ISBUTTONHIDDEN tests), else 0.
int TaskPassVisible(int32_t lResult, int32_t idCommand, uint8_t fsState);

#endif
