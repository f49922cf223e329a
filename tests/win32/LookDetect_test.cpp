/*
 * Checks how the taskbar's look is worked out from registry values and from where the
 * Shell_TrayWnd window lies on the screen. The registry tests share a fixture: each writes a
 * value, calls the function under test and compares the answer, so a result has to follow every
 * write at once. The edge tests move a taskbar window of their own instead, and are skipped when
 * FindWindowA finds another one. The last test ties the parts together by comparing the combined
 * reading with the single functions.
 */
#include "button/LookDetect.h"
#include "button/StyleNames.h"
#include "button/TaskbarEdge.h"
#include "button/TaskbarFont.h"
#include "tests/win32/LookRegistry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

const char kTestScheme[] = "KestrelTestScheme";
// The last part of this path must stay equal to kTestScheme: the size is looked up under the key
// named by the selected style.
const char kTestSchemeKey[] = "Control Panel\\Appearance\\New Schemes\\KestrelTestScheme";

// Every value the look reads, cleared for the test and restored after it.
class LookRegistry : public ::testing::Test
{
protected:
    LookRegistry()
        : m_appearance("Control Panel\\Appearance"), m_themeActive(LOOK_THEME_KEY, LOOK_THEME_ACTIVE),
          m_colorName(LOOK_THEME_KEY, LOOK_COLOR_NAME), m_sizeName(LOOK_THEME_KEY, LOOK_SIZE_NAME),
          m_selectedStyle(LOOK_SCHEMES_KEY, LOOK_SELECTED_STYLE), m_selectedSize(kTestSchemeKey, LOOK_SELECTED_SIZE),
          m_captionFont("Control Panel\\Desktop\\WindowMetrics", "CaptionFont")
    {
    }

    // Members are destroyed in reverse order of declaration, so the single values are put back
    // before this key. m_selectedSize lies below it, which is why the order matters.
    CSavedKey m_appearance; // first: it goes last
    CSavedValue m_themeActive, m_colorName, m_sizeName, m_selectedStyle, m_selectedSize, m_captionFont;
};

std::string TooLong(const char* lpszStart)
{
    std::string s = lpszStart;
    // Padding with spaces keeps the valid beginning but makes the text longer than
    // LOOK_VALUE_SIZE, so a reader that took just the part that fits would give a different answer
    // from the expected one.
    s.resize(LOOK_VALUE_SIZE + 8, ' ');
    return s;
}

} // namespace

TEST_F(LookRegistry, ThemeActive)
{
    // With the value cleared by the fixture, a missing entry counts as no visual style.
    EXPECT_FALSE(IsVisualStyleActive());
    struct Case
    {
        std::string text;
        BOOL active;
    };
    // "10" counts as active like "1", so the text need not be exactly "1". The overlong text also
    // begins with 1 but is refused as a whole.
    const Case cases[] = {{"1", TRUE}, {"10", TRUE}, {"0", FALSE}, {"", FALSE}, {TooLong("1"), FALSE}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_themeActive.SetText(c.text.c_str()));
        EXPECT_EQ(c.active, IsVisualStyleActive()) << "\"" << c.text << "\"";
    }
}

TEST_F(LookRegistry, ColorScheme)
{
    EXPECT_EQ(0, GetVisualStyleColor());
    struct Case
    {
        std::string text;
        int iVSNo;
    };
    // Case does not matter, but the whole name must match: "Metallic2" falls back to 0, the same
    // answer as for NormalColor or a missing value.
    const Case cases[] = {
        {"metallic", 2},    {"Metallic", 2},  {"HOMESTEAD", 1},
        {"NormalColor", 0}, {"Metallic2", 0}, {TooLong("Metallic"), 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_colorName.SetText(c.text.c_str()));
        EXPECT_EQ(c.iVSNo, GetVisualStyleColor()) << "\"" << c.text << "\"";
    }
}

