// The settings record against its INI file.
#include "settings/DataMgr.h"

#include "misc/SystemInfo.h"
#include "misc/Trace.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "settings/KeyList.h"
#include "settings/ProfileText.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// How long start-up waits for a file another program holds, and how long a save does.
static const DWORD INI_LOAD_WAIT_MS = 3000;
static const DWORD INI_SAVE_WAIT_MS = 500;

// What a failed save leaves to be written again.
enum
{
    PENDING_ORDER = 1, // the ORDER section
    PENDING_ALL = 2    // every setting
};

static void (*s_lpfnSaveFailed)(int) = NULL;
static BOOL s_bSaveFailureTold = FALSE;

void CDataMgr::SetSaveFailureHandler(void (*lpfnHandler)(int bUnread))
{
    s_lpfnSaveFailed = lpfnHandler;
    s_bSaveFailureTold = FALSE;
}

static int ReadInt(const CIniText& file, const char* lpszSection, const char* lpszKey, int nDefault)
{
    // As text: by its older documentation GetPrivateProfileIntA reads a negative value as 0.
    char szValue[64];
    file.GetString(lpszSection, lpszKey, "", szValue, sizeof(szValue));
    return ProfileTextToInt(szValue, nDefault);
}

static bool WriteInt(CIniText& file, const char* lpszSection, const char* lpszKey, int nValue)
{
    char szValue[32];
    snprintf(szValue, sizeof(szValue), "%d", nValue);
    return file.SetString(lpszSection, lpszKey, szValue);
}

// The entries written into the section in one go, or not at all when it holds them already;
// FALSE without memory for it.
static BOOL WriteSuspensionSection(CIniText& file, const SUSPENSION_ITEM* lpItems, int nNum)
{
    char* lpOld = file.GetSection("SUSPENSION");
    if (lpOld == NULL)
        return FALSE;
    size_t nSize = BuildSuspensionSection(lpOld, lpItems, nNum, NULL, 0);
    char* lpNew = nSize > 0 ? (char*)malloc(nSize) : NULL;
    BOOL bDone = lpNew != NULL;
    if (bDone) {
        BuildSuspensionSection(lpOld, lpItems, nNum, lpNew, nSize);
        // The save at every start changes nothing here: the section keeps its lines as they stand.
        if (nSize != ProfileSectionSize(lpOld) || memcmp(lpOld, lpNew, nSize) != 0)
            bDone = file.SetSection("SUSPENSION", lpNew);
    }
    free(lpNew);
    free(lpOld);
    return bDone;
}

// The ORDER section in one go, or not at all when it holds the values already; FALSE without
// memory for it.
static BOOL WriteOrderSection(CIniText& file, const CDataMgr& data)
{
    char* lpOld = file.GetSection("ORDER");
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
            bDone = file.SetSection("ORDER", lpNew);
    }
    free(lpNew);
    free(lpOld);
    return bDone;
}

// Short of memory: the slow way, one key at a time (the names of a longer earlier ranking stay).
static bool WriteOrderKeys(CIniText& file, const CDataMgr& data)
{
    bool bDone = WriteInt(file, "ORDER", "KeepOrder", data.OrderKeep) &&
                 WriteInt(file, "ORDER", "PlaceBeside", data.OrderBeside) &&
                 WriteInt(file, "ORDER", "Num", data.OrderNum);
    for (int n = 0; bDone && data.lpOrder != NULL && n < data.OrderNum; n++) {
        char szKey[32];
        snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
        bDone = file.SetString("ORDER", szKey, data.lpOrder[n].szFileName);
    }
    return bDone;
}

// The new text written when it differs from the old one; FALSE with *lpdwError otherwise.
static BOOL WriteIfChanged(const char* lpszIniPath, const CIniText& old, const CIniText& file, DWORD* lpdwError)
{
    if (old.SameText(file))
        return TRUE;
    return WriteIniFile(lpszIniPath, file, lpdwError);
}

