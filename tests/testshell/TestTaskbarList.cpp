// TestTaskbarList.dll: registered in a test prefix for CLSID_TaskbarList, it stands for the
// shell's task list object. Each HrInit, DeleteTab and AddTab is handed to the running test
// taskbar, which logs it and changes its buttons as the shell would.
#include <windows.h>
#include <shobjidl.h>

#include <stdio.h>
#include <string.h>

#include "TestShellProtocol.h"

// Counts the live CTestTaskbarList objects: the constructor raises it, the destructor lowers it,
// and DllCanUnloadNow reads it. Interlocked calls keep it right when objects come and go on
// several threads.
static LONG g_lObjects = 0;

// The test taskbar's answer; 0 without one.
static LRESULT Notify(const char* lpszCommand, HWND hWnd)
{
    // The longest line is a deletetab with its handle, such as "deletetab 0x0001002A": 20
    // characters and the terminator, 21 of the 64 bytes.
    char szLine[64];
    // The 0x prefix matters: the test taskbar parses the handle with strtoul in base 0, which
    // would otherwise not read it as hexadecimal.
    if (hWnd != NULL)
        snprintf(szLine, sizeof(szLine), "%s 0x%08lX", lpszCommand, (unsigned long)(UINT_PTR)hWnd);
    else
        snprintf(szLine, sizeof(szLine), "%s", lpszCommand);
    HWND hWndShell = FindWindowA(TESTSHELL_CONTROL_CLASS, NULL);
    if (hWndShell == NULL) {
        OutputDebugStringA("TestTaskbarList: no test taskbar\n");
        return 0;
    }
    // The length includes the terminator, so it is never 0, which the control window rejects. The
    // stack buffer is enough because the send returns only after the answer or the timeout.
    COPYDATASTRUCT cds = {TESTSHELL_COPYDATA, (DWORD)strlen(szLine) + 1, szLine};
    DWORD_PTR dwResult = 0;
    // A frozen taskbar holds the calling program for about 5 seconds at most, then counts as no
    // answer.
    if (!SendMessageTimeoutA(hWndShell, WM_COPYDATA, 0, (LPARAM)&cds, SMTO_ABORTIFHUNG, 5000, &dwResult))
        return 0;
    return (LRESULT)dwResult;
}

class CTestTaskbarList : public ITaskbarList
{
public:
    CTestTaskbarList() : m_lRef(1) { InterlockedIncrement(&g_lObjects); }
    virtual ~CTestTaskbarList() { InterlockedDecrement(&g_lObjects); }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv)
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_ITaskbarList)) {
            *ppv = static_cast<ITaskbarList*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() { return (ULONG)InterlockedIncrement(&m_lRef); }
    STDMETHODIMP_(ULONG) Release()
    {
        // The new count is kept in a local because m_lRef is gone once the object deletes itself.
        const LONG lRef = InterlockedDecrement(&m_lRef);
        if (lRef == 0)
            delete this;
        return (ULONG)lRef;
    }
    // Only the explicit failure answer gives E_FAIL. A missing or silent taskbar (0) and
    // TESTSHELL_ERROR (-1) still give S_OK.
    STDMETHODIMP HrInit() { return Notify("hrinit", NULL) == TESTSHELL_HRINIT_FAILS ? E_FAIL : S_OK; }
    STDMETHODIMP AddTab(HWND hWnd)
    {
        // The answer is dropped, so the caller gets S_OK even when no taskbar received the
        // command.
        Notify("addtab", hWnd);
        return S_OK;
    }
    STDMETHODIMP DeleteTab(HWND hWnd)
    {
        Notify("deletetab", hWnd);
        return S_OK;
    }
    // Activation is accepted but not forwarded, so it leaves no trace in the log or the buttons.
    STDMETHODIMP ActivateTab(HWND) { return S_OK; }
    STDMETHODIMP SetActiveAlt(HWND) { return S_OK; }

private:
    LONG m_lRef;
};

class CTestClassFactory : public IClassFactory
{
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv)
    {
        if (ppv == NULL)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppv = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    // One static factory: its count does not matter.
    STDMETHODIMP_(ULONG) AddRef() { return 2; }
    STDMETHODIMP_(ULONG) Release() { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv)
    {
        if (ppv == NULL)
            return E_POINTER;
        *ppv = NULL;
        if (pOuter != NULL)
            return CLASS_E_NOAGGREGATION;
        CTestTaskbarList* lpObject = new CTestTaskbarList();
        const HRESULT hr = lpObject->QueryInterface(riid, ppv);
        // Drops the constructor's reference. On success the count goes 1, 2, 1 and the caller
        // holds the last one; for an unsupported interface it goes 1, 0, which deletes the object
        // and leaves *ppv NULL.
        lpObject->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) { return S_OK; }
};

static CTestClassFactory g_factory;

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    *ppv = NULL;
    if (!IsEqualCLSID(rclsid, CLSID_TaskbarList))
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, ppv);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return g_lObjects == 0 ? S_OK : S_FALSE;
}
