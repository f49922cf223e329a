// Stand-ins: the warnings and the version probe come later.
#include "app/StartupChecks.h"

void CheckGlomming() {}
void CheckCompatibility() {}
HINSTANCE LaunchVersionCheck(HWND, int, int, int) { return NULL; }
