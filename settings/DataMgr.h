// The settings record. Platform-free: the INI and registry code lives in DataMgrIni.cpp.
#ifndef KESTREL_DATAMGR_H
#define KESTREL_DATAMGR_H

#include <stdint.h>

#include "resources/CommandTable.h"

#define DATAMGR_PATH_SIZE 260

struct SUSPENSION_ITEM
{
    int32_t bEnabled;
    char szFileName[DATAMGR_PATH_SIZE];
};
static_assert(sizeof(SUSPENSION_ITEM) == 264, "one suspension entry is 264 bytes");

// The most programs the remembered ranking holds; the order core uses the same bound.
#ifndef ORDER_RANK_MAX
#define ORDER_RANK_MAX 256
#endif

// Where a ranked program's windows stand whatever else the order says: before all other
// buttons, after them, or where the ranking and the kept order put them. The numbers are
// Kestrel.ini's Pin_NNN.
enum OrderPin
{
    ORDER_PIN_NONE = 0,
    ORDER_PIN_FIRST = 1,
    ORDER_PIN_LAST = 2
};

// A stored pin as it counts: any value other than first or last is none.
int OrderPinOf(int nValue);

// One program of the ranking: its executable's full path and its pin.
struct ORDER_ITEM
{
    char szFileName[DATAMGR_PATH_SIZE];
    int32_t nPin; // OrderPin
};

class CIniText;

class CDataMgr
{
public:
    CDataMgr();
    virtual ~CDataMgr();
    CDataMgr& operator=(const CDataMgr& src);

    // INI file (Win32 only). Load reads the whole file in one go, waiting a few seconds while
    // another program holds it; a file that is there but cannot be read leaves the defaults,
    // and this record then never writes into it (Save and SaveOrder give FALSE).
    int Load(const char* lpszIniPath);
    // Every save builds the whole new file from the one on the disk (lines Kestrel does not
    // write stay as they are), writes it beside the old one and puts it in its place in one
    // step. FALSE when that failed: traced at level 2, the user told once per run, and what
    // failed is written again by the next save or by SavePending.
    int Save(const char* lpszIniPath);
    // The ORDER section alone, validated first: the ranking is saved after every sort mode
    // without rewriting the other settings (all of them while a failed Save is pending).
    int SaveOrder(const char* lpszIniPath);
    // What a failed save left unwritten, written again (at Exit); TRUE when nothing is left.
    int SavePending(const char* lpszIniPath);
    // Called once, at the first save that fails after it is set (Win32); its argument is 1 when
    // the save was refused because the file could not be read at start.
    static void SetSaveFailureHandler(void (*lpfnHandler)(int bUnread));
    int WriteProfileInt(const char* lpszSection, const char* lpszKey, int nValue, const char* lpszIniPath,
                        const char* lpszFormat);

    // Clamps every field to its range; existence of the sound files is asked through fileExists.
    void Validate(int (*fileExists)(const char* path));
    void Validate(); // Win32: with FileExists
    int SetSuspensionCount(int n);

    // The ranking: n fresh (empty) entries, like SetSuspensionCount; FALSE and nothing changed
    // for n below 0 or above ORDER_RANK_MAX.
    int SetOrderCount(int n);
    // The ranking of src in place of this one (the other settings stay); FALSE without memory,
    // and the ranking is then empty.
    int AssignOrder(const CDataMgr& src);
    // Entry nFrom taken out and put in at nTo, the others closing up; FALSE when either is
    // outside the ranking.
    int MoveOrder(int nFrom, int nTo);
    // Entry n taken out; FALSE when it is outside the ranking.
    int RemoveOrder(int n);
    // Flags to 0..1, the count to 0..ORDER_RANK_MAX, entries without a name dropped, pins
    // through OrderPinOf.
    void ValidateOrder();

    // The settings start-up uses before Save has validated the record, as Validate would leave
    // them: an odd value in the file then does in the first run what it does in every later one.
    int ValidTraceLevel() const;
    int ValidTraceSize() const;
    int ValidBackupLevel() const;
    int ValidLanguage() const;
    int ValidNoNeedGloom() const;
    int ValidNoTrayIcon() const;
    int ValidNoNeedCompatible() const;
    int ValidVerCheck() const;
    int ValidProxy() const;
    int ValidOrderKeep() const;
    int ValidOrderBeside() const;
    // The key of a command of settings/KeyList.h as Validate leaves it (0: none).
    int ValidCommandKey(int nCommand) const;

    int TraceLevel;
    int TraceSize;
    int BackupLevel;
    int Language;
    int NoNeedGloom;
    int NoTrayIcon;
    int NoNeedCompatible;
    int SmoothDrag;
    int ToolTip;
    int ChangeTextColor;
    int TextColor;
    int BackColor;
    int IconOffsetX;
    int IconOffsetY;
    int TextOffsetX;
    int TextOffsetY;
    int PlaySound_0;
    int PlaySound_1;
    char SoundFileName_0[DATAMGR_PATH_SIZE];
    char SoundFileName_1[DATAMGR_PATH_SIZE];
    int Num;
    SUSPENSION_ITEM* lpSuspension;
    int VerCheck;
    int Proxy;
    int OrderKeep;   // put the remembered order back when windows return or the shell restarts
    int OrderBeside; // a new window of an unranked program goes beside that program's buttons
    int OrderNum;
    ORDER_ITEM* lpOrder; // rank 0 first; NULL or OrderNum entries
    // The user's keys of the order commands (settings/KeyList.h), 0 for none: a field Key<name>
    // per command of resources/CommandTable.h that has a key (KeyMoveLeft, KeyMoveRight ...).
#define DATAMGR_KEY_FIELD(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(DATAMGR_KEY_FIELD_, key)
#define DATAMGR_KEY_FIELD_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) int Key##Name;
#define DATAMGR_KEY_FIELD_CMD_NO_KEY
    KESTREL_COMMANDS(DATAMGR_KEY_FIELD)
#undef DATAMGR_KEY_FIELD
#undef DATAMGR_KEY_FIELD_CMD_KEY
#undef DATAMGR_KEY_FIELD_CMD_NO_KEY

private:
    // Replaces the list by n fresh entries; on failure (or n < 0) the list is empty and 0 is returned.
    int AllocSuspension(int n);
    void FreeSuspension();
    int AllocOrder(int n);
    void LoadOrder(const CIniText& file); // Win32
    // The count to 0..ORDER_RANK_MAX and the entries without a name dropped.
    void CompactOrder();
    void FreeOrder();
    // FALSE, traced and told, when the save that lpszWho names fails; lpszKept says what stays.
    int SaveFailed(const char* lpszWho, const char* lpszIniPath, unsigned long dwError, const char* lpszKept);

    // The file's state, not copied by operator=: why the file could not be read at Load (0: it
    // was read or missing), and which save failed and waits to be written again.
    unsigned long m_dwUnread;
    int m_nPending;

    CDataMgr(const CDataMgr&);
};

extern CDataMgr g_DataMgr;
extern CDataMgr g_DataMgrWork;
extern char g_szIniPath[DATAMGR_PATH_SIZE];

#endif