int CDataMgr::SaveFailed(const char* lpszWho, const char* lpszIniPath, unsigned long dwError, const char* lpszKept)
{
    if (m_dwUnread != 0)
        TraceOut(2, "[%s] ***WARNING*** : %s could not be read at start (error=%lu); nothing is written into it",
                 lpszWho, lpszIniPath, m_dwUnread);
    else
        TraceOut(2, "[%s] ***WARNING*** : Failed to write %s (error=%lu); %s", lpszWho, lpszIniPath, dwError, lpszKept);
    if (!s_bSaveFailureTold && s_lpfnSaveFailed != NULL) {
        s_bSaveFailureTold = TRUE;
        s_lpfnSaveFailed(m_dwUnread != 0);
    }
    return FALSE;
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

    // Read first, whole: a file another program holds is not an empty one.
    CIniText file;
    DWORD dwError = NO_ERROR;
    m_nPending = 0;
    m_dwUnread = 0;
    if (ReadIniFile(lpszIniPath, file, INI_LOAD_WAIT_MS, &dwError) == INI_READ_FAILED) {
        m_dwUnread = dwError != NO_ERROR ? dwError : ERROR_READ_FAULT;
        TraceOut(2, "[CDataMgr::Load] ***WARNING*** : Failed to read %s (error=%lu); the defaults are used",
                 lpszIniPath, m_dwUnread);
    }

    TraceLevel = ReadInt(file, "TRACE", "TraceLevel", 0);
    TraceSize = ReadInt(file, "TRACE", "TraceSize", 0x100000);
    BackupLevel = ReadInt(file, "TRACE", "BackupLevel", 0);
    Language = ReadInt(file, "GENERAL", "Language", nLanguage);
    NoNeedGloom = ReadInt(file, "GENERAL", "NoNeedGloom", 0);
    NoNeedCompatible = ReadInt(file, "GENERAL", "NoNeedCompatible", 0);
    NoTrayIcon = ReadInt(file, "GENERAL", "NoTrayIcon", 0);
    SmoothDrag = ReadInt(file, "GUI", "SmoothDrag", 1);
    ToolTip = ReadInt(file, "GUI", "ToolTip", 0);
    ChangeTextColor = ReadInt(file, "GUI", "ChangeTextColor", 0);
    TextColor = ReadInt(file, "GUI", "TextColor", 0);
    BackColor = ReadInt(file, "GUI", "BackColor", 0);
    IconOffsetX = ReadInt(file, "GUI", "IconOffsetX", 0);
    IconOffsetY = ReadInt(file, "GUI", "IconOffsetY", 0);
    TextOffsetX = ReadInt(file, "GUI", "TextOffsetX", 0);
    TextOffsetY = ReadInt(file, "GUI", "TextOffsetY", 0);
    PlaySound_0 = ReadInt(file, "SOUND", "PlaySound_0", 0);
    PlaySound_1 = ReadInt(file, "SOUND", "PlaySound_1", 0);
    int nNum = ReadInt(file, "SUSPENSION", "Num", 0);
    VerCheck = ReadInt(file, "ETC", "VerCheck", 0);
    Proxy = ReadInt(file, "ETC", "Proxy", 0);

    file.GetString("SOUND", "SoundFileName_0", "", SoundFileName_0, DATAMGR_PATH_SIZE);
    file.GetString("SOUND", "SoundFileName_1", "", SoundFileName_1, DATAMGR_PATH_SIZE);

    LoadOrder(file);
    // A file of an earlier version has only MoveKeys: 1 stands for Ctrl+Win+Left and Right.
    const int nMoveKeys = ReadInt(file, "KEYS", "MoveKeys", 0);
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        const int nKey = ReadInt(file, "KEYS", g_lpszKeyNames[n], -1);
        this->*g_apKeyFields[n] = nKey != -1 ? nKey : nMoveKeys >= 1 ? LegacyMoveKey(n) : g_anKeyDefaults[n];
    }

    if (!AllocSuspension(nNum)) {
        // In 64 bits: the size of a 64-bit build's list does not fit an unsigned long.
        TraceOut(1, "[CDataMgr::Load] ***ERROR*** : Failed to allocate memory. (size=%llu)",
                 (unsigned long long)(unsigned)nNum * sizeof(SUSPENSION_ITEM));
        return FALSE;
    }

    if (Num == 0)
        return TRUE;
    char* lpSection = file.GetSection("SUSPENSION");
    if (lpSection != NULL) {
        ReadSuspensionEntries(lpSection, lpSuspension, Num);
        free(lpSection);
        return TRUE;
    }
    // Short of memory: the slow way, one key at a time.
    for (int n = 0; n < Num; n++) {
        char szKey[32];
        snprintf(szKey, sizeof(szKey), "Enabled_%03d", n);
        lpSuspension[n].bEnabled = ReadInt(file, "SUSPENSION", szKey, 1);
        snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
        file.GetString("SUSPENSION", szKey, "", lpSuspension[n].szFileName, DATAMGR_PATH_SIZE);
    }
    return TRUE;
}

