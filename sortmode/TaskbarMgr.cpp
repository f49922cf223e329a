// Stand-in manager: sort mode itself comes with the overlay. Initialize succeeds and the
// two operations only trace, so that start-up, hook events and shutdown run end to end.
#include "sortmode/TaskbarMgr.h"

#include "misc/Trace.h"

CTaskbarMgr::CTaskbarMgr()
{
    m_bWin2000 = FALSE;
    m_bInitialized = FALSE;
    m_hWndOwner = NULL;
}

CTaskbarMgr::~CTaskbarMgr()
{
    TraceOut(3, "[CTaskbarMgr::~CTaskbarMgr] CTaskbarMgr::Cleanup() call");
    Cleanup();
    TraceOut(3, "[CTaskbarMgr::~CTaskbarMgr] CTaskbarMgr::Cleanup() return");
}

BOOL CTaskbarMgr::Initialize(HWND hWndOwner, const HBITMAP*)
{
    if (hWndOwner == NULL || m_bInitialized)
        return FALSE;
    m_hWndOwner = hWndOwner;
    m_bInitialized = TRUE;
    return TRUE;
}

void CTaskbarMgr::Cleanup()
{
    m_hWndOwner = NULL;
    m_bInitialized = FALSE;
}

BOOL CTaskbarMgr::ShowTaskbar(BOOL bDrag, LPARAM)
{
    TraceOut(3, "[CTaskbarMgr::ShowTaskbar] bDrag = %d", bDrag);
    return FALSE;
}

void CTaskbarMgr::HideTaskbar()
{
    TraceOut(3, "[CTaskbarMgr::HideTaskbar] Hide");
}
