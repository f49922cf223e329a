/*
 * Installs the hook, removes it straight away and returns 0.
 */
#include <windows.h>
#include "hook/HookContract.h"
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { InstallHook(NULL); UninstallHook(); return 0; }
