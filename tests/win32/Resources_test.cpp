// The resources built into Kestrel.exe, read from the program file beside this test.
#include <gtest/gtest.h>
#include <windows.h>

#include "order/OrderCommandTable.h"
#include "resources/ResourceIds.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Cuts the test program's own path after its last backslash and appends the name, so
// C:\out\tests.exe gives C:\out\Kestrel.exe. Without a backslash the copied range is empty and the
// bare file name remains.
std::string KestrelExePath()
{
    char szPath[MAX_PATH] = {0};
    GetModuleFileNameA(NULL, szPath, MAX_PATH);
    char* lpSlash = strrchr(szPath, '\\');
    std::string path(szPath, lpSlash ? lpSlash + 1 : szPath);
    return path + "Kestrel.exe";
}

// The module is loaded once for the suite and shared through s_hModule. The tests only read from
// it, so their order does not matter.
class Resources : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Loaded as a data file, the program is mapped for its resources while none of its code
        // runs and its imports are not resolved.
        s_hModule = LoadLibraryExA(KestrelExePath().c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    }
    static void TearDownTestSuite()
    {
        if (s_hModule)
            FreeLibrary(s_hModule);
        s_hModule = NULL;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use s_hModule
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(s_hModule != NULL) << "cannot load " << KestrelExePath(); }
    static HMODULE s_hModule;
};
HMODULE Resources::s_hModule = NULL;

