// The font and colours of the overlay's buttons under a visual style; the classic look takes
// the system's caption font instead (read by the Win32 code) with CLASSIC_FONT_WEIGHT.
#ifndef KESTREL_STYLEFONT_H
#define KESTREL_STYLEFONT_H

#include <stdint.h>

#define STYLE_FONT_FACE "MS UI Gothic"
#define STYLE_FONT_CHARSET 1 // the default character set
#define CLASSIC_FONT_WEIGHT 400

struct StyleFont
{
    int iHeight; // negative: character height in pixels
    int iWeight;
    int iCharSet;
    const char* lpszFaceName;
    uint32_t crText;  // 0x00BBGGRR
    uint32_t crCount; // the group count's colour
};

// iSizeScheme 0 normal, 1 large, 2 extra large; iVSNo the colour scheme; iEdge the taskbar
// edge (the "Metallic" text is black on a vertical taskbar).
StyleFont VisualStyleFontOf(int iSizeScheme, int iVSNo, int iEdge);

#endif