TEST_F(LookRegistry, SizeSchemeUnderAVisualStyle)
{
    ASSERT_TRUE(m_themeActive.SetText("1"));
    // The classic scheme's size must not leak in.
    ASSERT_TRUE(m_selectedStyle.SetText(kTestScheme));
    // As a classic size "1" would give 2, so if it were read here the next check would see 2
    // instead of 0.
    ASSERT_TRUE(m_selectedSize.SetText("1"));
    EXPECT_EQ(0, GetVisualStyleSize());
    struct Case
    {
        const char* text;
        int size;
    };
    // NormalSize comes last, so its 0 also shows that the 2 of the preceding case is not kept.
    const Case cases[] = {{"LargeFonts", 1}, {"extralargefonts", 2}, {"NormalSize", 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_sizeName.SetText(c.text));
        EXPECT_EQ(c.size, GetVisualStyleSize()) << c.text;
    }
}

TEST_F(LookRegistry, SizeSchemeOfTheClassicLook)
{
    ASSERT_TRUE(m_sizeName.SetText("ExtraLargeFonts")); // ignored without a visual style
    EXPECT_EQ(0, GetVisualStyleSize());
    ASSERT_TRUE(m_selectedStyle.SetText(kTestScheme));
    EXPECT_EQ(0, GetVisualStyleSize()); // the scheme has no size yet
    struct Case
    {
        const char* text;
        int size;
    };
    // The stored digits do not equal the result: "2" gives 1 and "1" gives 2. Other digits and an
    // empty text give 0.
    const Case cases[] = {{"0", 0}, {"2", 1}, {"1", 2}, {"3", 0}, {"", 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(m_selectedSize.SetText(c.text));
        EXPECT_EQ(c.size, GetVisualStyleSize()) << "\"" << c.text << "\"";
    }
    ASSERT_TRUE(m_selectedStyle.SetText(TooLong("KestrelTestScheme").c_str()));
    EXPECT_EQ(0, GetVisualStyleSize());
}

TEST_F(LookRegistry, StyleFontAndColours)
{
    EXPECT_FALSE(GetTaskbarFontInfoFor(NULL));
    ASSERT_TRUE(m_themeActive.SetText("1"));

    struct Case
    {
        const char* size;
        const char* color;
        LONG height;
        COLORREF text, count;
    };
    // A COLORREF is laid out as 0xBBGGRR, so 0x6DCCFF is red FF, green CC, blue 6D. A negative
    // lfHeight is the character height without internal leading.
    const Case cases[] = {
        {"NormalSize", "NormalColor", -12, 0xFFFFFF, 0x6DCCFF},
        {"LargeFonts", "HomeStead", -13, 0x0A4041, 0x0A4041},
        {"ExtraLargeFonts", "NormalColor", -16, 0xFFFFFF, 0x6DCCFF},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_sizeName.SetText(c.size));
        ASSERT_TRUE(m_colorName.SetText(c.color));
        TaskbarFontInfo info;
        // The fill pattern makes a field that was never written show up; without it the checks for
        // a zero width and italic could pass by luck.
        memset(&info, 0xAB, sizeof(info));
        ASSERT_TRUE(GetTaskbarFontInfoFor(&info));
        EXPECT_EQ(c.height, info.lfFont.lfHeight) << c.size;
        EXPECT_EQ(400, info.lfFont.lfWeight);
        // 1 is DEFAULT_CHARSET, and the weight of 400 above is FW_NORMAL.
        EXPECT_EQ(1, info.lfFont.lfCharSet);
        EXPECT_EQ(0, info.lfFont.lfWidth);
        EXPECT_EQ(0, info.lfFont.lfItalic);
        EXPECT_STREQ("MS UI Gothic", info.lfFont.lfFaceName);
        EXPECT_EQ(c.text, info.crText) << c.color;
        EXPECT_EQ(c.count, info.crCount) << c.color;
    }
}

