// Start-up warnings and the launch of the version probe.
#ifndef KESTREL_STARTUPCHECKS_H
#define KESTREL_STARTUPCHECKS_H

#include <windows.h>

void CheckGlomming();
void CheckCompatibility();
HINSTANCE LaunchVersionCheck(HWND hWndOwner, int proxy, int japanese, int manual);

#endif
