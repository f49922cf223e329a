// The trace texts of CTaskbarMgr::SortTaskbar and CTaskbarMgr::AddDelTab are written here,
// not in sortmode/TaskbarSort.cpp, which only carries the calls out.
#include "sortmode/ReorderRun.h"

#include <stdio.h>

namespace {

// Links the planner to the calls: PlanReorder hands over one step at a time, and each is traced
// and carried out before the next is planned. It keeps a reference to the input, which must
// outlive it.
class CAddDelTab : public CReorderOpSink
{
public:
    CAddDelTab(const ReorderInput& in, CReorderSink* lpSink) : m_in(in), m_lpSink(lpSink) {}

    void OnReorderOp(const ReorderOp& op)
    {
        char sz[128];
        snprintf(sz, sizeof(sz), "[CTaskbarMgr::SortTaskbar] %s %d", op.bAdd ? "[ADD]" : "[DEL]", op.iVisibleId);
        m_lpSink->Trace(3, sz);
        RunAddDelTab(m_in, op.iVisibleId, op.bAdd, m_lpSink);
    }

private:
    const ReorderInput& m_in;
    CReorderSink* m_lpSink;
};

} // namespace

void RunAddDelTab(const ReorderInput& in, int iIndex, bool bAdd, CReorderSink* lpSink)
{
    char sz[128];
    snprintf(sz, sizeof(sz), "[CTaskbarMgr::AddDelTab] iIndex=%d, m_nAll=%d, MODE=%s", iIndex, in.nAll,
             bAdd ? "ADD" : "DELETE");
    lpSink->Trace(5, sz);
    if (iIndex < 0 || iIndex >= in.nButtons)
        return;
    snprintf(sz, sizeof(sz), "[CTaskbarMgr::AddDelTab] iTargetGroup = %d", in.lpButtons[in.lpiVI[iIndex]].iGroup);
    lpSink->Trace(5, sz);
    // Goes through hidden buttons too, so the windows of a collapsed group move with its visible
    // button. Both passes run in enumeration order, which keeps a group's windows in their
    // relative order when added back.
    for (int c = 0; c < in.nAll; c++) {
        if (!MovesWithVisibleButton(in.lpButtons, in.lpiVI, iIndex, c))
            continue;
        const uintptr_t hWnd = in.lpButtons[c].hWnd;
        // A window closed during sort mode has lost its button already.
        if (!lpSink->IsWindowAlive(hWnd))
            continue;
        // The window is checked anew in each pass, so one that closes between its removal and its
        // addition is not added back.
        if (!bAdd) {
            lpSink->DeleteTab(hWnd);
            continue;
        }
        lpSink->AddTab(hWnd);
        // The Windows 2000 task switcher is given every addition twice.
        if (in.bWin2000)
            lpSink->AddTab(hWnd);
    }
}

void RunReorder(const ReorderInput& in, CReorderSink* lpSink)
{
    lpSink->Trace(3, "[CTaskbarMgr::SortTaskbar] === Sort start ===");
    lpSink->Trace(3, "[CTaskbarMgr::SortTaskbar] m_lpiWndIndex = ");
    for (int p = 0; p < in.nButtons; p++) {
        char sz[16];
        snprintf(sz, sizeof(sz), "%d ", in.lpiWndIndex[p]);
        lpSink->TraceRaw(3, sz);
    }
    CAddDelTab addDel(in, lpSink);
    // For the order 0 2 1 3 this deletes 1 and 3, then adds 1 and 3; 0 and 2 are never touched.
    PlanReorder(in.lpiWndIndex, in.nButtons, &addDel);
    lpSink->Trace(3, "[CTaskbarMgr::SortTaskbar] === Sort done ===");
}
