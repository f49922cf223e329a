// The settings record. Platform-free: the INI and registry code lives in DataMgrIni.cpp.
#ifndef KESTREL_DATAMGR_H
#define KESTREL_DATAMGR_H

#include <stdint.h>

#define DATAMGR_PATH_SIZE 260

struct SUSPENSION_ITEM
{
    int32_t bEnabled;
    char szFileName[DATAMGR_PATH_SIZE];
};
static_assert(sizeof(SUSPENSION_ITEM) == 264, "one suspension entry is 264 bytes");

class CDataMgr
{
public:
    CDataMgr();
    virtual ~CDataMgr();
    CDataMgr& operator=(const CDataMgr& src);

    // INI file (Win32 only).
    int Load(const char* lpszIniPath);
    int Save(const char* lpszIniPath);
    int WriteProfileInt(const char* lpszSection, const char* lpszKey, int nValue,
                        const char* lpszIniPath, const char* lpszFormat);

    // Clamps every field to its range; existence of the sound files is asked through fileExists.
    void Validate(int (*fileExists)(const char* path));
    void Validate(); // Win32: with FileExists
    int SetSuspensionCount(int n);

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

private:
    // Replaces the list by n fresh entries; on failure (or n < 0) the list is empty and 0 is returned.
    int AllocSuspension(int n);
    void FreeSuspension();

    CDataMgr(const CDataMgr&);
};

extern CDataMgr g_DataMgr;
extern CDataMgr g_DataMgrWork;
extern char g_szIniPath[DATAMGR_PATH_SIZE];

#endif
