// Opens the shell's taskbar and Start menu properties through its automation object.
#include "app/StartupChecks.h"

#include <objbase.h>
#include <shldisp.h>

#include "misc/Trace.h"

// Shell.Application and its IShellDispatch interface.
static const CLSID kClsidShell = {0x13709620, 0xC279, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
static const IID kIidShellDispatch = {0xD8F015C0, 0xC278, 0x11CE, {0xA4, 0x9E, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

void OpenTrayProperties()
{
    // Start-up has initialised COM already; this only keeps the call safe on its own, balanced.
    HRESULT hrInit = CoInitialize(NULL);
    IShellDispatch* lpShell = NULL;
    HRESULT hr = CoCreateInstance(kClsidShell, NULL, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                  kIidShellDispatch, (void**)&lpShell);
    if (SUCCEEDED(hr) && lpShell != NULL) {
        TraceOut(3, "[OpenTrayProperties] IShellDispatch::TrayProperties() call");
        hr = lpShell->TrayProperties();
        TraceOut(3, "[OpenTrayProperties] IShellDispatch::TrayProperties() return 0x%08X", (unsigned)hr);
        lpShell->Release();
    } else {
        TraceOut(2, "[OpenTrayProperties] ***WARNING*** : No shell object (0x%08X)", (unsigned)hr);
    }
    if (SUCCEEDED(hrInit))
        CoUninitialize();
}
