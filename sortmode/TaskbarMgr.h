// The taskbar manager: owns sort mode (the overlay over the shell's task switch).
#ifndef KESTREL_TASKBARMGR_H
#define KESTREL_TASKBARMGR_H

#include <windows.h>

class CTaskbarMgr
{
public:
    CTaskbarMgr();
    virtual ~CTaskbarMgr();

    BOOL Initialize(HWND hWndOwner, const HBITMAP* lphBmp);
    void Cleanup();
    BOOL ShowTaskbar(BOOL bDrag, LPARAM lParam);
    void HideTaskbar();

private:
    CTaskbarMgr(const CTaskbarMgr&);
    CTaskbarMgr& operator=(const CTaskbarMgr&);

    BOOL m_bInitialized;
    HWND m_hWndOwner;
};

#endif
