#include "settings/DataMgr.h"

#include "settings/KeyList.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

CDataMgr::CDataMgr()
    : TraceLevel(0), TraceSize(0), BackupLevel(0), Language(0), NoNeedGloom(0), NoTrayIcon(0), NoNeedCompatible(0),
      SmoothDrag(0), ToolTip(0), ChangeTextColor(0), TextColor(0), BackColor(0), IconOffsetX(0), IconOffsetY(0),
      TextOffsetX(0), TextOffsetY(0), PlaySound_0(0), PlaySound_1(0), Num(0), lpSuspension(NULL), VerCheck(0), Proxy(0),
      OrderKeep(0), OrderBeside(0), OrderNum(0), lpOrder(NULL), m_dwUnread(0), m_nPending(0)
{
    for (int n = 0; n < KEYCMD_COUNT; n++)
        this->*g_apKeyFields[n] = g_anKeyDefaults[n];
    SoundFileName_0[0] = '\0';
    SoundFileName_1[0] = '\0';
}

CDataMgr::~CDataMgr()
{
    FreeSuspension();
    FreeOrder();
}

// Leaves Num as it is, so a caller that keeps the record must set the count itself.
void CDataMgr::FreeSuspension()
{
    free(lpSuspension);
    lpSuspension = NULL;
}

int CDataMgr::AllocSuspension(int n)
{
    FreeSuspension();
    Num = 0;
    // The division keeps the byte count below from wrapping: with a 32-bit size_t, 4294967295 /
    // 264 allows at most 16268815 entries.
    if (n < 0 || (size_t)n > SIZE_MAX / sizeof(SUSPENSION_ITEM))
        return 0;
    if (n == 0)
        return 1;
    SUSPENSION_ITEM* lpItems = (SUSPENSION_ITEM*)malloc((size_t)n * sizeof(SUSPENSION_ITEM));
    if (lpItems == NULL)
        return 0;
    // malloc leaves the entries undefined: each one starts enabled and with an empty name, and the
    // bytes behind the terminator stay unset.
    for (int i = 0; i < n; i++) {
        lpItems[i].bEnabled = 1;
        lpItems[i].szFileName[0] = '\0';
    }
    lpSuspension = lpItems;
    Num = n;
    return 1;
}

void CDataMgr::FreeOrder()
{
    free(lpOrder);
    lpOrder = NULL;
}

int OrderPinOf(int nValue)
{
    return nValue == ORDER_PIN_FIRST || nValue == ORDER_PIN_LAST ? nValue : ORDER_PIN_NONE;
}

int CDataMgr::AllocOrder(int n)
{
    FreeOrder();
    OrderNum = 0;
    if (n < 0 || n > ORDER_RANK_MAX)
        return 0;
    if (n == 0)
        return 1;
    ORDER_ITEM* lpItems = (ORDER_ITEM*)malloc((size_t)n * sizeof(ORDER_ITEM));
    if (lpItems == NULL)
        return 0;
    for (int i = 0; i < n; i++) {
        lpItems[i].szFileName[0] = '\0';
        lpItems[i].nPin = ORDER_PIN_NONE;
    }
    lpOrder = lpItems;
    OrderNum = n;
    return 1;
}

// lpszDst must have room for DATAMGR_PATH_SIZE bytes; a longer source is cut and still terminated.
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
    OrderKeep = src.OrderKeep;
    OrderBeside = src.OrderBeside;
    // The key fields are reached through the member pointers of the key table, in the order of the
    // commands.
    for (int n = 0; n < KEYCMD_COUNT; n++)
        this->*g_apKeyFields[n] = src.*g_apKeyFields[n];

    // A source with a count but no array gives that many fresh entries, enabled and nameless.
    // Without memory the list ends up empty, while the other settings are still copied.
    if (AllocSuspension(src.Num) && src.lpSuspension != NULL && Num > 0)
        memcpy(lpSuspension, src.lpSuspension, (size_t)Num * sizeof(SUSPENSION_ITEM));
    AssignOrder(src);
    return *this;
}

int CDataMgr::AssignOrder(const CDataMgr& src)
{
    if (this == &src)
        return 1;
    // A count without its array copies as an empty ranking, not as empty names.
    int n = src.lpOrder != NULL ? src.OrderNum : 0;
    if (n > ORDER_RANK_MAX)
        n = ORDER_RANK_MAX;
    if (!AllocOrder(n < 0 ? 0 : n))
        return 0;
    for (int i = 0; i < OrderNum; i++) {
        CopyName(lpOrder[i].szFileName, src.lpOrder[i].szFileName);
        lpOrder[i].nPin = src.lpOrder[i].nPin;
    }
    return 1;
}

