// Carries out the reorder plan between the shell object's initialisation and its release:
// the traces of the sort, and the DeleteTab and AddTab calls of each visible button's
// windows, through a sink that the Win32 code implements on the trace and ITaskbarList.
#ifndef KESTREL_REORDERRUN_H
#define KESTREL_REORDERRUN_H

#include "sortmode/ReorderPlan.h"

#include <stdint.h>

class CReorderSink
{
public:
    virtual ~CReorderSink() {}
    virtual void Trace(int nLevel, const char* lpszText) = 0;    // a new trace record
    virtual void TraceRaw(int nLevel, const char* lpszText) = 0; // appended to the record
    virtual bool IsWindowAlive(uintptr_t hWnd) = 0;              // asked right before each call
    virtual void DeleteTab(uintptr_t hWnd) = 0;
    virtual void AddTab(uintptr_t hWnd) = 0;
};

struct ReorderInput
{
    const int* lpiWndIndex; // final order, nButtons entries
    int nButtons;
    const ReorderButton* lpButtons; // every enumerated button, nAll entries
    int nAll;
    const int* lpiVI; // task switcher index of each visible id
    bool bWin2000;    // every AddTab twice
};

// From "=== Sort start ===" to "=== Sort done ===". The caller has checked the arrays, that
// nButtons is at least 2 and IsReorderNeeded, and has the shell object ready.
void RunReorder(const ReorderInput& in, CReorderSink* lpSink);

// One step of the plan: the DeleteTab (bAdd false) or AddTab calls of the windows of visible
// id iIndex, with its traces. An id outside 0 .. nButtons - 1 is traced and does nothing, and
// the arrays are not read then; in.lpiWndIndex is not read at all.
void RunAddDelTab(const ReorderInput& in, int iIndex, bool bAdd, CReorderSink* lpSink);

#endif
