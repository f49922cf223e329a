// Small guards that give a handle, GDI object, array or COM interface back when they leave
// scope, so an early return cannot leak one. Not copyable; a NULL value is nothing to release.
#ifndef KESTREL_GUARDS_H
#define KESTREL_GUARDS_H

#include <windows.h>

#include <stddef.h>

#include <new>

// An array of n elements from new[] without exceptions, deleted with the guard; Get() is NULL
// when there was no memory.
template <class T>
class CArrayGuard
{
public:
    explicit CArrayGuard(size_t n) : m_lp(new (std::nothrow) T[n]) {}
    ~CArrayGuard() { delete[] m_lp; }
    T* Get() const { return m_lp; }
    T& operator[](size_t i) const { return m_lp[i]; }

private:
    CArrayGuard(const CArrayGuard&);
    CArrayGuard& operator=(const CArrayGuard&);
    T* m_lp;
};

// Release of a COM interface that Put() was handed to fill (CoCreateInstance).
template <class T>
class CComGuard
{
public:
    CComGuard() : m_p(NULL) {}
    ~CComGuard()
    {
        if (m_p != NULL)
            m_p->Release();
    }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    void** Put() { return reinterpret_cast<void**>(&m_p); }

private:
    CComGuard(const CComGuard&);
    CComGuard& operator=(const CComGuard&);
    T* m_p;
};

// CloseHandle.
class CHandleGuard
{
public:
    explicit CHandleGuard(HANDLE h = NULL) : m_h(h) {}
    ~CHandleGuard() { Close(); }
    HANDLE Get() const { return m_h; }
    void Reset(HANDLE h)
    {
        Close();
        m_h = h;
    }
    // Hands the handle on to a caller that closes it itself.
    HANDLE Detach()
    {
        HANDLE h = m_h;
        m_h = NULL;
        return h;
    }
    void Close()
    {
        if (m_h != NULL) {
            CloseHandle(m_h);
            m_h = NULL;
        }
    }

private:
    CHandleGuard(const CHandleGuard&);
    CHandleGuard& operator=(const CHandleGuard&);
    HANDLE m_h;
};

// DeleteObject of a pen, brush, font or bitmap.
template <class T>
class CGdiObjectGuard
{
public:
    explicit CGdiObjectGuard(T h = NULL) : m_h(h) {}
    ~CGdiObjectGuard() { Delete(); }
    T Get() const { return m_h; }
    void Delete()
    {
        if (m_h != NULL) {
            DeleteObject(m_h);
            m_h = NULL;
        }
    }

private:
    CGdiObjectGuard(const CGdiObjectGuard&);
    CGdiObjectGuard& operator=(const CGdiObjectGuard&);
    T m_h;
};

// Selects an object into a DC and selects the one it replaced back.
class CSelectGuard
{
public:
    CSelectGuard(HDC hDC, HGDIOBJ hObj) : m_hDC(hDC), m_hOld(SelectObject(hDC, hObj)) {}
    ~CSelectGuard()
    {
        if (m_hOld != NULL)
            SelectObject(m_hDC, m_hOld);
    }

private:
    CSelectGuard(const CSelectGuard&);
    CSelectGuard& operator=(const CSelectGuard&);
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// A window's DC from GetDC, given back with ReleaseDC.
class CWindowDCGuard
{
public:
    explicit CWindowDCGuard(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd)) {}
    ~CWindowDCGuard()
    {
        if (m_hDC != NULL)
            ReleaseDC(m_hWnd, m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    CWindowDCGuard(const CWindowDCGuard&);
    CWindowDCGuard& operator=(const CWindowDCGuard&);
    HWND m_hWnd;
    HDC m_hDC;
};

// A DC of our own making (CreateCompatibleDC), ended with DeleteDC.
class CMemoryDCGuard
{
public:
    explicit CMemoryDCGuard(HDC hDC = NULL) : m_hDC(hDC) {}
    ~CMemoryDCGuard() { Delete(); }
    HDC Get() const { return m_hDC; }
    void Delete()
    {
        if (m_hDC != NULL) {
            DeleteDC(m_hDC);
            m_hDC = NULL;
        }
    }

private:
    CMemoryDCGuard(const CMemoryDCGuard&);
    CMemoryDCGuard& operator=(const CMemoryDCGuard&);
    HDC m_hDC;
};

// DestroyIcon.
class CIconGuard
{
public:
    explicit CIconGuard(HICON hIcon = NULL) : m_hIcon(hIcon) {}
    ~CIconGuard()
    {
        if (m_hIcon != NULL)
            DestroyIcon(m_hIcon);
    }
    HICON Get() const { return m_hIcon; }

private:
    CIconGuard(const CIconGuard&);
    CIconGuard& operator=(const CIconGuard&);
    HICON m_hIcon;
};

// A window property set for a scope, removed again with RemovePropA.
class CWindowPropGuard
{
public:
    CWindowPropGuard(HWND hWnd, const char* lpszName, HANDLE hData)
        : m_hWnd(hWnd), m_lpszName(lpszName), m_bSet(SetPropA(hWnd, lpszName, hData))
    {
    }
    ~CWindowPropGuard()
    {
        if (m_bSet)
            RemovePropA(m_hWnd, m_lpszName);
    }
    BOOL IsSet() const { return m_bSet; }

private:
    CWindowPropGuard(const CWindowPropGuard&);
    CWindowPropGuard& operator=(const CWindowPropGuard&);
    HWND m_hWnd;
    const char* m_lpszName;
    BOOL m_bSet;
};

#endif