TEST_F(LookRegistry, ClassicCaptionFont)
{
    TaskbarFontInfo info;
    memset(&info, 0xAB, sizeof(info));
    // Kept as the reference for both failing calls in this test: on FALSE the caller's structure
    // must stay as it was, byte for byte.
    TaskbarFontInfo untouched = info;
    EXPECT_FALSE(GetTaskbarFontInfoFor(&info));
    EXPECT_EQ(0, memcmp(&untouched, &info, sizeof(info)));

    // The registry value holds the wide LOGFONTW, while the answer carries a narrow face name, so
    // the name is converted on the way.
    LOGFONTW lf;
    memset(&lf, 0, sizeof(lf));
    lf.lfHeight = -11;
    lf.lfWidth = 3;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 128;
    lf.lfQuality = 5;
    lf.lfPitchAndFamily = 0x22;
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    ASSERT_TRUE(m_captionFont.Set(&lf, sizeof(lf)));
    ASSERT_TRUE(GetTaskbarFontInfoFor(&info));
    EXPECT_EQ(-11, info.lfFont.lfHeight);
    EXPECT_EQ(3, info.lfFont.lfWidth);
    // The weight is the one field not taken over: 700 was stored, 400 comes back. Width, italic,
    // quality and the others pass through.
    EXPECT_EQ(400, info.lfFont.lfWeight);
    EXPECT_EQ(1, info.lfFont.lfItalic);
    EXPECT_EQ(0, info.lfFont.lfUnderline);
    EXPECT_EQ(128, info.lfFont.lfCharSet);
    EXPECT_EQ(5, info.lfFont.lfQuality);
    EXPECT_EQ(0x22, info.lfFont.lfPitchAndFamily);
    EXPECT_STREQ("Tahoma", info.lfFont.lfFaceName);
    // Without a visual style both colours are the system's button text colour.
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), info.crText);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), info.crCount);

    // A face name filling all 32 characters, without its end, is cut to fit.
    for (int i = 0; i < LF_FACESIZE; i++)
        lf.lfFaceName[i] = L'F';
    ASSERT_TRUE(m_captionFont.Set(&lf, sizeof(lf)));
    ASSERT_TRUE(GetTaskbarFontInfoFor(&info));
    // LF_FACESIZE is 32, so 31 letters remain and the last place holds the terminating zero.
    EXPECT_EQ(std::string(LF_FACESIZE - 1, 'F'), info.lfFont.lfFaceName);

    // A shorter value: what it lacks reads as zeros (here the second half of the face name).
    ASSERT_TRUE(m_captionFont.Set(&lf, 60));
    ASSERT_TRUE(GetTaskbarFontInfoFor(&info));
    // In a LOGFONTW the face name starts at byte 28, so 60 bytes leave 32 for it, which is 16 wide
    // characters. The height lies before the cut and survives.
    EXPECT_EQ(std::string(16, 'F'), info.lfFont.lfFaceName);
    EXPECT_EQ(-11, info.lfFont.lfHeight);

    // A longer value does not fit the font: unreadable, nothing written.
    BYTE abLong[100];
    // 100 bytes against the 92 of a LOGFONTW.
    memset(abLong, 0, sizeof(abLong));
    ASSERT_TRUE(m_captionFont.Set(abLong, sizeof(abLong)));
    // The earlier successful calls overwrote info, so the pattern is laid again to match
    // untouched.
    memset(&info, 0xAB, sizeof(info));
    EXPECT_FALSE(GetTaskbarFontInfoFor(&info));
    EXPECT_EQ(0, memcmp(&untouched, &info, sizeof(info)));
}

TEST(LookTaskbar, EdgeOfTheShellsTaskbar)
{
    CTestTray tray;
    ASSERT_TRUE(tray.m_hWnd != NULL);
    // With another taskbar window found first, moving the test's own would not change the answer,
    // so the cases would mean nothing.
    if (!tray.IsFound())
        GTEST_SKIP() << "FindWindowA finds another Shell_TrayWnd than the test's";

    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        RECT rc;
        int edge;
        const char* what;
    };
    // The hidden bars leave 2 pixels on the screen, as with 30 high at cy - 2, reaching to cy +
    // 28. Top and left bars can share the corner 0, 0, so the width decides: the full cx is top,
    // while cx - 10 is still left.
    const Case cases[] = {
        {{0, cy - 30, cx, cy}, TBEDGE_BOTTOM, "bottom"},
        {{0, cy - 2, cx, cy + 28}, TBEDGE_BOTTOM, "bottom, hidden"},
        {{0, 0, cx, 30}, TBEDGE_TOP, "top across the screen"},
        {{0, -28, cx, 2}, TBEDGE_TOP, "top, hidden"},
        {{0, 0, 60, cy}, TBEDGE_LEFT, "left"},
        {{0, 0, cx - 10, cy}, TBEDGE_LEFT, "left, screen width - 10"},
        {{-58, 0, 2, cy}, TBEDGE_LEFT, "left, hidden"},
        {{cx - 60, 0, cx, cy}, TBEDGE_RIGHT, "right"},
        {{cx - 60, 100, cx, cy}, TBEDGE_RIGHT, "right, lower"},
        {{cx - 2, 0, cx + 58, cy}, TBEDGE_RIGHT, "right, hidden"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tray.MoveTo(c.rc)) << c.what;
        EXPECT_EQ(c.edge, GetTaskbarPosType()) << c.what;
    }
}

