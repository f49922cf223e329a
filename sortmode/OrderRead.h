// The arrays of one look at the task switch for an order (Win32): the windows of its buttons,
// as a read of the shell or the overlay's own records gave them.
#ifndef KESTREL_ORDERREAD_H
#define KESTREL_ORDERREAD_H

#include <windows.h>

#include <new>

#include "sortmode/ReorderPlan.h"
#include "sortmode/TaskbarOrder.h"

// One array of a read, freed with it.
template <class T>
class COrderReadArray
{
public:
    COrderReadArray() : m_p(NULL) {}
    ~COrderReadArray() { delete[] m_p; }
    BOOL Allocate(int n)
    {
        delete[] m_p;
        m_p = new (std::nothrow) T[n];
        return m_p != NULL;
    }
    operator T*() const { return m_p; }

private:
    T* m_p;

    COrderReadArray(const COrderReadArray&);
    COrderReadArray& operator=(const COrderReadArray&);
};

// The arrays of one read, freed on every way out. A new array is a member and a line of
// Allocate.
class COrderRead
{
public:
    COrderRead() : nAll(0), nVisible(0) {}
    BOOL Allocate(int n)
    {
        nAll = n;
        return lpButtons.Allocate(n) & lpiVI.Allocate(n) & lphWnd.Allocate(n) & lphAll.Allocate(n) &
               lpiGroup.Allocate(n) & lpiTarget.Allocate(n);
    }
    // Visible button v is button i of lphAll, of group iGroup: the one place both the shell's
    // read and the overlay's fill in what the view shows of it. A group's own button stands for
    // its first window, the button after it.
    void SetVisible(int v, int i, int iGroup)
    {
        HWND hWnd = lphAll[i];
        if (hWnd == NULL && i + 1 < nAll)
            hWnd = lphAll[i + 1];
        lphWnd[v] = hWnd;
        lpiGroup[v] = iGroup;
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

    COrderReadArray<ReorderButton> lpButtons;
    COrderReadArray<int> lpiVI;
    COrderReadArray<HWND> lphWnd;
    COrderReadArray<HWND> lphAll;
    COrderReadArray<int> lpiGroup;
    COrderReadArray<int> lpiTarget;
    int nAll;
    int nVisible;

private:
    COrderRead(const COrderRead&);
    COrderRead& operator=(const COrderRead&);
};

#endif
