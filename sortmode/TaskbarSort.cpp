// The order left on the overlay becomes the shell's, through the shell's task list: the
// plan and its traces come from RunReorder, this file carries them out.
#include "sortmode/TaskbarMgr.h"

#include <shobjidl.h>

#include <new>

#include "button/TaskButton.h"
#include "misc/Trace.h"
#include "sortmode/ReorderRun.h"

namespace {

class CTaskListSink : public CReorderSink
{
public:
    explicit CTaskListSink(ITaskbarList* pTaskbarList) : m_pTaskbarList(pTaskbarList) {}

    void Trace(int nLevel, const char* lpszText) { TraceOut(nLevel, "%s", lpszText); }
    void TraceRaw(int nLevel, const char* lpszText) { TraceOutRaw(nLevel, "%s", lpszText); }
    bool IsWindowAlive(uintptr_t hWnd) { return IsWindow(reinterpret_cast<HWND>(hWnd)) != FALSE; }
    // The shell's answers are not looked at: a failed call leaves that button where it is.
    void DeleteTab(uintptr_t hWnd) { m_pTaskbarList->DeleteTab(reinterpret_cast<HWND>(hWnd)); }
    void AddTab(uintptr_t hWnd) { m_pTaskbarList->AddTab(reinterpret_cast<HWND>(hWnd)); }

private:
    ITaskbarList* m_pTaskbarList;
};

// The enumerated buttons as the plan sees them; NULL when there is no memory.
ReorderButton* ReorderButtonsOf(const CTaskButton* lpButtons, int nAll)
{
    ReorderButton* lpOut = new (std::nothrow) ReorderButton[nAll];
    if (lpOut == NULL)
        return NULL;
    for (int i = 0; i < nAll; i++) {
        lpOut[i].hWnd = reinterpret_cast<uintptr_t>(lpButtons[i].m_hWndTask);
        lpOut[i].iGroupType = lpButtons[i].m_iGroupType;
        lpOut[i].iGroup = lpButtons[i].m_iGroup;
    }
    return lpOut;
}

} // namespace

BOOL CTaskbarMgr::SortTaskbar()
{
    if (m_lpiWndIndex == NULL || m_lpButtons == NULL || m_lpiVI == NULL || m_nButtons < 2)
        return FALSE;

    GatherOverlayPins();
    const BOOL bNeedSort = IsReorderNeeded(m_lpiWndIndex, m_nButtons) ? TRUE : FALSE;
    TraceOut(3, "[CTaskbarMgr::SortTaskbar] bNeedSort = %d", bNeedSort);
    if (!bNeedSort)
        return FALSE;

    ReorderButton* lpButtons = ReorderButtonsOf(m_lpButtons, m_nAll);
    ReorderInput in;
    in.lpiWndIndex = m_lpiWndIndex;
    in.nButtons = m_nButtons;
    in.lpButtons = lpButtons;
    in.nAll = m_nAll;
    in.lpiVI = m_lpiVI;
    in.bWin2000 = m_bWin2000 ? true : false;
    // Without memory for the plan's input the task list is still made and released.
    const BOOL bRun = RunOnTaskList(lpButtons != NULL ? &in : NULL, TRUE);
    if (!bRun)
        TraceOut(2, "[CTaskbarMgr::SortTaskbar] ***WARNING*** : No task list, the order is not applied");
    const BOOL bApplied = bRun && lpButtons != NULL;
    delete[] lpButtons;
    return bApplied;
}

BOOL CTaskbarMgr::RunOnTaskList(const ReorderInput* lpIn, BOOL bTraceSteps)
{
    ITaskbarList* pTaskbarList = NULL;
    if (bTraceSteps)
        TraceOut(3, "[CTaskbarMgr::SortTaskbar] CoCreateInstance() call");
    CoCreateInstance(CLSID_TaskbarList, NULL, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                     reinterpret_cast<void**>(&pTaskbarList));
    if (bTraceSteps)
        TraceOut(3, "[CTaskbarMgr::SortTaskbar] CoCreateInstance() return");
    if (pTaskbarList == NULL)
        return FALSE;

    if (bTraceSteps)
        TraceOut(4, "[CTaskbarMgr::SortTaskbar] SortInitialize() call");
    pTaskbarList->HrInit();
    if (bTraceSteps)
        TraceOut(4, "[CTaskbarMgr::SortTaskbar] SortInitialize() return");

    if (lpIn != NULL) {
        CTaskListSink sink(pTaskbarList);
        RunReorder(*lpIn, &sink);
    }
    pTaskbarList->Release();
    return TRUE;
}

void CTaskbarMgr::AddDelTab(ITaskbarList* pTaskbarList, int iIndex, BOOL bAdd)
{
    ReorderButton* lpButtons = NULL;
    if (pTaskbarList != NULL && m_lpButtons != NULL && m_lpiVI != NULL)
        lpButtons = ReorderButtonsOf(m_lpButtons, m_nAll);
    ReorderInput in;
    in.lpiWndIndex = m_lpiWndIndex;
    // Without a task list or the arrays no id is in range: the step is traced and does nothing.
    in.nButtons = lpButtons != NULL ? m_nButtons : 0;
    in.lpButtons = lpButtons;
    in.nAll = m_nAll;
    in.lpiVI = m_lpiVI;
    in.bWin2000 = m_bWin2000 ? true : false;
    CTaskListSink sink(pTaskbarList);
    RunAddDelTab(in, iIndex, bAdd ? true : false, &sink);
    delete[] lpButtons;
}
