// Which control of which options page shows which setting. LoadOptionPages and
// StoreOptionPages walk this table; the suspension list and the ranking are the settings
// outside it.
// No Windows header.
#ifndef KESTREL_OPTIONBINDINGS_H
#define KESTREL_OPTIONBINDINGS_H

#include "settings/DataMgr.h"

enum
{
    OPTION_PAGE_GEN = 0,
    OPTION_PAGE_GUI = 1,
    OPTION_PAGE_ETC = 2,
    OPTION_PAGE_ORDER = 3,
    OPTION_PAGE_COUNT = 4
};

enum OptionControlKind
{
    OPTCTL_CHECK, // check box: 0 or 1
    OPTCTL_TEXT,  // edit: a path of at most 259 bytes
    OPTCTL_LIST,  // drop-down list: the selected position
    OPTCTL_SPIN,  // up-down control: its signed position
    OPTCTL_HOTKEY // hot-key control and the Win box beside it: a key of settings/KeyList.h
};

struct OptionBinding
{
    int nPage;
    int nId;
    OptionControlKind kind;
    int CDataMgr::*pnValue;                       // all kinds but OPTCTL_TEXT
    char (CDataMgr::*pszText)[DATAMGR_PATH_SIZE]; // OPTCTL_TEXT
    // What the control can show: a check box 0..1, a list its positions, a spin its range.
    // The settings' own ranges are wider (BackColor 0..30, the offsets -30..30).
    int nMin, nMax;
};

extern const OptionBinding g_OptionBindings[];
extern const int g_nOptionBindings;

// What the control shows for a stored value: a spin the nearest position it has, a list no
// selection (-1) when no entry stands for the value, a check box on for anything but 0, a
// hot-key control no key for a value that names none.
int OptionShownValue(const OptionBinding& binding, int nStored);

// The setting after reading the control back. While it still shows what it was given for
// the stored value, the user has not moved it and the stored value stays, also one beyond
// the control's range; a read the control cannot show (a list without selection) changes
// nothing either. Otherwise the setting takes what the control shows.
int OptionStoredValue(const OptionBinding& binding, int nStored, int nRead);

// The controls as the Win32 side reaches them; a control that does not exist reads 0 or "".
struct OptionControls
{
    void* lpContext;
    int (*GetValue)(void* lpContext, const OptionBinding& binding);
    void (*SetValue)(void* lpContext, const OptionBinding& binding, int nValue);
    // Fills lpszText (nSize bytes, always terminated).
    void (*GetText)(void* lpContext, const OptionBinding& binding, char* lpszText, int nSize);
    void (*SetText)(void* lpContext, const OptionBinding& binding, const char* lpszText);
};

void LoadOptionBindings(const CDataMgr& record, const OptionControls& controls);
// Into the record the controls were loaded from: what the user left alone stays as it was.
void StoreOptionBindings(CDataMgr& record, const OptionControls& controls);

#endif
