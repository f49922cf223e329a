// The decisions of a query to the shell's task-switch control that need no window: which
// indexes may be asked for, how large the exchange buffer is, and what the request says.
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

// TB_GETBUTTONINFOA request for the record at the start of a remote buffer at dwRemote.
// With a text, the text goes right behind the record in the same buffer.
void TaskFillButtonInfoRequest(TBBUTTONINFO32* lpRecord, uint32_t dwRemote, bool withText, int textSize);

// TB_GETBUTTONINFOA request for the button's item data only (the facade's window query).
void TaskFillButtonDataRequest(TBBUTTONINFO32* lpRecord);

// TCM_GETITEMA request, laid out the same way.
void TaskFillTabItemRequest(TCITEM32* lpRecord, uint32_t dwRemote, bool withText, int textSize);

// The buffer of one enumeration pass: the item record (with the text behind it on the
// toolbar, textSize bytes), then a RECT. 0 when textSize cannot be served.
uint32_t TaskPassRectOffset(bool bTab, int textSize);
uint32_t TaskPassSize(bool bTab, int textSize);

// A toolbar button as TB_GETBUTTONINFOA (BYINDEX, with state and command) answered it:
// lResult is the message's result, -1 for an index the control does not have.
// Usable: the command can be asked for its rectangle, as TB_GETBUTTON's would.
bool TaskPassCommandUsable(int32_t lResult, int32_t idCommand);
// Shown: 1 when usable and the state lacks TBSTATE_HIDDEN (what TB_ISBUTTONHIDDEN tests), else 0.
int TaskPassVisible(int32_t lResult, int32_t idCommand, uint8_t fsState);

#endif