// The flags as read, like the other settings; the ranking within its bound and without empty
// names at once, since the order engine reads it entry by entry.
void CDataMgr::LoadOrder(const CIniText& file)
{
    int nKeep = 1, nBeside = 0, nNum = 0;
    char* lpSection = file.GetSection("ORDER");
    if (lpSection != NULL) {
        ReadOrderValues(lpSection, &nKeep, &nBeside, &nNum);
    } else {
        nKeep = ReadInt(file, "ORDER", "KeepOrder", 1);
        nBeside = ReadInt(file, "ORDER", "PlaceBeside", 0);
        nNum = ReadInt(file, "ORDER", "Num", 0);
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
            file.GetString("ORDER", szKey, "", lpOrder[n].szFileName, DATAMGR_PATH_SIZE);
        }
    }
    free(lpSection);
    CompactOrder();
}

int CDataMgr::SaveOrder(const char* lpszIniPath)
{
    ValidateOrder();
    if (m_nPending & PENDING_ALL)
        return Save(lpszIniPath);
    static const char kKept[] = "the ranking is kept and written again at the next save";
    if (m_dwUnread != 0)
        return SaveFailed("CDataMgr::SaveOrder", lpszIniPath, m_dwUnread, kKept);
    CIniText old, file;
    DWORD dwError = NO_ERROR;
    BOOL bDone = ReadIniFile(lpszIniPath, old, INI_SAVE_WAIT_MS, &dwError) != INI_READ_FAILED;
    if (bDone && (!file.CopyFrom(old) || (!WriteOrderSection(file, *this) && !WriteOrderKeys(file, *this)))) {
        dwError = ERROR_NOT_ENOUGH_MEMORY;
        bDone = FALSE;
    }
    if (bDone)
        bDone = WriteIfChanged(lpszIniPath, old, file, &dwError);
    if (!bDone) {
        m_nPending |= PENDING_ORDER;
        return SaveFailed("CDataMgr::SaveOrder", lpszIniPath, dwError, kKept);
    }
    m_nPending = 0;
    return TRUE;
}

