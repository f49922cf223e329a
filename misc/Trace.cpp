// Stand-in until the trace log is written.
#include "misc/Trace.h"
CTrace* g_lpTrace = NULL;
HINSTANCE g_hMiscInstance = NULL;
BOOL Misc_Initialize(HINSTANCE h, int, int, int) { g_hMiscInstance = h; return TRUE; }
void Misc_Cleanup() {}
void TraceOut(int, const char*, ...) {}
void TraceOutRaw(int, const char*, ...) {}
void TraceSetCyclicStart() {}
