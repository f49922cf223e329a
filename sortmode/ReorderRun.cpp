#include "sortmode/ReorderRun.h"

#include <stdio.h>

namespace {

class CAddDelTab : public CReorderOpSink
{
public:
    CAddDelTab(const ReorderInput& in, CReorderSink* lpSink) : m_in(in), m_lpSink(lpSink) {}

    void OnReorderOp(const ReorderOp& op)
    {
        char sz[128];
        snprintf(sz, sizeof(sz), "[CTaskbarMgr::SortTaskbar] %s %d", op.bAdd ? "[ADD]" : "[DEL]",
                 op.iVisibleId);
        m_lpSink->Trace(3, sz);
        AddDelTab(op.iVisibleId, op.bAdd);
    }

private:
    void AddDelTab(int iIndex, bool bAdd)
    {
        char sz[128];
        snprintf(sz, sizeof(sz), "[CTaskbarMgr::AddDelTab] iIndex=%d, m_nAll=%d, MODE=%s", iIndex,
                 m_in.nAll, bAdd ? "ADD" : "DELETE");
        m_lpSink->Trace(5, sz);
        if (iIndex < 0 || iIndex >= m_in.nButtons)
            return;
        snprintf(sz, sizeof(sz), "[CTaskbarMgr::AddDelTab] iTargetGroup = %d",
                 m_in.lpButtons[m_in.lpiVI[iIndex]].iGroup);
        m_lpSink->Trace(5, sz);
        for (int c = 0; c < m_in.nAll; c++) {
            if (!MovesWithVisibleButton(m_in.lpButtons, m_in.lpiVI, iIndex, c))
                continue;
            const uintptr_t hWnd = m_in.lpButtons[c].hWnd;
            // A window closed during sort mode has lost its button already.
            if (!m_lpSink->IsWindowAlive(hWnd))
                continue;
            if (!bAdd) {
                m_lpSink->DeleteTab(hWnd);
                continue;
            }
            m_lpSink->AddTab(hWnd);
            // The Windows 2000 task switcher is given every addition twice.
            if (m_in.bWin2000)
                m_lpSink->AddTab(hWnd);
        }
    }

    const ReorderInput& m_in;
    CReorderSink* m_lpSink;
};

} // namespace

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
    PlanReorder(in.lpiWndIndex, in.nButtons, &addDel);
    lpSink->Trace(3, "[CTaskbarMgr::SortTaskbar] === Sort done ===");
}
