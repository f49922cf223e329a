#include "settings/DataMgr.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

CDataMgr::CDataMgr()
    : TraceLevel(0), TraceSize(0), BackupLevel(0), Language(0), NoNeedGloom(0), NoTrayIcon(0),
      NoNeedCompatible(0), SmoothDrag(0), ToolTip(0), ChangeTextColor(0), TextColor(0), BackColor(0),
      IconOffsetX(0), IconOffsetY(0), TextOffsetX(0), TextOffsetY(0), PlaySound_0(0), PlaySound_1(0),
      Num(0), lpSuspension(NULL), VerCheck(0), Proxy(0)
{
    SoundFileName_0[0] = '\0';
    SoundFileName_1[0] = '\0';
}

CDataMgr::~CDataMgr()
{
    FreeSuspension();
}

void CDataMgr::FreeSuspension()
{
    free(lpSuspension);
    lpSuspension = NULL;
}

int CDataMgr::AllocSuspension(int n)
{
    FreeSuspension();
    Num = 0;
    if (n < 0 || (size_t)n > SIZE_MAX / sizeof(SUSPENSION_ITEM))
        return 0;
    if (n == 0)
        return 1;
    SUSPENSION_ITEM* lpItems = (SUSPENSION_ITEM*)malloc((size_t)n * sizeof(SUSPENSION_ITEM));
    if (lpItems == NULL)
        return 0;
    for (int i = 0; i < n; i++) {
        lpItems[i].bEnabled = 1;
        lpItems[i].szFileName[0] = '\0';
    }
    lpSuspension = lpItems;
    Num = n;
    return 1;
}

static void CopyName(char* lpszDst, const char* lpszSrc)
{
    // The source may have been filled to its last byte: take at most 259 characters.
    size_t len = strnlen(lpszSrc, DATAMGR_PATH_SIZE - 1);
    memcpy(lpszDst, lpszSrc, len);
    lpszDst[len] = '\0';
}

CDataMgr& CDataMgr::operator=(const CDataMgr& src)
{
    // The own array is freed before the copy; assigning a record to itself would read it afterwards.
    if (this == &src)
        return *this;

    TraceLevel = src.TraceLevel;
    TraceSize = src.TraceSize;
    BackupLevel = src.BackupLevel;
    Language = src.Language;
    NoNeedGloom = src.NoNeedGloom;
    NoTrayIcon = src.NoTrayIcon;
    NoNeedCompatible = src.NoNeedCompatible;
    SmoothDrag = src.SmoothDrag;
    ToolTip = src.ToolTip;
    ChangeTextColor = src.ChangeTextColor;
    TextColor = src.TextColor;
    BackColor = src.BackColor;
    IconOffsetX = src.IconOffsetX;
    IconOffsetY = src.IconOffsetY;
    TextOffsetX = src.TextOffsetX;
    TextOffsetY = src.TextOffsetY;
    PlaySound_0 = src.PlaySound_0;
    PlaySound_1 = src.PlaySound_1;
    CopyName(SoundFileName_0, src.SoundFileName_0);
    CopyName(SoundFileName_1, src.SoundFileName_1);
    VerCheck = src.VerCheck;
    Proxy = src.Proxy;

    if (AllocSuspension(src.Num) && src.lpSuspension != NULL && Num > 0)
        memcpy(lpSuspension, src.lpSuspension, (size_t)Num * sizeof(SUSPENSION_ITEM));
    return *this;
}

int CDataMgr::SetSuspensionCount(int n)
{
    if (n < 0)
        return 0;
    return AllocSuspension(n);
}

static int Clamped(int value, int lo, int hi)
{
    return value < lo ? lo : value > hi ? hi : value;
}

static void Clamp(int& value, int lo, int hi)
{
    value = Clamped(value, lo, hi);
}

int CDataMgr::ValidTraceLevel() const
{
    return Clamped(TraceLevel, 0, 5);
}

int CDataMgr::ValidTraceSize() const
{
    // Compared unsigned, so a negative size ends at the upper limit.
    if ((uint32_t)TraceSize < 0x100000u)
        return 0x100000;
    if ((uint32_t)TraceSize > 0x7FFFFFFFu)
        return 0x7FFFFFFF;
    return TraceSize;
}

int CDataMgr::ValidBackupLevel() const
{
    return Clamped(BackupLevel, 0, 9);
}

int CDataMgr::ValidLanguage() const
{
    return Clamped(Language, 0, 1);
}

int CDataMgr::ValidNoNeedGloom() const
{
    return Clamped(NoNeedGloom, 0, 1);
}

int CDataMgr::ValidNoTrayIcon() const
{
    return Clamped(NoTrayIcon, 0, 1);
}

int CDataMgr::ValidNoNeedCompatible() const
{
    return Clamped(NoNeedCompatible, 0, 1);
}

int CDataMgr::ValidVerCheck() const
{
    return Clamped(VerCheck, 0, 1);
}

int CDataMgr::ValidProxy() const
{
    return Clamped(Proxy, 0, 1);
}

static void CheckSound(char* lpszName, int& play, int (*fileExists)(const char*))
{
    if (lpszName[0] == '\0') {
        play = 0;
    } else if (fileExists == NULL || !fileExists(lpszName)) {
        lpszName[0] = '\0';
        play = 0;
    }
}

void CDataMgr::Validate(int (*fileExists)(const char* path))
{
    TraceLevel = ValidTraceLevel();
    TraceSize = ValidTraceSize();
    BackupLevel = ValidBackupLevel();
    Language = ValidLanguage();
    NoNeedGloom = ValidNoNeedGloom();
    NoNeedCompatible = ValidNoNeedCompatible();
    NoTrayIcon = ValidNoTrayIcon();
    Clamp(SmoothDrag, 0, 1);
    Clamp(ToolTip, 0, 1);
    Clamp(ChangeTextColor, 0, 1);
    if ((uint32_t)TextColor > 0xFFFFFFu)
        TextColor = 0xFFFFFF;
    Clamp(BackColor, 0, 30);
    Clamp(IconOffsetX, -30, 30);
    Clamp(IconOffsetY, -30, 30);
    Clamp(TextOffsetX, -30, 30);
    Clamp(TextOffsetY, -30, 30);
    Clamp(PlaySound_0, 0, 1);
    Clamp(PlaySound_1, 0, 1);
    // Lowering Num keeps the first entries; the array is left as it is.
    Clamp(Num, 0, 9999);
    VerCheck = ValidVerCheck();
    Proxy = ValidProxy();

    CheckSound(SoundFileName_0, PlaySound_0, fileExists);
    CheckSound(SoundFileName_1, PlaySound_1, fileExists);
}
