/* A program the import check must refuse: a Vista function, a DLL outside the set, an import
   by ordinal, and (through the link options in 15-imports.sh) a Vista subsystem version. */
#define _WIN32_WINNT 0x0600
#include <winsock2.h>
#include <windows.h>

void WINAPI InitCommonControls(void);

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrev, LPSTR lpCmdLine, int nShow)
{
    (void)hInstance;
    (void)hPrev;
    (void)lpCmdLine;
    (void)nShow;
    InitCommonControls();
    return (int)(GetTickCount64() & 1) + WSAGetLastError();
}
