#include "dialogs/OptionBindings.h"

#include "resources/DialogIds.h"
#include "settings/KeyList.h"

#include <stddef.h>

// The formatter would spread each brace initialiser over four lines.
// clang-format off
#define CHECK(page, id, field) {page, id, OPTCTL_CHECK, &CDataMgr::field, NULL, 0, 1}
// Takes the number of entries and keeps the last index: 7 entries accept 0 to 6.
#define LIST(page, id, field, count) {page, id, OPTCTL_LIST, &CDataMgr::field, NULL, 0, (count) - 1}
#define SPIN(page, id, field) {page, id, OPTCTL_SPIN, &CDataMgr::field, NULL, -9, 9}
// Text rows have no number field and the other rows no text field, so the kind must be checked
// before either member pointer is followed.
#define TEXT(page, id, field) {page, id, OPTCTL_TEXT, NULL, &CDataMgr::field, 0, 0}
#define HOTKEY(page, id, field) {page, id, OPTCTL_HOTKEY, &CDataMgr::field, NULL, 0, 0x0FFF}
// clang-format on

const OptionBinding g_OptionBindings[] = {CHECK(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_0, PlaySound_0),
                                          CHECK(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_1, PlaySound_1),
                                          TEXT(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_0, SoundFileName_0),
                                          TEXT(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_1, SoundFileName_1),
                                          CHECK(OPTION_PAGE_GUI, IDC_GUI_SMOOTHDRAG, SmoothDrag),
                                          CHECK(OPTION_PAGE_GUI, IDC_GUI_TOOLTIP, ToolTip),
                                          CHECK(OPTION_PAGE_GUI, IDC_GUI_CHANGETEXTCOLOR, ChangeTextColor),
                                          LIST(OPTION_PAGE_GUI, IDC_GUI_BACKCOLOR, BackColor, 7),
                                          SPIN(OPTION_PAGE_GUI, IDC_GUI_ICONX_SPIN, IconOffsetX),
                                          SPIN(OPTION_PAGE_GUI, IDC_GUI_ICONY_SPIN, IconOffsetY),
                                          SPIN(OPTION_PAGE_GUI, IDC_GUI_TEXTX_SPIN, TextOffsetX),
                                          SPIN(OPTION_PAGE_GUI, IDC_GUI_TEXTY_SPIN, TextOffsetY),
                                          LIST(OPTION_PAGE_ETC, IDC_ETC_LANGUAGE, Language, 2),
                                          CHECK(OPTION_PAGE_ETC, IDC_ETC_NOTRAYICON, NoTrayIcon),
                                          CHECK(OPTION_PAGE_ETC, IDC_ETC_VERCHECK, VerCheck),
                                          CHECK(OPTION_PAGE_ETC, IDC_ETC_PROXY, Proxy),
                                          LIST(OPTION_PAGE_ETC, IDC_ETC_TRACELEVEL, TraceLevel, 6),
                                          CHECK(OPTION_PAGE_ORDER, IDC_ORD_KEEP, OrderKeep),
                                          CHECK(OPTION_PAGE_ORDER, IDC_ORD_BESIDE, OrderBeside),
// A key per command of resources/CommandTable.h that has one.
#define HOTKEY_ROW(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(HOTKEY_ROW_, key)
#define HOTKEY_ROW_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) \
    HOTKEY(OPTION_PAGE_ORDER, IDC_ORD_KEY_OF(nSlot), Key##Name),
#define HOTKEY_ROW_CMD_NO_KEY
                                          KESTREL_COMMANDS(HOTKEY_ROW)
#undef HOTKEY_ROW
#undef HOTKEY_ROW_CMD_KEY
#undef HOTKEY_ROW_CMD_NO_KEY
};
const int g_nOptionBindings = (int)(sizeof(g_OptionBindings) / sizeof(g_OptionBindings[0]));

// The result can differ from the stored value: for a list of 7, a stored 9 shows as -1, and for a
// spin control a stored 20 shows as 9.
int OptionShownValue(const OptionBinding& b, int nStored)
{
    switch (b.kind) {
    case OPTCTL_CHECK:
        return nStored != 0 ? 1 : 0;
    case OPTCTL_LIST:
        // The nearest entry would name a shade or level that the value does not mean.
        return nStored >= b.nMin && nStored <= b.nMax ? nStored : -1;
    case OPTCTL_SPIN:
        return nStored < b.nMin ? b.nMin : nStored > b.nMax ? b.nMax : nStored;
    case OPTCTL_HOTKEY:
        return ValidKey(nStored);
    case OPTCTL_TEXT:
        break;
    }
    return nStored;
}

int OptionStoredValue(const OptionBinding& b, int nStored, int nRead)
{
    // A check box in its third state reads 2: it is on.
    if (b.kind == OPTCTL_CHECK)
        nRead = nRead != 0 ? 1 : 0;
    // Reading back what was shown counts as no change. A spin value stored as 20 shows 9; reading
    // 9 keeps the 20, while reading 8 stores 8. A list still at -1 is below its minimum, so it
    // keeps its value too.
    if (nRead < b.nMin || nRead > b.nMax || nRead == OptionShownValue(b, nStored))
        return nStored;
    return nRead;
}

void LoadOptionBindings(const CDataMgr& record, const OptionControls& controls)
{
    for (int i = 0; i < g_nOptionBindings; i++) {
        const OptionBinding& b = g_OptionBindings[i];
        if (b.kind == OPTCTL_TEXT)
            controls.SetText(controls.lpContext, b, record.*b.pszText);
        else
            controls.SetValue(controls.lpContext, b, OptionShownValue(b, record.*b.pnValue));
    }
}

void StoreOptionBindings(CDataMgr& record, const OptionControls& controls)
{
    for (int i = 0; i < g_nOptionBindings; i++) {
        const OptionBinding& b = g_OptionBindings[i];
        if (b.kind == OPTCTL_TEXT) {
            char* lpszText = record.*b.pszText;
            // Emptied first, so a callback that writes nothing leaves an empty string; the last
            // byte is forced to zero afterwards so the text always ends inside the buffer.
            lpszText[0] = '\0';
            controls.GetText(controls.lpContext, b, lpszText, DATAMGR_PATH_SIZE);
            lpszText[DATAMGR_PATH_SIZE - 1] = '\0';
        } else {
            int nRead = controls.GetValue(controls.lpContext, b);
            record.*b.pnValue = OptionStoredValue(b, record.*b.pnValue, nRead);
        }
    }
}