// Every setting written into the file's text, in the order a new file gets them; false without
// memory.
static bool WriteSettings(CIniText& file, const CDataMgr& data)
{
    // A new file gets its sections in the order of their first write.
    const struct
    {
        const char* lpszSection;
        const char* lpszKey;
        int nValue;
    } values[] = {
        {"TRACE", "TraceLevel", data.TraceLevel},
        {"TRACE", "TraceSize", data.TraceSize},
        {"TRACE", "BackupLevel", data.BackupLevel},
        {"GENERAL", "Language", data.Language},
        {"GENERAL", "NoNeedGloom", data.NoNeedGloom},
        {"GENERAL", "NoNeedCompatible", data.NoNeedCompatible},
        {"GENERAL", "NoTrayIcon", data.NoTrayIcon},
        {"GUI", "SmoothDrag", data.SmoothDrag},
        {"GUI", "ToolTip", data.ToolTip},
        {"GUI", "ChangeTextColor", data.ChangeTextColor},
        {"GUI", "TextColor", data.TextColor},
        {"GUI", "BackColor", data.BackColor},
        {"GUI", "IconOffsetX", data.IconOffsetX},
        {"GUI", "IconOffsetY", data.IconOffsetY},
        {"GUI", "TextOffsetX", data.TextOffsetX},
        {"GUI", "TextOffsetY", data.TextOffsetY},
        {"SOUND", "PlaySound_0", data.PlaySound_0},
        {"SOUND", "PlaySound_1", data.PlaySound_1},
        {"SUSPENSION", "Num", data.Num},
        {"ETC", "VerCheck", data.VerCheck},
        {"ETC", "Proxy", data.Proxy},
    };
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); i++) {
        if (!WriteInt(file, values[i].lpszSection, values[i].lpszKey, values[i].nValue))
            return false;
    }
    if (!file.SetString("SOUND", "SoundFileName_0", data.SoundFileName_0) ||
        !file.SetString("SOUND", "SoundFileName_1", data.SoundFileName_1))
        return false;

    // Keys of entries beyond Num from an earlier save stay in the file; Load reads only Num entries.
    // Num is written above, so the section already stands where a new file wants it.
    if (data.lpSuspension != NULL && data.Num > 0 && !WriteSuspensionSection(file, data.lpSuspension, data.Num)) {
        // Short of memory: the slow way, one key at a time.
        for (int n = 0; n < data.Num; n++) {
            char szKey[32];
            snprintf(szKey, sizeof(szKey), "Enabled_%03d", n);
            if (!WriteInt(file, "SUSPENSION", szKey, data.lpSuspension[n].bEnabled))
                return false;
            snprintf(szKey, sizeof(szKey), "FileName_%03d", n);
            if (!file.SetString("SUSPENSION", szKey, data.lpSuspension[n].szFileName))
                return false;
        }
    }

    // A new file gets the section after all the others, and then the keys.
    if (!WriteOrderSection(file, data) && !WriteOrderKeys(file, data))
        return false;
    // MoveKeys as an earlier version reads it, then the key of each command.
    if (!WriteInt(file, "KEYS", "MoveKeys", LegacyMoveKeysValue(data.KeyMoveLeft, data.KeyMoveRight)))
        return false;
    for (int n = 0; n < KEYCMD_COUNT; n++) {
        char szValue[32];
        snprintf(szValue, sizeof(szValue), "0x%04x", data.*g_apKeyFields[n]);
        if (!file.SetString("KEYS", g_lpszKeyNames[n], szValue))
            return false;
    }
    return true;
}

int CDataMgr::Save(const char* lpszIniPath)
{
    Validate();
    static const char kKept[] = "the settings are kept and written again at the next save";
    if (m_dwUnread != 0)
        return SaveFailed("CDataMgr::Save", lpszIniPath, m_dwUnread, kKept);
    CIniText old, file;
    DWORD dwError = NO_ERROR;
    BOOL bDone = ReadIniFile(lpszIniPath, old, INI_SAVE_WAIT_MS, &dwError) != INI_READ_FAILED;
    if (bDone && (!file.CopyFrom(old) || !WriteSettings(file, *this))) {
        dwError = ERROR_NOT_ENOUGH_MEMORY;
        bDone = FALSE;
    }
    if (bDone)
        bDone = WriteIfChanged(lpszIniPath, old, file, &dwError);
    if (!bDone) {
        m_nPending |= PENDING_ALL;
        return SaveFailed("CDataMgr::Save", lpszIniPath, dwError, kKept);
    }
    m_nPending = 0;
    return TRUE;
}

int CDataMgr::SavePending(const char* lpszIniPath)
{
    if (m_nPending == 0)
        return TRUE;
    return (m_nPending & PENDING_ALL) ? Save(lpszIniPath) : SaveOrder(lpszIniPath);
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
