#include "dialogs/OptionBindings.h"

#include "resources/DialogIds.h"

#include <stddef.h>

#define CHECK(page, id, field) {page, id, OPTCTL_CHECK, &CDataMgr::field, NULL}
#define LIST(page, id, field) {page, id, OPTCTL_LIST, &CDataMgr::field, NULL}
#define SPIN(page, id, field) {page, id, OPTCTL_SPIN, &CDataMgr::field, NULL}
#define TEXT(page, id, field) {page, id, OPTCTL_TEXT, NULL, &CDataMgr::field}

const OptionBinding g_OptionBindings[] = {
    CHECK(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_0, PlaySound_0),
    CHECK(OPTION_PAGE_GEN, IDC_GEN_PLAYSOUND_1, PlaySound_1),
    TEXT(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_0, SoundFileName_0),
    TEXT(OPTION_PAGE_GEN, IDC_GEN_SOUNDFILE_1, SoundFileName_1),
    CHECK(OPTION_PAGE_GUI, IDC_GUI_SMOOTHDRAG, SmoothDrag),
    CHECK(OPTION_PAGE_GUI, IDC_GUI_TOOLTIP, ToolTip),
    CHECK(OPTION_PAGE_GUI, IDC_GUI_CHANGETEXTCOLOR, ChangeTextColor),
    LIST(OPTION_PAGE_GUI, IDC_GUI_BACKCOLOR, BackColor),
    SPIN(OPTION_PAGE_GUI, IDC_GUI_ICONX_SPIN, IconOffsetX),
    SPIN(OPTION_PAGE_GUI, IDC_GUI_ICONY_SPIN, IconOffsetY),
    SPIN(OPTION_PAGE_GUI, IDC_GUI_TEXTX_SPIN, TextOffsetX),
    SPIN(OPTION_PAGE_GUI, IDC_GUI_TEXTY_SPIN, TextOffsetY),
    LIST(OPTION_PAGE_ETC, IDC_ETC_LANGUAGE, Language),
    CHECK(OPTION_PAGE_ETC, IDC_ETC_NOTRAYICON, NoTrayIcon),
    CHECK(OPTION_PAGE_ETC, IDC_ETC_VERCHECK, VerCheck),
    CHECK(OPTION_PAGE_ETC, IDC_ETC_PROXY, Proxy),
    LIST(OPTION_PAGE_ETC, IDC_ETC_TRACELEVEL, TraceLevel),
};
const int g_nOptionBindings = (int)(sizeof(g_OptionBindings) / sizeof(g_OptionBindings[0]));

void LoadOptionBindings(const CDataMgr& record, const OptionControls& controls)
{
    for (int i = 0; i < g_nOptionBindings; i++) {
        const OptionBinding& b = g_OptionBindings[i];
        if (b.kind == OPTCTL_TEXT)
            controls.SetText(controls.lpContext, b, record.*b.pszText);
        else
            controls.SetValue(controls.lpContext, b, record.*b.pnValue);
    }
}

void StoreOptionBindings(CDataMgr& record, const OptionControls& controls)
{
    for (int i = 0; i < g_nOptionBindings; i++) {
        const OptionBinding& b = g_OptionBindings[i];
        if (b.kind == OPTCTL_TEXT) {
            char* lpszText = record.*b.pszText;
            lpszText[0] = '\0';
            controls.GetText(controls.lpContext, b, lpszText, DATAMGR_PATH_SIZE);
            lpszText[DATAMGR_PATH_SIZE - 1] = '\0';
        } else {
            int nValue = controls.GetValue(controls.lpContext, b);
            // A check box in its third state reads 2: it is on.
            if (b.kind == OPTCTL_CHECK)
                nValue = nValue != 0 ? 1 : 0;
            record.*b.pnValue = nValue;
        }
    }
}
