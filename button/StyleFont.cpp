/*
 * Starts from a default font record, then sets the height by size scheme and the colours by colour
 * scheme. An unknown number keeps the defaults, height -14 or white.
 */
#include "button/StyleFont.h"

StyleFont VisualStyleFontOf(int iSizeScheme, int iVSNo, int iEdge)
{
    StyleFont f = {-14, 400, STYLE_FONT_CHARSET, STYLE_FONT_FACE, 0xFFFFFF, 0xFFFFFF};
    switch (iSizeScheme) {
    case 0:
        f.iHeight = -12;
        break;
    case 1:
        f.iHeight = -13;
        break;
    case 2:
        f.iHeight = -16;
        break;
    default:
        break;
    }
    switch (iVSNo) {
    case 0:
        f.crText = 0xFFFFFF;
        // Blue comes first: red is FF, green CC, blue 6D.
        f.crCount = 0x6DCCFF;
        break;
    case 1:
        f.crText = 0x0A4041;
        f.crCount = 0x0A4041;
        break;
    case 2:
        f.crText = iEdge > 1 ? 0x000000 : 0x404040;
        f.crCount = 0x4274FF;
        break;
    default:
        break;
    }
    return f;
}
