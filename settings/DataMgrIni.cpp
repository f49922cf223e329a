// The settings record against its INI file.
#include "settings/DataMgr.h"

#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "settings/ProfileText.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int ReadInt(const char* lpszSection, const char* lpszKey, int nDefault, const char* lpszIniPath)
{
    // As text: by its older documentation GetPrivateProfileIntA reads a negative value as 0.
    char szValue[64];
    GetPrivateProfileStringA(lpszSection, lpszKey, "", szValue, sizeof(szValue), lpszIniPath);
    return ProfileTextToInt(szValue, nDefault);
}

// A whole section in one call, grown until it fits; NULL without memory for it.
static char* ReadSection(const char* lpszSection, const char* lpszIniPath)
{
    const DWORD dwLargest = 0x4000000;
    for (DWORD dwSize = 0x10000; dwSize <= dwLargest; dwSize *= 2) {
        char* lpBuffer = (char*)malloc(dwSize);
        if (lpBuffer == NULL)
            return NULL;
        lpBuffer[0] = lpBuffer[1] = '\0'; // a missing section is an empty list
        // A list that does not fit comes back cut, with the size less two.
        if (GetPrivateProfileSectionA(lpszSection, lpBuffer, dwSize, lpszIniPath) < dwSize - 2)
            return lpBuffer;
        free(lpBuffer);
    }
    return NULL;
}

// The entries written into the section in one call, or not at all when it holds them already;
// FALSE without memory for it.
static BOOL WriteSuspensionSection(const SUSPENSION_ITEM* lpItems, int nNum, const char* lpszIniPath)
{
    char* lpOld = ReadSection("SUSPENSION", lpszIniPath);
    if (lpOld == NULL)
        return FALSE;
    size_t nSize = BuildSuspensionSection(lpOld, lpItems, nNum, NULL, 0);
    char* lpNew = nSize > 0 ? (char*)malloc(nSize) : NULL;
    BOOL bDone = lpNew != NULL;
    if (bDone) {
        BuildSuspensionSection(lpOld, lpItems, nNum, lpNew, nSize);
        // The save at every start changes nothing here, and rewriting a long section costs
        // far more than reading it.
        if (nSize != ProfileSectionSize(lpOld) || memcmp(lpOld, lpNew, nSize) != 0)
            WritePrivateProfileSectionA("SUSPENSION", lpNew, lpszIniPath);
    }
    free(lpNew);
    free(lpOld);
    return bDone;
}

// The ORDER section in one call, or not at all when it holds the values already; FALSE
// without memory for it.
static BOOL WriteOrderSection(const CDataMgr& data, const char* lpszIniPath)
{
    char* lpOld = ReadSection("ORDER", lpszIniPath);
    if (lpOld == NULL)
        return FALSE;
    size_t nSize = BuildOrderSection(lpOld, data.OrderKeep, data.OrderBeside, data.lpOrder, data.OrderNum, NULL, 0);
    char* lpNew = nSize > 0 ? (char*)malloc(nSize) : NULL;
    BOOL bDone = lpNew != NULL;
    if (bDone) {
        BuildOrderSection(lpOld, data.OrderKeep, data.OrderBeside, data.lpOrder, data.OrderNum, lpNew, nSize);
        // A missing section is an empty list, which never equals what is built: a new file
        // always gets the section.
        if (nSize != ProfileSectionSize(lpOld) || memcmp(lpOld, lpNew, nSize) != 0)
            WritePrivateProfileSectionA("ORDER", lpNew, lpszIniPath);
    }
    free(lpNew);
    free(lpOld);
    return bDone;
}

// Short of memory: the slow way, one key at a time (the names of a longer earlier ranking stay).
static void WriteOrderKeys(CDataMgr& data, const char* lpszIniPath)
{
    data.WriteProfileInt("ORDER", "KeepOrder", data.OrderKeep, lpszIniPath, "%d");
    data.WriteProfileInt("ORDER", "PlaceBeside", data.OrderBeside, lpszIniPath, "%d");
    data.WriteProfileInt("ORDER", "Num", data.OrderNum, lpszIniPath, "%d");
    for (int n = 0; data.lpOrder != NULL && n < data.OrderNum; n++) {
        char szKey[32];
        snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
        WritePrivateProfileStringA("ORDER", szKey, data.lpOrder[n].szFileName, lpszIniPath);
    }
}

static int DefaultLanguage()
{
    char szCountry[128];
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_ICOUNTRY, szCountry, sizeof(szCountry)) == 0)
        return 1;
    return atoi(szCountry) == 81 ? 0 : 1;
}