int CDataMgr::SetOrderCount(int n)
{
    // Tested before the call because AllocOrder frees the old ranking before it looks at n; a
    // refused count thus changes nothing.
    if (n < 0 || n > ORDER_RANK_MAX)
        return 0;
    return AllocOrder(n);
}

int CDataMgr::MoveOrder(int nFrom, int nTo)
{
    if (lpOrder == NULL || nFrom < 0 || nFrom >= OrderNum || nTo < 0 || nTo >= OrderNum)
        return 0;
    // Held in a copy because the shift overwrites its slot. With A B C D, moving 0 to 2 shifts B
    // and C down and gives B C A D; moving 3 to 1 shifts them up and gives A D B C.
    ORDER_ITEM item = lpOrder[nFrom];
    if (nFrom < nTo)
        memmove(&lpOrder[nFrom], &lpOrder[nFrom + 1], (size_t)(nTo - nFrom) * sizeof(ORDER_ITEM));
    else if (nTo < nFrom)
        memmove(&lpOrder[nTo + 1], &lpOrder[nTo], (size_t)(nFrom - nTo) * sizeof(ORDER_ITEM));
    lpOrder[nTo] = item;
    return 1;
}

int CDataMgr::RemoveOrder(int n)
{
    if (lpOrder == NULL || n < 0 || n >= OrderNum)
        return 0;
    // For the last entry the length is 0 and nothing moves. The block keeps its size until the
    // ranking is empty.
    memmove(&lpOrder[n], &lpOrder[n + 1], (size_t)(OrderNum - n - 1) * sizeof(ORDER_ITEM));
    if (--OrderNum == 0)
        FreeOrder();
    return 1;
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

// For example, 0 is raised to 0x100000, while -1 reads as 0xFFFFFFFF and becomes 0x7FFFFFFF.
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

int CDataMgr::ValidOrderKeep() const
{
    return Clamped(OrderKeep, 0, 1);
}

int CDataMgr::ValidOrderBeside() const
{
    return Clamped(OrderBeside, 0, 1);
}

int CDataMgr::ValidCommandKey(int nCommand) const
{
    if (nCommand < 0 || nCommand >= KEYCMD_COUNT)
        return 0;
    // A key an earlier command has counts as none, as Validate leaves it.
    const int nKey = ValidKey(this->*g_apKeyFields[nCommand]);
    // If commands 0, 2 and 3 hold the same key, only command 0 keeps it. Comparing with an earlier
    // command that loses its own key is still right, as a yet earlier one then holds that key.
    for (int n = 0; n < nCommand && nKey != 0; n++) {
        if (ValidKey(this->*g_apKeyFields[n]) == nKey)
            return 0;
    }
    return nKey;
}

void CDataMgr::ValidateOrder()
{
    OrderKeep = ValidOrderKeep();
    OrderBeside = ValidOrderBeside();
    CompactOrder();
}

void CDataMgr::CompactOrder()
{
    int n = lpOrder != NULL ? Clamped(OrderNum, 0, ORDER_RANK_MAX) : 0;
    // An entry without a name names no program: the others close up, in their order.
    int nKept = 0;
    for (int i = 0; i < n; i++) {
        lpOrder[i].szFileName[DATAMGR_PATH_SIZE - 1] = '\0';
        lpOrder[i].nPin = OrderPinOf(lpOrder[i].nPin);
        if (lpOrder[i].szFileName[0] == '\0')
            continue;
        if (nKept != i)
            lpOrder[nKept] = lpOrder[i];
        nKept++;
    }
    OrderNum = nKept;
    if (OrderNum == 0)
        FreeOrder();
}

// Afterwards play can be 1 only with a name whose file was found. A NULL fileExists counts as
// finding nothing and clears the name.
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
    // Compared unsigned, so a negative colour also becomes 0xFFFFFF.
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
    ValidateOrder();
    // DropDuplicateKeys takes a plain array, so the keys are gathered in command order, checked
    // together and written back.
    int anKeys[KEYCMD_COUNT];
    for (int n = 0; n < KEYCMD_COUNT; n++)
        anKeys[n] = ValidKey(this->*g_apKeyFields[n]);
    DropDuplicateKeys(anKeys, KEYCMD_COUNT);
    for (int n = 0; n < KEYCMD_COUNT; n++)
        this->*g_apKeyFields[n] = anKeys[n];

    CheckSound(SoundFileName_0, PlaySound_0, fileExists);
    CheckSound(SoundFileName_1, PlaySound_1, fileExists);
}