// Channels are ints, not bytes, so Sum can reach 765 and the products and differences in the tests
// do not wrap.
struct Rgb
{
    int r, g, b;
    int Sum() const { return r + g + b; }
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Rgb. Without
// it a failed comparison would print raw bytes instead of the channels.
void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A bitmap resource as a 24-bit DIB section, read pixel by pixel (top row is y 0).
class CDib
{
public:
    // LR_CREATEDIBSECTION keeps the colour format of the resource instead of converting it to that
    // of the display, and the zero sizes ask for the actual size. If loading fails, m_ds stays
    // zeroed and Ok() is false.
    CDib(HMODULE hModule, const char* lpszName)
        : m_hBmp((HBITMAP)LoadImageA(hModule, lpszName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
    {
        memset(&m_ds, 0, sizeof(m_ds));
        if (m_hBmp)
            GetObjectA(m_hBmp, sizeof(m_ds), &m_ds);
    }
    ~CDib()
    {
        if (m_hBmp)
            DeleteObject(m_hBmp);
    }
    // The destructor deletes the bitmap handle, so a copy would delete it a second time.
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    bool Ok() const { return m_hBmp != NULL && m_ds.dsBm.bmBits != NULL; }
    int Width() const { return m_ds.dsBm.bmWidth; }
    int Height() const { return m_ds.dsBm.bmHeight; }
    int Bpp() const { return m_ds.dsBm.bmBitsPixel; }
    // Valid only after Ok(), at 24 bits per pixel and with x and y inside the bitmap, since
    // nothing is checked here. A positive biHeight means the rows are stored bottom up: at height
    // 30, y 0 reads stored row 29. Rows are stepped by bmWidthBytes because they are padded to
    // four bytes: 26 pixels take 78 bytes, but the next row starts at 80. Each pixel is stored
    // blue, green, red, hence the reversed indexes.
    Rgb At(int x, int y) const
    {
        int row = m_ds.dsBmih.biHeight > 0 ? Height() - 1 - y : y;
        const BYTE* p = (const BYTE*)m_ds.dsBm.bmBits + row * m_ds.dsBm.bmWidthBytes + x * 3;
        return Rgb{p[2], p[1], p[0]};
    }

private:
    HBITMAP m_hBmp;
    DIBSECTION m_ds;
};

// Each argument must be a single digit, as in 0, 1, 1 for BMP011; that needs 7 of the 16 bytes.
std::string BitmapName(int a, int b, int c)
{
    char sz[16];
    sprintf(sz, "BMP%d%d%d", a, b, c);
    return sz;
}

TEST_F(Resources, TwelveBitmapsLoadWithTheirSizesIn24Bits)
{
    for (int a = 0; a < 3; a++) {
        for (int b = 0; b < 2; b++) {
            for (int c = 0; c < 2; c++) {
                std::string name = BitmapName(a, b, c);
                SCOPED_TRACE(name);
                // LoadBitmapA gives a bitmap in the display's format, so it shows only that the
                // name resolves. The size and the depth are taken from the DIB section below.
                HBITMAP hBmp = LoadBitmapA(s_hModule, name.c_str());
                ASSERT_TRUE(hBmp != NULL);
                DeleteObject(hBmp);

                CDib dib(s_hModule, name.c_str());
                ASSERT_TRUE(dib.Ok());
                // The middle digit 1 means a 26 by 23 face whatever c is. With middle digit 0, c
                // turns the strip: BMP000 is 40 by 30 and BMP001 is 30 by 40.
                int w = b == 1 ? 26 : (c == 0 ? 40 : 30);
                int h = b == 1 ? 23 : (c == 0 ? 30 : 40);
                EXPECT_EQ(w, dib.Width());
                EXPECT_EQ(h, dib.Height());
                EXPECT_EQ(24, dib.Bpp());
            }
        }
    }
}

// Shade s of a strip: column s of a horizontal one, row s of a vertical one; the other
// coordinate runs across the taskbar (0..16 upper or left edge, 17 middle, 18..29 lower or right).
Rgb StripPixel(const CDib& dib, int c, int s, int across)
{
    return c == 0 ? dib.At(s, across) : dib.At(across, s);
}

// Only shade 0 is held against fixed colours, and loosely. The other shades are then measured
// against shade 0 at the same place across the strip, so the artwork may vary a little while the
// relation between the shades may not.
TEST_F(Resources, StripsHoldTheSevenBackgroundShades)
{
    // Normal, brighter by 7, 11, 20 percent, darker by 4, 8, 15 percent, per channel, at most 255.
    const int percent[7] = {100, 107, 111, 120, 96, 92, 85};
    // One colour for each first digit of the name, compared at position 17 across the strip.
    const Rgb middle[3] = {{36, 94, 220}, {176, 192, 136}, {196, 203, 209}};
    for (int a = 0; a < 3; a++) {
        for (int c = 0; c < 2; c++) {
            std::string name = BitmapName(a, 0, c);
            SCOPED_TRACE(name);
            CDib dib(s_hModule, name.c_str());
            ASSERT_TRUE(dib.Ok());
            Rgb mid = StripPixel(dib, c, 0, 17);
            EXPECT_NEAR(middle[a].r, mid.r, 20);
            EXPECT_NEAR(middle[a].g, mid.g, 20);
            EXPECT_NEAR(middle[a].b, mid.b, 20);
            // Lighter upper edge, darker lower edge.
            EXPECT_GT(StripPixel(dib, c, 0, 1).Sum(), mid.Sum());
            EXPECT_LT(StripPixel(dib, c, 0, 29).Sum(), mid.Sum());
            for (int across = 0; across < 30; across++) {
                Rgb normal = StripPixel(dib, c, 0, across);
                // The strict order is needed beside the tolerance further down. For a channel of
                // 36, 7 percent brighter is 38, so an unchanged 36 would still pass within 3; the
                // sums show that the shade really differs.
                EXPECT_GT(StripPixel(dib, c, 1, across).Sum(), normal.Sum()) << "across " << across;
                EXPECT_GT(StripPixel(dib, c, 2, across).Sum(), StripPixel(dib, c, 1, across).Sum());
                EXPECT_LT(StripPixel(dib, c, 4, across).Sum(), normal.Sum()) << "across " << across;
                EXPECT_LT(StripPixel(dib, c, 6, across).Sum(), StripPixel(dib, c, 5, across).Sum());
                for (int s = 1; s < 7; s++) {
                    Rgb got = StripPixel(dib, c, s, across);
                    const int want[3] = {normal.r, normal.g, normal.b};
                    const int have[3] = {got.r, got.g, got.b};
                    for (int ch = 0; ch < 3; ch++) {
                        // Integer division drops the fraction: 94 at 85 percent gives 79. Bright
                        // channels are capped: 220 at 120 percent gives 264 and becomes 255. The
                        // tolerance of 3 leaves room for other rounding in the artwork.
                        int expect = want[ch] * percent[s] / 100;
                        if (expect > 255)
                            expect = 255;
                        EXPECT_NEAR(expect, have[ch], 3) << "shade " << s << " across " << across;
                    }
                }
                // Positions 7 to 39 along the strip must repeat the normal shade exactly, with no
                // tolerance.
                for (int s = 7; s < 40; s++) {
                    EXPECT_EQ(normal, StripPixel(dib, c, s, across)) << "shade " << s << " across " << across;
                }
                // HasFailure covers the whole test so far, so the return also leaves out the
                // remaining bitmaps.
                if (HasFailure())
                    return; // one broken line tells enough
            }
        }
    }
}

// Both faces of a scheme, c 0 and 1, must pass the same checks. The body colour has a tolerance,
// but pixels of one face are compared with each other exactly, because stretching would make even
// a small difference visible.
TEST_F(Resources, FacesShowTheSchemeBodyWithLightTopAndDarkBottom)
{
    const Rgb body[3] = {{57, 128, 244}, {195, 204, 165}, {203, 204, 218}};
    for (int a = 0; a < 3; a++) {
        for (int c = 0; c < 2; c++) {
            std::string name = BitmapName(a, 1, c);
            SCOPED_TRACE(name);
            CDib dib(s_hModule, name.c_str());
            ASSERT_TRUE(dib.Ok());
            // The stretched centre (column 17, rows 13..16) is the body colour.
            Rgb centre = dib.At(17, 13);
            EXPECT_NEAR(body[a].r, centre.r, 12);
            EXPECT_NEAR(body[a].g, centre.g, 12);
            EXPECT_NEAR(body[a].b, centre.b, 12);
            for (int y = 13; y <= 16; y++)
                EXPECT_EQ(centre, dib.At(17, y));
            EXPECT_GT(dib.At(17, 1).Sum(), centre.Sum());
            // Row 22 is the last of the 23 rows.
            EXPECT_LT(dib.At(17, 22).Sum(), centre.Sum());
            // Edges are stretched from column 17 and corners copied whole: away from the
            // outer two columns each row must match column 17, or the seams would show.
            for (int y = 0; y < 23 && !HasFailure(); y++) {
                // Columns 2 to 23 are compared; 0, 1, 24 and 25 belong to the edges and may
                // differ. The outer loop stops after the first row with a failure, which keeps the
                // output short.
                for (int x = 2; x < 24; x++)
                    EXPECT_EQ(dib.At(17, y), dib.At(x, y)) << x << "," << y;
            }
        }
    }
}

// Sizes of the images of an icon group, read from its directory; each image must be in the
// BMP format (a BITMAPINFOHEADER, not PNG), which is all that Windows 2000 can read.
std::vector<int> IconSizes(HMODULE hModule, int id)
{
    std::vector<int> sizes;
    // RT_GROUP_ICON is a number in the form of a string pointer, whose type follows the UNICODE
    // setting. The cast lets the ANSI function take it in either build.
    HRSRC hGroup = FindResourceA(hModule, MAKEINTRESOURCEA(id), (LPCSTR)RT_GROUP_ICON);
    if (!hGroup)
        return sizes;
    const BYTE* lpDir = (const BYTE*)LockResource(LoadResource(hModule, hGroup));
    if (!lpDir)
        return sizes;
    // The directory starts with three WORDs: reserved, type and, at offset 4, the number of
    // images.
    WORD nCount = *(const WORD*)(lpDir + 4);
    for (WORD i = 0; i < nCount; i++) {
        // Entries follow the 6-byte header without padding, 14 bytes each, with the image's
        // resource number at offset 12. For i 1 the entry starts at byte 20 and its number is at
        // byte 32.
        const BYTE* lpEntry = lpDir + 6 + 14 * i; // GRPICONDIRENTRY, packed
        WORD nIconId = *(const WORD*)(lpEntry + 12);
        HRSRC hIcon = FindResourceA(hModule, MAKEINTRESOURCEA(nIconId), (LPCSTR)RT_ICON);
        // An image that is missing or fails a check below is left out without a message; the
        // caller notices it by the number of sizes returned.
        if (!hIcon)
            continue;
        const BITMAPINFOHEADER* lpBih = (const BITMAPINFOHEADER*)LockResource(LoadResource(hModule, hIcon));
        // PNG data starts with its signature, so its first four bytes do not give the size of a
        // BITMAPINFOHEADER.
        if (!lpBih || lpBih->biSize != sizeof(BITMAPINFOHEADER) || lpBih->biCompression != BI_RGB)
            continue;
        // The stored height counts both parts: a 16 by 16 image has biHeight 32. The test also
        // rejects images that are not square, so the width alone is enough to return.
        if (lpBih->biHeight != 2 * lpBih->biWidth)
            continue; // colour part and AND mask
        sizes.push_back(lpBih->biWidth);
    }
    return sizes;
}

TEST_F(Resources, IconsHoldSmallAndLargeImages)
{
    const int ids[2] = {100, 102}; // program icon, warning icon
    for (int id : ids) {
        SCOPED_TRACE(id);
        std::vector<int> sizes = IconSizes(s_hModule, id);
        // Exactly two usable images are expected, so an extra one fails the test as well as a
        // missing one.
        EXPECT_EQ(2u, sizes.size());
        for (int size : {16, 32}) {
            bool bFound = false;
            for (int s : sizes)
                bFound = bFound || s == size;
            EXPECT_TRUE(bFound) << "no BMP-format " << size << "x" << size << " image";

            // LoadImageA stretches another image when the wanted size is absent, so its success
            // alone would prove little. The search of the directory above shows that the size is
            // really stored.
            HICON hIcon = (HICON)LoadImageA(s_hModule, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0);
            ASSERT_TRUE(hIcon != NULL) << size;
            ICONINFO ii;
            // GetIconInfo creates new bitmaps that belong to the caller, which is why both are
            // deleted below besides the icon.
            ASSERT_TRUE(GetIconInfo(hIcon, &ii));
            BITMAP bm;
            memset(&bm, 0, sizeof(bm));
            // An icon without a colour bitmap has a mask of double height, holding both parts.
            // Comparing only the width works in either case.
            GetObjectA(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm);
            EXPECT_EQ(size, bm.bmWidth);
            if (ii.hbmColor)
                DeleteObject(ii.hbmColor);
            if (ii.hbmMask)
                DeleteObject(ii.hbmMask);
            DestroyIcon(hIcon);
        }
    }
}

// Another version of Kestrel sends these numbers to a running one (a second start its Option,
// the installer its Exit), so they stay as they are.
static_assert(IDM_EXIT == 40001 && IDM_ABOUT == 40002 && IDM_HELP == 40003 && IDM_OPTION == 40004,
              "tray command numbers changed");
// Checked at compile time, so a changed number stops the build before a test can run.
static_assert(IDM_SORT_PROGRAM == 40010 && IDM_SORT_TITLE == 40011 && IDM_SORT_UNDO == 40012,
              "sort command numbers changed");

// Three kinds of entry share this type: a separator has no text, a command has a text and an nId,
// and a submenu has a text, lpSub and nSub. It must stand before the include below, whose table is
// built from it.
struct MenuItem
{
    UINT nId; // 0 for a separator or a submenu
    const wchar_t* lpszText;
    const MenuItem* lpSub = NULL; // the submenu's items
    int nSub = 0;
};

#include "TrayMenuTable.h"

// Walks table and menu side by side by position and calls itself for submenus. It returns void
// because the ASSERT macros need that; a failed one leaves only the current level, and the caller
// goes on. The count is asserted first so that both sides can be indexed up to nItems.
void ExpectMenuItems(HMENU hMenu, const MenuItem* lpItems, int nItems)
{
    ASSERT_EQ(nItems, GetMenuItemCount(hMenu));
    for (int i = 0; i < nItems; i++) {
        const MenuItem& item = lpItems[i];
        // Only a label for failure messages. Each wide character is cut to a char, so Japanese
        // texts are unreadable there; the real comparison below uses the wide strings.
        SCOPED_TRACE(item.lpszText != NULL ? std::string(item.lpszText, item.lpszText + wcslen(item.lpszText))
                                           : "item " + std::to_string(i));
        MENUITEMINFOW mii;
        memset(&mii, 0, sizeof(mii));
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_TYPE | MIIM_ID | MIIM_SUBMENU;
        wchar_t szType[64] = {0};
        mii.dwTypeData = szType;
        // With MIIM_TYPE the text is copied to dwTypeData, and cch must give the room in
        // characters before the call.
        mii.cch = 64;
        ASSERT_TRUE(GetMenuItemInfoW(hMenu, i, TRUE, &mii)) << i;
        if (item.lpszText == NULL) {
            EXPECT_TRUE(mii.fType & MFT_SEPARATOR) << "item " << i << " is not a separator";
            continue;
        }
        EXPECT_FALSE(mii.fType & MFT_SEPARATOR) << i;
        wchar_t szText[64] = {0};
        GetMenuStringW(hMenu, i, szText, 64, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(item.lpszText), std::wstring(szText)) << i;
        if (item.lpSub == NULL) {
            // The id is compared for commands only; a submenu is judged by its text and its
            // contents.
            EXPECT_TRUE(mii.hSubMenu == NULL) << i;
            EXPECT_EQ(item.nId, mii.wID) << i;
            // A command the main window does not know would do nothing.
            EXPECT_TRUE(item.nId == IDM_EXIT || item.nId == IDM_ABOUT || item.nId == IDM_HELP ||
                        item.nId == IDM_OPTION || OrderCommandOfMenuId(static_cast<int>(item.nId)) != ORDERCMD_NONE)
                << item.nId;
        } else {
            ASSERT_TRUE(mii.hSubMenu != NULL) << i;
            ExpectMenuItems(mii.hSubMenu, item.lpSub, item.nSub);
        }
    }
}

// The table is generated from the script, so the compiled menus are checked against their
// source (the texts' code page, the structure, the ids) and the two languages against each other.
TEST_F(Resources, TrayMenusInBothLanguages)
{
    ASSERT_EQ(2, (int)(sizeof(kTrayMenus) / sizeof(kTrayMenus[0])));
    EXPECT_STREQ("IDM_MENU_TRAYICON_00", kTrayMenus[0].lpszName);
    EXPECT_STREQ("IDM_MENU_TRAYICON_01", kTrayMenus[1].lpszName);
    for (const TrayMenuResource& menu : kTrayMenus) {
        SCOPED_TRACE(menu.lpszName);
        HMENU hMenu = LoadMenuA(s_hModule, menu.lpszName);
        ASSERT_TRUE(hMenu != NULL);
        EXPECT_EQ(1, GetMenuItemCount(hMenu));
        HMENU hPopup = GetSubMenu(hMenu, 0);
        ASSERT_TRUE(hPopup != NULL);
        ExpectMenuItems(hPopup, menu.lpItems, menu.nItems);
        // The engine greys Undo by its command number, which reaches into the submenu.
        EXPECT_NE((DWORD)-1, (DWORD)EnableMenuItem(hPopup, IDM_SORT_UNDO, MF_BYCOMMAND | MF_GRAYED));
        EXPECT_TRUE(GetMenuState(hPopup, IDM_SORT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
        // Every planner's command with an id is on the menu; one the keeper carries out itself
        // (/place) has an id for the command line only.
        for (int c = ORDERCMD_NONE + 1; c < ORDERCMD_END; c++) {
            const int nId = OrderCommandRowOf(c)->nMenuId;
            if (nId != 0 && OrderCommandRowOf(c)->bPlans)
                EXPECT_NE((UINT)-1, GetMenuState(hPopup, static_cast<UINT>(nId), MF_BYCOMMAND))
                    << OrderCommandRowOf(c)->lpszTrace;
        }
        DestroyMenu(hMenu);
    }
    // Both languages offer the same commands at the same places.
    const TrayMenuResource& ja = kTrayMenus[0];
    const TrayMenuResource& en = kTrayMenus[1];
    ASSERT_EQ(ja.nItems, en.nItems);
    for (int i = 0; i < ja.nItems; i++) {
        EXPECT_EQ(ja.lpItems[i].nId, en.lpItems[i].nId) << i;
        EXPECT_EQ(ja.lpItems[i].lpszText == NULL, en.lpItems[i].lpszText == NULL) << i;
        ASSERT_EQ(ja.lpItems[i].nSub, en.lpItems[i].nSub) << i;
        for (int j = 0; j < ja.lpItems[i].nSub; j++)
            EXPECT_EQ(ja.lpItems[i].lpSub[j].nId, en.lpItems[i].lpSub[j].nId) << i << "." << j;
    }
}

// Needs no fixture, because the version functions open the file by its path themselves.
TEST(ResourcesVersion, FileVersionIs1200InBothLanguageBlocks)
{
    std::string path = KestrelExePath();
    DWORD dwHandle = 0;
    DWORD cb = GetFileVersionInfoSizeA(path.c_str(), &dwHandle);
    ASSERT_NE(0u, cb) << path;
    // VerQueryValueA returns pointers into this buffer, so it must outlive lpFixed and lpsz and
    // must not be resized.
    std::vector<BYTE> data(cb);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, cb, &data[0]));

    VS_FIXEDFILEINFO* lpFixed = NULL;
    UINT uLen = 0;
    ASSERT_TRUE(VerQueryValueA(&data[0], "\\", (void**)&lpFixed, &uLen));
    // Each half of a DWORD holds one part of the version: 0x00010002 is 1 and 2, and the low DWORD
    // 0 adds 0 and 0, giving 1.2.0.0.
    EXPECT_EQ(0x00010002u, lpFixed->dwFileVersionMS);
    EXPECT_EQ(0u, lpFixed->dwFileVersionLS);
    EXPECT_EQ(0x00010002u, lpFixed->dwProductVersionMS);
    EXPECT_EQ(0u, lpFixed->dwProductVersionLS);

    struct
    {
        const char* lpszKey;
        const char* lpszValue;
    } const values[] = {{"FileVersion", "1.2.0.0"},
                        {"ProductName", "Kestrel"},
                        {"FileDescription", "Kestrel"},
                        {"OriginalFilename", "Kestrel.exe"}};
    // A block is named by language and code page in hexadecimal; 0411 is Japanese and 0409 is US
    // English. The first query is \StringFileInfo\041104b0\FileVersion.
    for (const char* lpszBlock : {"041104b0", "040904b0"}) {
        for (const auto& v : values) {
            std::string query = std::string("\\StringFileInfo\\") + lpszBlock + "\\" + v.lpszKey;
            char* lpsz = NULL;
            uLen = 0;
            ASSERT_TRUE(VerQueryValueA(&data[0], query.c_str(), (void**)&lpsz, &uLen)) << query;
            EXPECT_STREQ(v.lpszValue, lpsz) << query;
        }
    }
}

} // namespace