int CDataMgr::Load(const char* lpszIniPath)
{
    int nLanguage = DefaultLanguage();

    TraceLevel = ReadInt("TRACE", "TraceLevel", 0, lpszIniPath);
    TraceSize = ReadInt("TRACE", "TraceSize", 0x100000, lpszIniPath);
    BackupLevel = ReadInt("TRACE", "BackupLevel", 0, lpszIniPath);
    Language = ReadInt("GENERAL", "Language", nLanguage, lpszIniPath);
    NoNeedGloom = ReadInt("GENERAL", "NoNeedGloom", 0, lpszIniPath);
    NoNeedCompatible = ReadInt("GENERAL", "NoNeedCompatible", 0, lpszIniPath);
    NoTrayIcon = ReadInt("GENERAL", "NoTrayIcon", 0, lpszIniPath);
    SmoothDrag = ReadInt("GUI", "SmoothDrag", 1, lpszIniPath);
    ToolTip = ReadInt("GUI", "ToolTip", 0, lpszIniPath);
    ChangeTextColor = ReadInt("GUI", "ChangeTextColor", 0, lpszIniPath);
    TextColor = ReadInt("GUI", "TextColor", 0, lpszIniPath);
    BackColor = ReadInt("GUI", "BackColor", 0, lpszIniPath);
    IconOffsetX = ReadInt("GUI", "IconOffsetX", 0, lpszIniPath);
    IconOffsetY = ReadInt("GUI", "IconOffsetY", 0, lpszIniPath);
    TextOffsetX = ReadInt("GUI", "TextOffsetX", 0, lpszIniPath);
    TextOffsetY = ReadInt("GUI", "TextOffsetY", 0, lpszIniPath);
    PlaySound_0 = ReadInt("SOUND", "PlaySound_0", 0, lpszIniPath);
    PlaySound_1 = ReadInt("SOUND", "PlaySound_1", 0, lpszIniPath);
    int nNum = ReadInt("SUSPENSION", "Num", 0, lpszIniPath);
    VerCheck = ReadInt("ETC", "VerCheck", 0, lpszIniPath);
    Proxy = ReadInt("ETC", "Proxy", 0, lpszIniPath);

    GetPrivateProfileStringA("SOUND", "SoundFileName_0", "", SoundFileName_0, DATAMGR_PATH_SIZE, lpszIniPath);
    GetPrivateProfileStringA("SOUND", "SoundFileName_1", "", SoundFileName_1, DATAMGR_PATH_SIZE, lpszIniPath);

    LoadOrder(lpszIniPath);
    OrderKeys = ReadInt("KEYS", "MoveKeys", 0, lpszIniPath);

    if (!AllocSuspension(nNum)) {
        // In 64 bits: the size of a 64-bit build's list does not fit an unsigned long.
        TraceOut(1, "[CDataMgr::Load] ***ERROR*** : Failed to allocate memory. (size=%llu)",
                 (unsigned long long)(unsigned)nNum * sizeof(SUSPENSION_ITEM));
        return FALSE;
    }

    if (Num == 0)
        return TRUE;
    char* lpSection = ReadSection("SUSPENSION", lpszIniPath);
    if (lpSection != NULL) {
        ReadSuspensionEntries(lpSection, lpSuspension, Num);
        free(lpSection);
        return TRUE;
    }
    // Short of memory: the slow way, one key at a time.
    for (int n = 0; n < Num; n++) {
        char szKey[32];
        snprintf(szKey, sizeof(szKey), "Enabled_%03d", n);
        lpSuspension[n].bEnabled = ReadInt("SUSPENSION", szKey, 1, lpszIniPath);
        snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
        GetPrivateProfileStringA("SUSPENSION", szKey, "", lpSuspension[n].szFileName, DATAMGR_PATH_SIZE, lpszIniPath);
    }
    return TRUE;
}

// The flags as read, like the other settings; the ranking within its bound and without empty
// names at once, since the order engine reads it entry by entry.
void CDataMgr::LoadOrder(const char* lpszIniPath)
{
    int nKeep = 1, nBeside = 0, nNum = 0;
    char* lpSection = ReadSection("ORDER", lpszIniPath);
    if (lpSection != NULL) {
        ReadOrderValues(lpSection, &nKeep, &nBeside, &nNum);
    } else {
        nKeep = ReadInt("ORDER", "KeepOrder", 1, lpszIniPath);
        nBeside = ReadInt("ORDER", "PlaceBeside", 0, lpszIniPath);
        nNum = ReadInt("ORDER", "Num", 0, lpszIniPath);
    }
    OrderKeep = nKeep;
    OrderBeside = nBeside;
    nNum = nNum < 0 ? 0 : nNum > ORDER_RANK_MAX ? ORDER_RANK_MAX : nNum;
    if (!AllocOrder(nNum)) {
        TraceOut(1, "[CDataMgr::LoadOrder] ***ERROR*** : Failed to allocate memory. (size=%lu)",
                 (unsigned long)nNum * (unsigned long)sizeof(ORDER_ITEM));
    } else if (lpSection != NULL) {
        ReadOrderEntries(lpSection, lpOrder, OrderNum);
    } else {
        for (int n = 0; n < OrderNum; n++) {
            char szKey[32];
            snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
            GetPrivateProfileStringA("ORDER", szKey, "", lpOrder[n].szFileName, DATAMGR_PATH_SIZE, lpszIniPath);
        }
    }
    free(lpSection);
    CompactOrder();
}

