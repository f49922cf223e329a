// The order left on the overlay becomes the shell's, through the shell's task list: the
// plan and its traces come from RunReorder, this file carries them out.
#include "sortmode/TaskbarMgr.h"

#include <shobjidl.h>

#include <new>

#include "button/TaskButton.h"
#include "misc/Guards.h"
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

// RunReorder's plan, its traces and its calls.
class CReorderWork : public CTaskListWork
{
public:
    explicit CReorderWork(const ReorderInput& in) : m_in(in) {}
    void Run(ITaskbarList* pTaskbarList)
    {
        CTaskListSink sink(pTaskbarList);
        RunReorder(m_in, &sink);
    }

private:
    const ReorderInput& m_in;
};

// The enumerated buttons as the plan sees them, into lpOut (NULL: no memory, nothing).
void ReorderButtonsOf(const CTaskButton* lpButtons, int nAll, ReorderButton* lpOut)
{
    if (lpOut == NULL)
        return;
    for (int i = 0; i < nAll; i++) {
        lpOut[i].hWnd = reinterpret_cast<uintptr_t>(lpButtons[i].m_hWndTask);
        lpOut[i].iGroupType = lpButtons[i].m_iGroupType;
        lpOut[i].iGroup = lpButtons[i].m_iGroup;
    }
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

    CArrayGuard<ReorderButton> buttons(static_cast<size_t>(m_nAll));
    ReorderButtonsOf(m_lpButtons, m_nAll, buttons.Get());
    ReorderInput in;
    in.lpiWndIndex = m_lpiWndIndex;
    in.nButtons = m_nButtons;
    in.lpButtons = buttons.Get();
    in.nAll = m_nAll;
    in.lpiVI = m_lpiVI;
    in.bWin2000 = m_bWin2000 ? true : false;
    // Without memory for the plan's input the task list is still made and released.
    const BOOL bRun = RunReorderOnTaskList(buttons.Get() != NULL ? &in : NULL, TRUE);
    if (!bRun)
        TraceOut(2, "[CTaskbarMgr::SortTaskbar] ***WARNING*** : No task list, the order is not applied");
    return bRun && buttons.Get() != NULL;
}

// The tags "[CTaskbarMgr::SortTaskbar]" and "SortInitialize()" stand for this routine and
// HrInit: users' traces have always carried them.
BOOL CTaskbarMgr::RunOnTaskList(CTaskListWork* lpWork, BOOL bTraceSteps)
{
    CComGuard<ITaskbarList> taskList;
    if (bTraceSteps)
        TraceOut(3, "[CTaskbarMgr::SortTaskbar] CoCreateInstance() call");
    const HRESULT hrCreate = CoCreateInstance(CLSID_TaskbarList, NULL, CLSCTX_INPROC_SERVER, IID_ITaskbarList,
                                              taskList.Put());
    if (bTraceSteps)
        TraceOut(3, "[CTaskbarMgr::SortTaskbar] CoCreateInstance() return");
    // The callers say so: "No task list".
    if (FAILED(hrCreate) || taskList.Get() == NULL)
        return FALSE;

    if (bTraceSteps)
        TraceOut(4, "[CTaskbarMgr::SortTaskbar] SortInitialize() call");
    const HRESULT hrInit = taskList->HrInit();
    if (bTraceSteps)
        TraceOut(4, "[CTaskbarMgr::SortTaskbar] SortInitialize() return");
    // An uninitialised list may move nothing or half of the plan: nothing is asked of it.
    if (FAILED(hrInit)) {
        TraceOut(1, "[CTaskbarMgr::RunOnTaskList] ***ERROR*** : HrInit failed, HRESULT = 0x%08lX",
                 (unsigned long)hrInit);
        return FALSE;
    }

    if (lpWork != NULL)
        lpWork->Run(taskList.Get());
    return TRUE;
}

BOOL CTaskbarMgr::RunReorderOnTaskList(const ReorderInput* lpIn, BOOL bTraceSteps)
{
    if (lpIn == NULL)
        return RunOnTaskList(NULL, bTraceSteps);
    CReorderWork work(*lpIn);
    return RunOnTaskList(&work, bTraceSteps);
}

void CTaskbarMgr::AddDelTab(ITaskbarList* pTaskbarList, int iIndex, BOOL bAdd)
{
    const BOOL bArrays = pTaskbarList != NULL && m_lpButtons != NULL && m_lpiVI != NULL;
    CArrayGuard<ReorderButton> buttons(bArrays ? static_cast<size_t>(m_nAll) : 0);
    ReorderButton* lpButtons = bArrays ? buttons.Get() : NULL;
    ReorderButtonsOf(m_lpButtons, m_nAll, lpButtons);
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
}
