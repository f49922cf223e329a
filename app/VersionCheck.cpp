// Starts the version probe beside the executable. The address of the version data file is a
// setting of the build (KESTREL_VERSION_DATA_URL).
#include "app/StartupChecks.h"

#include <shellapi.h>
#include <stdio.h>

#include "misc/ProbeRules.h"
#include "misc/SystemInfo.h"
#include "resources/Version.h"
#include "settings/DataMgr.h"

#ifndef KESTREL_VERSION_DATA_URL
#error "KESTREL_VERSION_DATA_URL must name the version data file"
#endif

HINSTANCE LaunchVersionCheck(HWND hWndOwner, int proxy, int japanese, int manual)
{
    char szDir[MAX_PATH] = "";
    GetDirectoryName(g_szIniPath, szDir);
    char szProbe[MAX_PATH + 32];
    int n = snprintf(szProbe, sizeof(szProbe), "%sUpdateProbe.exe", szDir);
    if (n < 0 || n >= MAX_PATH)
        return (HINSTANCE)(INT_PTR)SE_ERR_FNF; // a cut path would start some other file

    char szParam[PROBE_TEXT_SIZE + 64];
    if (!FormatProbeArgument(KESTREL_VERSION_DATA_URL, KESTREL_VERSION_TEXT, proxy, manual, japanese, szParam,
                             sizeof(szParam)))
        return (HINSTANCE)(INT_PTR)SE_ERR_FNF;
    return ShellExecuteA(hWndOwner, "open", szProbe, szParam, NULL, SW_SHOWNORMAL);
}
