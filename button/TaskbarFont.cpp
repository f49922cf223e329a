#include "button/TaskbarFont.h"

#include "button/LookDetect.h"
#include "button/StyleFont.h"
#include "settings/RegRead.h"

#define CAPTION_FONT_KEY "Control Panel\\Desktop\\WindowMetrics"
#define CAPTION_FONT_VALUE "CaptionFont"

// The registry keeps the caption font as a wide-character LOGFONT.
static_assert(sizeof(LOGFONTW) == 92, "the caption font value is 92 bytes");

static void StyleFontInfo(const LookNow& look, TaskbarFontInfo* lpInfo)
{
    const StyleFont sf = VisualStyleFontOf(look.iSize, look.iColor, look.iEdge);
    ZeroMemory(&lpInfo->lfFont, sizeof(lpInfo->lfFont));
    lpInfo->lfFont.lfHeight = sf.iHeight;
    lpInfo->lfFont.lfWeight = sf.iWeight;
    lpInfo->lfFont.lfCharSet = (BYTE)sf.iCharSet;
    lstrcpynA(lpInfo->lfFont.lfFaceName, sf.lpszFaceName, LF_FACESIZE);
    lpInfo->crText = sf.crText;
    lpInfo->crCount = sf.crCount;
}

static BOOL ClassicFontInfo(TaskbarFontInfo* lpInfo)
{
    // A shorter value leaves the rest of the font zero rather than undefined.
    LOGFONTW lfCaption;
    ZeroMemory(&lfCaption, sizeof(lfCaption));
    if (!RegReadData(HKEY_CURRENT_USER, CAPTION_FONT_KEY, CAPTION_FONT_VALUE, (BYTE*)&lfCaption, sizeof(lfCaption)))
        return FALSE;

    LOGFONTA& lf = lpInfo->lfFont;
    ZeroMemory(&lf, sizeof(lf));
    lf.lfHeight = lfCaption.lfHeight;
    lf.lfWidth = lfCaption.lfWidth;
    lf.lfEscapement = lfCaption.lfEscapement;
    lf.lfOrientation = lfCaption.lfOrientation;
    lf.lfWeight = CLASSIC_FONT_WEIGHT; // a bold caption font still gives plain buttons
    lf.lfItalic = lfCaption.lfItalic;
    lf.lfUnderline = lfCaption.lfUnderline;
    lf.lfStrikeOut = lfCaption.lfStrikeOut;
    lf.lfCharSet = lfCaption.lfCharSet;
    lf.lfOutPrecision = lfCaption.lfOutPrecision;
    lf.lfClipPrecision = lfCaption.lfClipPrecision;
    lf.lfQuality = lfCaption.lfQuality;
    lf.lfPitchAndFamily = lfCaption.lfPitchAndFamily;

    // The stored face name need not be terminated; a name that does not fit in the ANSI
    // field is cut at a whole character.
    int cchFace = 0;
    while (cchFace < LF_FACESIZE && lfCaption.lfFaceName[cchFace] != L'\0')
        cchFace++;
    int cchOut = 0;
    for (int n = cchFace; n > 0 && cchOut == 0; n--)
        cchOut = WideCharToMultiByte(CP_ACP, 0, lfCaption.lfFaceName, n, lf.lfFaceName, LF_FACESIZE - 1, NULL, NULL);
    lf.lfFaceName[cchOut] = '\0';

    lpInfo->crText = GetSysColor(COLOR_BTNTEXT);
    lpInfo->crCount = lpInfo->crText;
    return TRUE;
}

BOOL GetTaskbarFontInfoFor(TaskbarFontInfo* lpInfo)
{
    if (lpInfo == NULL)
        return FALSE;
    LookNow look;
    GetLookNow(&look);
    return GetTaskbarFontInfoIn(look, lpInfo);
}

BOOL GetTaskbarFontInfoIn(const LookNow& look, TaskbarFontInfo* lpInfo)
{
    if (lpInfo == NULL)
        return FALSE;
    if (look.bStyled) {
        StyleFontInfo(look, lpInfo);
        return TRUE;
    }
    TaskbarFontInfo info;
    if (!ClassicFontInfo(&info))
        return FALSE;
    *lpInfo = info;
    return TRUE;
}