int CDataMgr::SaveOrder(const char* lpszIniPath)
{
    ValidateOrder();
    if (!WriteOrderSection(*this, lpszIniPath))
        WriteOrderKeys(*this, lpszIniPath);
    return TRUE;
}

int CDataMgr::Save(const char* lpszIniPath)
{
    Validate();

    // A new file gets its sections in the order of their first write.
    WriteProfileInt("TRACE", "TraceLevel", TraceLevel, lpszIniPath, "%d");
    WriteProfileInt("TRACE", "TraceSize", TraceSize, lpszIniPath, "%d");
    WriteProfileInt("TRACE", "BackupLevel", BackupLevel, lpszIniPath, "%d");
    WriteProfileInt("GENERAL", "Language", Language, lpszIniPath, "%d");
    WriteProfileInt("GENERAL", "NoNeedGloom", NoNeedGloom, lpszIniPath, "%d");
    WriteProfileInt("GENERAL", "NoNeedCompatible", NoNeedCompatible, lpszIniPath, "%d");
    WriteProfileInt("GENERAL", "NoTrayIcon", NoTrayIcon, lpszIniPath, "%d");
    WriteProfileInt("GUI", "SmoothDrag", SmoothDrag, lpszIniPath, "%d");
    WriteProfileInt("GUI", "ToolTip", ToolTip, lpszIniPath, "%d");
    WriteProfileInt("GUI", "ChangeTextColor", ChangeTextColor, lpszIniPath, "%d");
    WriteProfileInt("GUI", "TextColor", TextColor, lpszIniPath, "%d");
    WriteProfileInt("GUI", "BackColor", BackColor, lpszIniPath, "%d");
    WriteProfileInt("GUI", "IconOffsetX", IconOffsetX, lpszIniPath, "%d");
    WriteProfileInt("GUI", "IconOffsetY", IconOffsetY, lpszIniPath, "%d");
    WriteProfileInt("GUI", "TextOffsetX", TextOffsetX, lpszIniPath, "%d");
    WriteProfileInt("GUI", "TextOffsetY", TextOffsetY, lpszIniPath, "%d");
    WriteProfileInt("SOUND", "PlaySound_0", PlaySound_0, lpszIniPath, "%d");
    WriteProfileInt("SOUND", "PlaySound_1", PlaySound_1, lpszIniPath, "%d");
    WriteProfileInt("SUSPENSION", "Num", Num, lpszIniPath, "%d");
    WriteProfileInt("ETC", "VerCheck", VerCheck, lpszIniPath, "%d");
    WriteProfileInt("ETC", "Proxy", Proxy, lpszIniPath, "%d");

    WritePrivateProfileStringA("SOUND", "SoundFileName_0", SoundFileName_0, lpszIniPath);
    WritePrivateProfileStringA("SOUND", "SoundFileName_1", SoundFileName_1, lpszIniPath);

    // Keys of entries beyond Num from an earlier save stay in the file; Load reads only Num entries.
    // Num is written above, so the section already stands where a new file wants it.
    if (lpSuspension != NULL && Num > 0 && !WriteSuspensionSection(lpSuspension, Num, lpszIniPath)) {
        // Short of memory: the slow way, one key at a time.
        for (int n = 0; n < Num; n++) {
            char szKey[32];
            snprintf(szKey, sizeof(szKey), "Enabled_%03d", n);
            WriteProfileInt("SUSPENSION", szKey, lpSuspension[n].bEnabled, lpszIniPath, "%d");
            snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
            WritePrivateProfileStringA("SUSPENSION", szKey, lpSuspension[n].szFileName, lpszIniPath);
        }
    }

    // A new file gets the section after all the others, and then the keys.
    if (!WriteOrderSection(*this, lpszIniPath))
        WriteOrderKeys(*this, lpszIniPath);
    WriteProfileInt("KEYS", "MoveKeys", OrderKeys, lpszIniPath, "%d");
    return TRUE;
}

int CDataMgr::WriteProfileInt(const char* lpszSection, const char* lpszKey, int nValue, const char* lpszIniPath,
                              const char* lpszFormat)
{
    char szValue[256];
    snprintf(szValue, sizeof(szValue), lpszFormat, nValue);
    return WritePrivateProfileStringA(lpszSection, lpszKey, szValue, lpszIniPath);
}

void CDataMgr::Validate()
{
    Validate(FileExists);
}
