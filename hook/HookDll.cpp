#include "hook/HookContract.h"

BOOL WINAPI InstallHook(HWND) { return TRUE; }
void WINAPI UninstallHook(void) {}
