// Stand-in until the system functions are written.
#include "misc/SystemInfo.h"
BOOL FileExists(const char* p) { return p && *p && GetFileAttributesA(p) != INVALID_FILE_ATTRIBUTES; }
void GetFileName(const char* p, char* o) { if (o) lstrcpynA(o, p, MAX_PATH); }
void GetDirectoryName(const char* p, char* o) { if (o) lstrcpynA(o, p, MAX_PATH); }
void GetModuleVersion(const char*, char* o) { if (o) lstrcpyA(o, "not found"); }
BOOL GetOSDescription(char* o) { if (!o) return FALSE; o[0] = 0; return TRUE; }
