// A window's object through its binding property, with the window looked up last remembered.
// A property read is a round trip to the window server on some systems (Wine's), and a window's
// messages come in runs: the creation's, a paint's, a move loop's. Only Bind and Unbind change
// the property, so the remembered pair is the property's value.
#ifndef KESTREL_WINDOWBINDING_H
#define KESTREL_WINDOWBINDING_H

#include <windows.h>

class CWindowBinding
{
public:
    explicit CWindowBinding(LPCSTR lpszProp) : m_lpszProp(lpszProp), m_hWnd(NULL), m_lpObject(NULL) {}

    void* Find(HWND hWnd)
    {
        if (hWnd != m_hWnd || hWnd == NULL) {
            m_lpObject = GetPropA(hWnd, m_lpszProp);
            m_hWnd = hWnd;
        }
        return m_lpObject;
    }
    void Bind(HWND hWnd, void* lpObject)
    {
        SetPropA(hWnd, m_lpszProp, lpObject);
        m_hWnd = hWnd;
        m_lpObject = lpObject;
    }
    void Unbind(HWND hWnd)
    {
        RemovePropA(hWnd, m_lpszProp);
        if (hWnd == m_hWnd) {
            m_hWnd = NULL;
            m_lpObject = NULL;
        }
    }

private:
    CWindowBinding(const CWindowBinding&);
    CWindowBinding& operator=(const CWindowBinding&);
    LPCSTR m_lpszProp;
    HWND m_hWnd;
    void* m_lpObject;
};

#endif
