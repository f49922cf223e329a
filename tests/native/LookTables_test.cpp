/*
 * Pins down the lookups that decide how a taskbar button looks: where the taskbar sits, which
 * scheme and size the registry texts name, and which font record and bitmap follow from those
 * numbers. Every check passes plain rectangles, strings and numbers, so no taskbar or registry is
 * needed. The tests share no state and can run in any order.
 */
#include "button/LookBitmaps.h"
#include "button/StyleFont.h"
#include "button/StyleNames.h"
#include "button/TaskbarEdge.h"

#include <gtest/gtest.h>

#include <string>

TEST(LookTaskbarEdge, FromTheTrayRectangle)
{
    struct Case
    {
        const char* name;
        KRect rc;
        int iEdge;
    };
    const KRect primary = {0, 0, 1024, 768};
    // The edge comes from the taskbar's offset and width against the monitor. Width 1015 is 9
    // short of 1024 and still counts as a horizontal bar; 1014 is 10 short and counts as a
    // vertical one. A far left offset wins over the top, so {964, 200, ...} is right and not
    // bottom. Auto-hidden bars keep 2 pixels on screen and may start at -2, so small or negative
    // offsets must not change the edge.
    const Case cases[] = {
        {"bottom", {0, 738, 1024, 768}, TBEDGE_BOTTOM},
        {"bottom, auto-hidden", {-2, 766, 1026, 796}, TBEDGE_BOTTOM},
        {"top, whole width", {0, 0, 1024, 30}, TBEDGE_TOP},
        {"top, auto-hidden", {-2, -28, 1026, 2}, TBEDGE_TOP},
        {"top, narrower by less than 10", {0, 0, 1015, 30}, TBEDGE_TOP},
        {"left, narrower by 10", {0, 0, 1014, 768}, TBEDGE_LEFT},
        {"left", {0, 0, 60, 768}, TBEDGE_LEFT},
        {"left, auto-hidden", {-58, 0, 2, 768}, TBEDGE_LEFT},
        {"right", {964, 0, 1024, 768}, TBEDGE_RIGHT},
        {"right, whatever its top", {964, 200, 1024, 768}, TBEDGE_RIGHT},
        {"left edge at 9 is not right", {9, 0, 69, 768}, TBEDGE_LEFT},
        {"top edge at 9 is not bottom", {0, 9, 1024, 39}, TBEDGE_TOP},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iEdge, TaskbarEdgeOf(c.rc, primary)) << c.name;
    EXPECT_EQ(0, TaskbarOrientationOf(TBEDGE_BOTTOM));
    EXPECT_EQ(0, TaskbarOrientationOf(TBEDGE_TOP));
    EXPECT_EQ(1, TaskbarOrientationOf(TBEDGE_LEFT));
    EXPECT_EQ(1, TaskbarOrientationOf(TBEDGE_RIGHT));
}