TEST(LookTaskbar, NoTaskbarCountsAsBottom)
{
    // Runs only where no such window exists at all, the opposite condition to the test above.
    if (FindWindowA("Shell_TrayWnd", NULL) != NULL)
        GTEST_SKIP() << "the prefix's shell has a Shell_TrayWnd";
    EXPECT_EQ(TBEDGE_BOTTOM, GetTaskbarPosType());
}

TEST_F(LookRegistry, MetallicTextFollowsTheTaskbarsOrientation)
{
    CTestTray tray;
    ASSERT_TRUE(tray.m_hWnd != NULL);
    if (!tray.IsFound())
        GTEST_SKIP() << "FindWindowA finds another Shell_TrayWnd than the test's";
    ASSERT_TRUE(m_themeActive.SetText("1"));
    ASSERT_TRUE(m_colorName.SetText("Metallic"));

    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        RECT rc;
        COLORREF text;
    };
    // A bar along the bottom or top gives dark grey text, one at the left or right black. The
    // count colour stays the same for all four.
    const Case cases[] = {
        {{0, cy - 30, cx, cy}, 0x404040},
        {{0, 0, cx, 30}, 0x404040},
        {{0, 0, 60, cy}, 0x000000},
        {{cx - 60, 0, cx, cy}, 0x000000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tray.MoveTo(c.rc));
        TaskbarFontInfo info;
        ASSERT_TRUE(GetTaskbarFontInfoFor(&info));
        EXPECT_EQ(c.text, info.crText) << GetTaskbarPosType();
        EXPECT_EQ(0x4274FFu, info.crCount);
    }
}

// One paint's look, read in one go, answers as the four questions asked one by one.
TEST_F(LookRegistry, LookNowAnswersAsTheFourQuestions)
{
    // Selected for all cases, so that the classic size has a key to be read from when no style is
    // active.
    ASSERT_TRUE(m_selectedStyle.SetText(kTestScheme));
    // The cases keep only pointers from c_str(), so these strings must live as long as the table.
    const std::string longActive = TooLong("1"), longColor = TooLong("Metallic");
    struct Case
    {
        const char* active;
        const char* color;
        const char* size;
        const char* classicSize;
    };
    // NULL means the value is absent. In the first two rows the styled and classic sizes differ, 1
    // against 2 and 2 against 1, so taking the wrong one would show.
    const Case cases[] = {
        {"1", "Metallic", "LargeFonts", "1"},
        {"1", "HomeStead", "ExtraLargeFonts", "2"},
        {"1", NULL, NULL, "2"},
        {"0", "Metallic", "LargeFonts", "2"},
        {"0", NULL, NULL, "1"},
        {NULL, "HomeStead", NULL, NULL},
        {longActive.c_str(), longColor.c_str(), NULL, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.active ? c.active : "-") << " " << (c.color ? c.color : "-") << " "
                                        << (c.size ? c.size : "-") << " " << (c.classicSize ? c.classicSize : "-"));
        // Both arrays are in the same order, as index i pairs a value with its text. A NULL text
        // deletes the value, so nothing is left over from the case before.
        CSavedValue* values[] = {&m_themeActive, &m_colorName, &m_sizeName, &m_selectedSize};
        const char* texts[] = {c.active, c.color, c.size, c.classicSize};
        for (int i = 0; i < 4; i++)
            ASSERT_TRUE(texts[i] ? values[i]->SetText(texts[i]) : values[i]->Delete());
        LookNow look;
        memset(&look, 0xCC, sizeof(look));
        GetLookNow(&look);
        // Compared with the function rather than a fixed edge, since no test taskbar is placed
        // here and the answer depends on the desktop it runs on.
        EXPECT_EQ(GetTaskbarPosType(), look.iEdge);
        EXPECT_EQ(IsVisualStyleActive(), look.bStyled);
        EXPECT_EQ(GetVisualStyleColor(), look.iColor);
        EXPECT_EQ(GetVisualStyleSize(), look.iSize);
    }
}
