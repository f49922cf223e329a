// Control identifiers of the options dialog, its four pages and the About box. The pages
// reuse numbers: an identifier is only unique within its own page.
#ifndef KESTREL_DIALOGIDS_H
#define KESTREL_DIALOGIDS_H

// Options dialog ("IDD_DLG_OPTION_%02d"): no IDOK/IDCANCEL, so Enter and Esc do nothing.
#define IDC_OPT_OK 1000
#define IDC_OPT_CANCEL 1001
#define IDC_OPT_APPLY 1002
#define IDC_OPT_TAB 1010

// General page ("IDD_DLG_SHEET_GEN_%02d").
#define IDC_GEN_SUSPENSION_LIST 1032
#define IDC_GEN_SUSPENSION_ADD 1033
#define IDC_GEN_SUSPENSION_DELETE 1034
#define IDC_GEN_PLAYSOUND_0 1035
#define IDC_GEN_PLAYSOUND_1 1036
#define IDC_GEN_SOUNDFILE_0 1037
#define IDC_GEN_BROWSE_0 1038
#define IDC_GEN_SOUNDFILE_1 1039
#define IDC_GEN_BROWSE_1 1040

// Display page ("IDD_DLG_SHEET_GUI_%02d").
#define IDC_GUI_SMOOTHDRAG 1015
#define IDC_GUI_TOOLTIP 1016
#define IDC_GUI_CHANGETEXTCOLOR 1017
#define IDC_GUI_SELECTCOLOR 1018
#define IDC_GUI_BACKCOLOR 1024
#define IDC_GUI_PREVIEW 1025
#define IDC_GUI_ICONX_SPIN 1027
#define IDC_GUI_TEXTX_SPIN 1028
#define IDC_GUI_ICONY_SPIN 1029
#define IDC_GUI_TEXTY_SPIN 1030
#define IDC_GUI_ICONX_VALUE 1031
#define IDC_GUI_ICONY_VALUE 1032
#define IDC_GUI_TEXTX_VALUE 1033
#define IDC_GUI_TEXTY_VALUE 1034
#define IDC_GUI_NOWCOLOR 1042

// Other page ("IDD_DLG_SHEET_ETC_%02d").
#define IDC_ETC_VERCHECK 1027
#define IDC_ETC_PROXY 1028
#define IDC_ETC_CHECKNOW 1029
#define IDC_ETC_OPENFOLDER 1033
#define IDC_ETC_NOTRAYICON 1039
#define IDC_ETC_TRACELEVEL 1040
#define IDC_ETC_LANGUAGE 1041

// Order page ("IDD_DLG_SHEET_ORDER_%02d").
#define IDC_ORD_KEEP 1050
#define IDC_ORD_BESIDE 1051
#define IDC_ORD_LIST 1052
#define IDC_ORD_UP 1053
#define IDC_ORD_DOWN 1054
#define IDC_ORD_REMOVE 1055
#define IDC_ORD_FORGET 1056
#define IDC_ORD_PIN_FIRST 1057
#define IDC_ORD_PIN_LAST 1058
// The keys of the order commands: a hot-key control per command with a key, by its slot in
// resources/CommandTable.h, and the Win box beside each (that control cannot show the Win key).
// Room for ten (settings/KeyList.cpp checks the count).
#define IDC_ORD_KEY_OF(nSlot) (1060 + (nSlot))
#define IDC_ORD_WIN_OF(idKey) ((idKey) + 10)

// About box ("IDD_DLG_ABOUT_%02d").
#define IDC_ABOUT_OK 1000
#define IDC_ABOUT_MAIL 1002
#define IDC_ABOUT_URL 1003
#define IDC_ABOUT_VERSION 1004
#define IDC_ABOUT_NOTICE 1005
#define IDC_ABOUT_FREE 1006
#define IDC_ABOUT_TITLE 1007
#define IDC_ABOUT_SYSTEM 1008

#endif