TEST(LookStyleNames, RegistryTextsToNumbers)
{
    // The first character decides: "10" counts as active, while " 1" does not because leading
    // blanks are not skipped. Empty and NULL texts read as inactive.
    EXPECT_TRUE(ThemeActiveOf("1"));
    EXPECT_TRUE(ThemeActiveOf("10"));
    EXPECT_FALSE(ThemeActiveOf("0"));
    EXPECT_FALSE(ThemeActiveOf(""));
    EXPECT_FALSE(ThemeActiveOf(" 1"));
    EXPECT_FALSE(ThemeActiveOf(NULL));

    struct Case
    {
        const char* text;
        int iColor, iSize, iClassicSize;
    };
    // Each text goes through all three lookups, and a text that a lookup does not know gives 0.
    // Names match whole and without regard to case, so "Metallic2" is unknown. Classic sizes go by
    // the leading digit, so "2x" counts as "2", and their order is reversed: "1" gives 2 and "2"
    // gives 1.
    const Case cases[] = {
        {"Metallic", 2, 0, 0},
        {"metallic", 2, 0, 0},
        {"METALLIC", 2, 0, 0},
        {"HomeStead", 1, 0, 0},
        {"homestead", 1, 0, 0},
        {"NormalColor", 0, 0, 0},
        {"Metallic2", 0, 0, 0},
        {"ExtraLargeFonts", 0, 2, 0},
        {"extralargefonts", 0, 2, 0},
        {"LargeFonts", 0, 1, 0},
        {"largeFONTS", 0, 1, 0},
        {"NormalSize", 0, 0, 0},
        {"0", 0, 0, 0},
        {"1", 0, 0, 2},
        {"2", 0, 0, 1},
        {"3", 0, 0, 0},
        {"2x", 0, 0, 1},
        {"", 0, 0, 0},
        {NULL, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from NULL, so the unread value gets a printable label
        // here.
        const std::string name = c.text ? c.text : "(not read)";
        EXPECT_EQ(c.iColor, ColorSchemeOf(c.text)) << name;
        EXPECT_EQ(c.iSize, SizeSchemeOf(c.text)) << name;
        EXPECT_EQ(c.iClassicSize, ClassicSizeSchemeOf(c.text)) << name;
    }
}

TEST(LookStyleNames, ClassicSchemeKey)
{
    char key[LOOK_SCHEME_KEY_SIZE];
    ASSERT_TRUE(ClassicSchemeKeyOf("@themeui.dll,-850", key, sizeof(key)));
    EXPECT_STREQ("Control Panel\\Appearance\\New Schemes\\@themeui.dll,-850", key);
    // The longest value that fits the 64-byte read still fits the key.
    const std::string longest(LOOK_VALUE_SIZE - 1, 's');
    ASSERT_TRUE(ClassicSchemeKeyOf(longest.c_str(), key, sizeof(key)));
    EXPECT_EQ(std::string(LOOK_SCHEMES_KEY "\\") + longest, key);
    // A value too long for the key buffer is refused with false, not cut, since a shortened key
    // would name another scheme.
    EXPECT_FALSE(ClassicSchemeKeyOf(std::string(100, 's').c_str(), key, sizeof(key)));
    EXPECT_FALSE(ClassicSchemeKeyOf(NULL, key, sizeof(key)));
}

TEST(LookStyleFont, HeightsAndColours)
{
    struct Case
    {
        int iSize, iVSNo, iEdge;
        int iHeight;
        uint32_t crText, crCount;
    };
    // Size picks the height and scheme the colours. The edge matters in the scheme 2 rows: text is
    // 0x404040 on a horizontal bar and 0x000000 on a vertical one, with the count colour
    // unchanged.
    const Case cases[] = {
        {0, 0, TBEDGE_BOTTOM, -12, 0xFFFFFF, 0x6DCCFF},
        {1, 0, TBEDGE_LEFT, -13, 0xFFFFFF, 0x6DCCFF},
        {2, 1, TBEDGE_TOP, -16, 0x0A4041, 0x0A4041},
        {0, 2, TBEDGE_BOTTOM, -12, 0x404040, 0x4274FF},
        {0, 2, TBEDGE_TOP, -12, 0x404040, 0x4274FF},
        {0, 2, TBEDGE_LEFT, -12, 0x000000, 0x4274FF},
        {1, 2, TBEDGE_RIGHT, -13, 0x000000, 0x4274FF},
        {5, 7, TBEDGE_BOTTOM, -14, 0xFFFFFF, 0xFFFFFF}, // outside the tables: the cleared record
    };
    for (const Case& c : cases) {
        const StyleFont f = VisualStyleFontOf(c.iSize, c.iVSNo, c.iEdge);
        SCOPED_TRACE(testing::Message() << "size " << c.iSize << ", scheme " << c.iVSNo << ", edge " << c.iEdge);
        EXPECT_EQ(c.iHeight, f.iHeight);
        EXPECT_EQ(c.crText, f.crText);
        EXPECT_EQ(c.crCount, f.crCount);
        // Weight, character set and face are the same for each row, including the one outside the
        // tables.
        EXPECT_EQ(400, f.iWeight);
        EXPECT_EQ(1, f.iCharSet);
        EXPECT_STREQ("MS UI Gothic", f.lpszFaceName);
    }
}

TEST(LookBitmaps, IndexOfBmpabc)
{
    // The digits abc of a bitmap name give the index 4a + 2b + c, so BMP110 is 4 + 2 + 0 = 6 and
    // BMP211 is 8 + 2 + 1 = 11.
    EXPECT_EQ(0, LookBitmapIndex(0, LOOKBMP_STRIP, 0)); // BMP000
    EXPECT_EQ(1, LookBitmapIndex(0, LOOKBMP_STRIP, 1)); // BMP001
    EXPECT_EQ(3, LookBitmapIndex(0, LOOKBMP_FACE, 1));  // BMP011
    EXPECT_EQ(6, LookBitmapIndex(1, LOOKBMP_FACE, 0));  // BMP110
    EXPECT_EQ(9, LookBitmapIndex(2, LOOKBMP_STRIP, 1)); // BMP201
    EXPECT_EQ(11, LookBitmapIndex(2, LOOKBMP_FACE, 1)); // BMP211
}
