// The arrays of one look at the task switch for an order (Win32): the windows of its buttons,
// as a read of the shell or the overlay's own records gave them.
#ifndef KESTREL_ORDERREAD_H
#define KESTREL_ORDERREAD_H

#include <windows.h>

#include <new>

#include "sortmode/ReorderPlan.h"
#include "sortmode/TaskbarOrder.h"

// The arrays of one read, freed on every way out.
class COrderRead
{
public:
    COrderRead()
        : lpButtons(NULL), lpiVI(NULL), lphWnd(NULL), lphAll(NULL), lpiGroup(NULL), lpiTarget(NULL), nAll(0),
          nVisible(0)
    {
    }
    ~COrderRead()
    {
        delete[] lpButtons;
        delete[] lpiVI;
        delete[] lphWnd;
        delete[] lphAll;
        delete[] lpiGroup;
        delete[] lpiTarget;
    }
    BOOL Allocate(int n)
    {
        nAll = n;
        lpButtons = new (std::nothrow) ReorderButton[n];
        lpiVI = new (std::nothrow) int[n];
        lphWnd = new (std::nothrow) HWND[n];
        lphAll = new (std::nothrow) HWND[n];
        lpiGroup = new (std::nothrow) int[n];
        lpiTarget = new (std::nothrow) int[n];
        return lpButtons != NULL && lpiVI != NULL && lphWnd != NULL && lphAll != NULL && lpiGroup != NULL &&
               lpiTarget != NULL;
    }
    TaskbarOrderView View() const
    {
        TaskbarOrderView v;
        v.nButtons = nVisible;
        v.lphWnd = lphWnd;
        v.lpiGroup = lpiGroup;
        v.nAll = nAll;
        v.lphAll = lphAll;
        return v;
    }

    ReorderButton* lpButtons;
    int* lpiVI;
    HWND* lphWnd;
    HWND* lphAll;
    int* lpiGroup;
    int* lpiTarget;
    int nAll;
    int nVisible;

private:
    COrderRead(const COrderRead&);
    COrderRead& operator=(const COrderRead&);
};

#endif
