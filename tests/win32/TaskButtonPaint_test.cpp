// Button windows painted for real on a shown parent, in every look set through the registry,
// and their pixels read back from the window.
#include <gtest/gtest.h>
#include <windows.h>
#include <string.h>

#include <vector>

#include "button/ButtonLook.h"
#include "button/PaintLayout.h"
#include "button/StyleNames.h"
#include "button/TaskButton.h"
#include "button/TaskButtonPaint.h"
#include "settings/DataMgr.h"
#include "tests/win32/LookRegistry.h"

namespace {

// Checks the drawing of a task button pixel by pixel: frame or face, icon, group count, caption
// and arrow. A test picks the look with SetClassic or SetStyled and the taskbar's side with
// SetHorizontal, fills a ButtonSetup and hands it to Shoot, which creates the window, copies its
// pixels into a CShot and destroys it. The look has to be in place before the button paints. The
// parent window and the tray are shared by the whole suite, while the registry values and the
// g_DataMgr settings are looked after for each test by the fixture.
const char kParentClass[] = "KSTRPaintTestParent";
const char kTestScheme[] = "KestrelPaintScheme";
// The last part of this key must stay equal to kTestScheme: SetClassic selects the scheme by that
// name and writes the size under this key.
const char kTestSchemeKey[] = "Control Panel\\Appearance\\New Schemes\\KestrelPaintScheme";
// The text, count and icon colours are found by exact match, so they must differ from each other
// and from the test faces. RegionColor has red from 30 to 170 and UniqueColor has blue 128, so
// neither can yield one of the three.
const COLORREF kText = RGB(255, 0, 0);
const COLORREF kCount = RGB(0, 255, 0);
const COLORREF kIcon = RGB(255, 0, 255);

// The client area of a window as it is on the screen.
class CShot
{
public:
    // Copies the pixels out at once, so the shot stays valid after the window is gone. The window
    // must be visible and already painted, since the source is its own device context.
    explicit CShot(HWND hWnd)
    {
        RECT rc;
        GetClientRect(hWnd, &rc);
        m_cx = rc.right;
        m_cy = rc.bottom;
        m_px.assign(static_cast<size_t>(m_cx) * m_cy, 0);
        HDC hDC = GetDC(hWnd);
        HDC hMem = CreateCompatibleDC(hDC);
        BITMAPINFO bi;
        memset(&bi, 0, sizeof(bi));
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = m_cx;
        // A negative height makes the rows run from the top down, so that pixel i of the bitmap is
        // pixel i of m_px and At needs no flipping.
        bi.bmiHeader.biHeight = -m_cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* lpBits = NULL;
        HBITMAP hDib = CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, &lpBits, NULL, 0);
        HGDIOBJ hOld = SelectObject(hMem, hDib);
        BitBlt(hMem, 0, 0, m_cx, m_cy, hDC, 0, 0, SRCCOPY);
        // GDI may still hold the BitBlt in its batch; the bits are read directly below, so the
        // batch has to be carried out first.
        GdiFlush();
        const BYTE* lpb = static_cast<const BYTE*>(lpBits);
        // A 32-bit pixel lies in memory as blue, green, red and an unused byte, and rows of that
        // depth need no padding. Index 4 * i + 2 is therefore the red of pixel i.
        for (size_t i = 0; i < m_px.size(); i++)
            m_px[i] = RGB(lpb[4 * i + 2], lpb[4 * i + 1], lpb[4 * i]);
        // A bitmap has to be out of the device context before it can be deleted, hence this order.
        SelectObject(hMem, hOld);
        DeleteObject(hDib);
        DeleteDC(hMem);
        ReleaseDC(hWnd, hDC);
    }

    // There is no range check: x must be below Width() and y below Height().
    COLORREF At(int x, int y) const { return m_px[static_cast<size_t>(y) * m_cx + x]; }
    // The sizes are compared too, because a 20 x 30 and a 30 x 20 shot hold the same number of
    // pixels.
    bool operator==(const CShot& other) const { return m_cx == other.m_cx && m_cy == other.m_cy && m_px == other.m_px; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

    int Count(COLORREF cr) const
    {
        int n = 0;
        for (COLORREF c : m_px)
            n += c == cr;
        return n;
    }

    // Bounding box of a colour; empty when it is absent.
    RECT Box(COLORREF cr) const
    {
        // Starts inside out, so the first hit sets all four sides. Right and bottom are exclusive:
        // a single pixel at (5, 4) gives {5, 4, 6, 5}.
        RECT rc = {m_cx, m_cy, 0, 0};
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++)
                if (At(x, y) == cr) {
                    rc.left = x < rc.left ? x : rc.left;
                    rc.top = y < rc.top ? y : rc.top;
                    rc.right = x + 1 > rc.right ? x + 1 : rc.right;
                    rc.bottom = y + 1 > rc.bottom ? y + 1 : rc.bottom;
                }
        // Any hit makes right at least 1, so 0 means that the colour was not found.
        if (rc.right == 0)
            SetRectEmpty(&rc);
        return rc;
    }

    // Columns holding the colour, grouped into runs of neighbours: first and last column and
    // the number of rows the run covers.
    struct Run
    {
        // All four are inclusive, unlike the right and bottom of Box.
        int xFirst, xLast, yTop, yBottom;
    };
    // Separates drawn shapes that have a blank column between them, such as letters, dots and the
    // arrow. Shapes that touch or overlap in their columns come back as one run, whatever their
    // rows.
    std::vector<Run> ColumnRuns(COLORREF cr) const
    {
        std::vector<Run> runs;
        for (int x = 0; x < m_cx; x++) {
            int yTop = -1, yBottom = -1;
            for (int y = 0; y < m_cy; y++)
                if (At(x, y) == cr) {
                    if (yTop < 0)
                        yTop = y;
                    yBottom = y;
                }
            if (yTop < 0)
                continue;
            // Only a direct neighbour extends the last run: hits in columns 3, 4, 5 and 8 give the
            // runs 3 to 5 and 8 to 8. The row range grows to cover every column of the run.
            if (!runs.empty() && runs.back().xLast == x - 1) {
                Run& r = runs.back();
                r.xLast = x;
                r.yTop = yTop < r.yTop ? yTop : r.yTop;
                r.yBottom = yBottom > r.yBottom ? yBottom : r.yBottom;
            } else
                runs.push_back(Run{x, x, yTop, yBottom});
        }
        return runs;
    }

private:
    int m_cx, m_cy;
    std::vector<COLORREF> m_px;
};

// A 26 x 23 face bitmap whose pixels come from a function of their place.
HBITMAP NewFace(COLORREF (*pfnColor)(int x, int y))
{
    BITMAPINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = FACE_BITMAP_WIDTH;
    // Top-down again, so that y in pfnColor counts from the upper edge.
    bi.bmiHeader.biHeight = -FACE_BITMAP_HEIGHT;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* lpBits = NULL;
    HBITMAP hBmp = CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &lpBits, NULL, 0);
    // The caller owns the bitmap that is returned and deletes it after the last button that shows
    // it.
    if (!hBmp)
        return NULL;
    // Rows of a DIB are padded to a multiple of four bytes: 26 pixels take 78 bytes, and (78 + 3)
    // & ~3 gives 80.
    const int nStride = (FACE_BITMAP_WIDTH * 3 + 3) & ~3;
    BYTE* lpb = static_cast<BYTE*>(lpBits);
    for (int y = 0; y < FACE_BITMAP_HEIGHT; y++)
        for (int x = 0; x < FACE_BITMAP_WIDTH; x++) {
            COLORREF cr = pfnColor(x, y);
            BYTE* p = lpb + y * nStride + x * 3;
            p[0] = GetBValue(cr);
            p[1] = GetGValue(cr);
            p[2] = GetRValue(cr);
        }
    return hBmp;
}

COLORREF UniqueColor(int x, int y)
{
    // No two pixels of the face share a colour, so a shift by a single pixel shows up. The largest
    // values are 25 * 9 = 225 and 22 * 11 = 242, which still fit a byte.
    return RGB(x * 9, y * 11, 128);
}

// One colour per region: left, middle, right columns by top, band, bottom rows.
COLORREF RegionColor(int x, int y)
{
    // The middle column is column 17 alone and the band is rows 13 to 16. Each region is uniform,
    // so stretching within it leaves its colour unchanged; the centre, for example, is RGB(100,
    // 100, 140).
    int c = x < 17 ? 0 : x == 17 ? 1 : 2;
    int r = y < 13 ? 0 : y < 17 ? 1 : 2;
    return RGB(30 + c * 70, 30 + r * 70, 90 + c * 20 + r * 30);
}

// A 16 x 16 opaque icon of one colour.
HICON NewSolidIcon(COLORREF cr)
{
    const int n = GetSystemMetrics(SM_CXSMICON);
    // A 32-bit bitmap pixel has red in bits 16 to 23, while a COLORREF has it in the lowest byte,
    // so red and blue change places here.
    std::vector<DWORD> colour(n * n, (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr));
    // Zero bits in the mask make the icon opaque. The 16 spare bytes are beyond what the bits
    // themselves need: for a side of 16 that is 32 + 16 bytes.
    std::vector<BYTE> mask(n * n / 8 + 16, 0);
    ICONINFO ii;
    memset(&ii, 0, sizeof(ii));
    ii.fIcon = TRUE;
    ii.hbmMask = CreateBitmap(n, n, 1, 1, &mask[0]);
    ii.hbmColor = CreateBitmap(n, n, 1, 32, &colour[0]);
    HICON hIcon = CreateIconIndirect(&ii);
    // CreateIconIndirect makes its own copies of both bitmaps, so these can go. The icon is the
    // caller's to destroy.
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    return hIcon;
}

// What one test button is made of. The icon and the face stay the property of the test, which may
// use them for several buttons in turn.
struct ButtonSetup
{
    int cx, cy;
    const char* lpszText;
    HICON hIcon;
    int nGroupCount;
    HBITMAP hBmpFace;
    BOOL bWin2000;
};

// Only size and caption, with no icon, no face and a count of 0. A NULL caption leaves the button
// without a text buffer, while "" gives it an empty one.
ButtonSetup Plain(int cx, int cy, const char* lpszText = NULL)
{
    ButtonSetup s = {cx, cy, lpszText, NULL, 0, NULL, FALSE};
    return s;
}

// Keeps one shown parent and one tray for the suite and returns the settings to their old state
// after each test. Tests reach the drawing through Paint, Shoot or TextStart.
class TaskButtonPaint : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        HINSTANCE hInstance = GetModuleHandleA(NULL);
        s_bRegistered = CTaskButton::RegisterWindowClass(hInstance);
        WNDCLASSA wc;
        memset(&wc, 0, sizeof(wc));
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = hInstance;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kParentClass;
        RegisterClassA(&wc);
        // Shown once for the suite: showing a window costs Wine about a second.
        s_hWndParent = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kParentClass, "paint",
                                       WS_POPUP | WS_CLIPCHILDREN, 200, 200, 400, 120, NULL, NULL, hInstance, NULL);
        ShowWindow(s_hWndParent, SW_SHOW);
        UpdateWindow(s_hWndParent);
        // SetHorizontal moves this window to tell the paint which way the taskbar lies.
        s_lpTray = new CTestTray;
    }

    static void TearDownTestSuite()
    {
        delete s_lpTray;
        s_lpTray = NULL;
        // The window goes before its class, because a class cannot be unregistered while a window
        // of it exists.
        DestroyWindow(s_hWndParent);
        UnregisterClassA(kParentClass, GetModuleHandleA(NULL));
        if (s_bRegistered)
            CTaskButton::UnregisterWindowClass(GetModuleHandleA(NULL));
    }

    TaskButtonPaint()
        : m_appearance("Control Panel\\Appearance"), m_themeActive(LOOK_THEME_KEY, LOOK_THEME_ACTIVE),
          m_colorName(LOOK_THEME_KEY, LOOK_COLOR_NAME), m_sizeName(LOOK_THEME_KEY, LOOK_SIZE_NAME),
          m_selectedStyle(LOOK_SCHEMES_KEY, LOOK_SELECTED_STYLE), m_selectedSize(kTestSchemeKey, LOOK_SELECTED_SIZE)
    {
    }

    void SetUp() override
    {
        // A failure of the shared setup is caught here, and the test body is then skipped.
        ASSERT_TRUE(s_bRegistered);
        ASSERT_TRUE(IsWindowVisible(s_hWndParent));
        // The whole record is copied, but TearDown puts back just the five fields that are changed
        // below. A test that alters another field has to restore it itself.
        m_saved = g_DataMgr;
        g_DataMgr.ToolTip = 0;
        g_DataMgr.IconOffsetX = g_DataMgr.IconOffsetY = g_DataMgr.TextOffsetX = g_DataMgr.TextOffsetY = 0;
        // Each test begins with a horizontal taskbar, so one that ends vertical need not turn it
        // back.
        SetHorizontal(TRUE);
    }

    void TearDown() override
    {
        g_DataMgr.ToolTip = m_saved.ToolTip;
        g_DataMgr.IconOffsetX = m_saved.IconOffsetX;
        g_DataMgr.IconOffsetY = m_saved.IconOffsetY;
        g_DataMgr.TextOffsetX = m_saved.TextOffsetX;
        g_DataMgr.TextOffsetY = m_saved.TextOffsetY;
        // Runs after the test body, when its local CButtonLook objects are destroyed, so nothing
        // may be counted any more.
        EXPECT_EQ(0, PaintObjectsAlive());
    }

    void SetHorizontal(BOOL bHorizontal)
    {
        // A strip 30 pixels high along the bottom of a 1024 x 768 area, against one 60 pixels wide
        // down its left side.
        RECT rc = {0, 738, 1024, 768};
        RECT rcLeft = {0, 0, 60, 768};
        ASSERT_TRUE(s_lpTray->MoveTo(bHorizontal ? rc : rcLeft));
        ASSERT_TRUE(s_lpTray->IsFound()) << "another Shell_TrayWnd is found first";
    }

    // iSize is 0 for normal, 1 for large and 2 for extra large, as in SetStyled. The stored texts
    // do not follow that order: iSize 1 writes "2" and iSize 2 writes "1".
    void SetClassic(int iSize)
    {
        static const char* const s_aSize[] = {"0", "2", "1"}; // normal, large, extra large
        ASSERT_TRUE(m_themeActive.SetText("0"));
        // The size is stored under the scheme that is selected here, so the two values belong
        // together.
        ASSERT_TRUE(m_selectedStyle.SetText(kTestScheme));
        ASSERT_TRUE(m_selectedSize.SetText(s_aSize[iSize]));
    }

    // iColor 0, 1 and 2 pick NormalColor, HomeStead and Metallic; the case tables below use the
    // same numbers. There is no range check on either index.
    void SetStyled(int iColor, int iSize)
    {
        static const char* const s_aColor[] = {"NormalColor", "HomeStead", "Metallic"};
        static const char* const s_aSize[] = {"NormalSize", "LargeFonts", "ExtraLargeFonts"};
        ASSERT_TRUE(m_themeActive.SetText("1"));
        ASSERT_TRUE(m_colorName.SetText(s_aColor[iColor]));
        ASSERT_TRUE(m_sizeName.SetText(s_aSize[iSize]));
    }

    // A button with every part (face, icon, group count, a caption too long for it) in the
    // classic look or the given scheme, at the given size, painted.
    CTaskButton* PaintFull(BOOL bStyled, int iColor, int iSize, HBITMAP hFace, HICON hIcon, int nGroupCount)
    {
        // The look is set first because Paint draws the button before it returns.
        if (bStyled)
            SetStyled(iColor, iSize);
        else
            SetClassic(iSize);
        ButtonSetup s = Plain(90, 26, "A caption that is long enough");
        s.hBmpFace = hFace;
        s.hIcon = hIcon;
        s.nGroupCount = nGroupCount;
        return Paint(s);
    }

    // A button on the parent, painted.
    CTaskButton* Paint(const ButtonSetup& s)
    {
        // Returns NULL if the window cannot be made; otherwise the caller ends the button with
        // Drop. The fields are filled before CreateButton, since WM_CREATE makes the fonts from
        // m_lfFont.
        CTaskButton* lpButton = new CTaskButton;
        SetRect(&lpButton->m_rcButton, 10, 10, 10 + s.cx, 10 + s.cy);
        if (s.lpszText) {
            lpButton->m_lpszText = new char[TBTN_TEXT_SIZE];
            // A caption longer than the buffer is cut to TBTN_TEXT_SIZE - 1 characters and still
            // terminated.
            lstrcpynA(lpButton->m_lpszText, s.lpszText, TBTN_TEXT_SIZE);
        }
        lpButton->m_hIcon = s.hIcon; // borrowed
        lpButton->m_nGroupCount = s.nGroupCount;
        lpButton->m_hBmpFace = s.hBmpFace;
        lpButton->m_bWin2000 = s.bWin2000;
        lpButton->m_crText = kText;
        lpButton->m_crCount = kCount;
        lpButton->m_lfFont.lfHeight = -12;
        lpButton->m_lfFont.lfWeight = 400;
        lpButton->m_lfFont.lfQuality = NONANTIALIASED_QUALITY; // pixels of the text colour only
        lstrcpyA(lpButton->m_lfFont.lfFaceName, "Tahoma");
        if (!lpButton->CreateButton(s_hWndParent)) {
            delete lpButton;
            return NULL;
        }
        // Sends WM_PAINT straight to the window, so the pixels are there without a message loop.
        UpdateWindow(lpButton->m_hWndButton);
        return lpButton;
    }

    void Drop(CTaskButton* lpButton)
    {
        // DestroyWindow sends the window its last messages before it returns, so the object behind
        // it is deleted only afterwards.
        DestroyWindow(lpButton->m_hWndButton);
        delete lpButton;
    }

    // Paints and reads back the button, then removes it.
    CShot Shoot(const ButtonSetup& s)
    {
        CTaskButton* lpButton = Paint(s);
        if (!lpButton) {
            // The test is marked as failed, and the parent's picture serves as a result that can
            // still be examined.
            ADD_FAILURE() << "no button window";
            return CShot(s_hWndParent);
        }
        CShot shot(lpButton->m_hWndButton);
        Drop(lpButton);
        return shot;
    }

    // Leftmost and topmost text pixel.
    POINT TextStart(const ButtonSetup& s)
    {
        // Without any text pixel the box is empty and the result is (0, 0).
        RECT rc = Shoot(s).Box(kText);
        POINT pt = {rc.left, rc.top};
        return pt;
    }

    static HWND s_hWndParent;
    static BOOL s_bRegistered;
    static CTestTray* s_lpTray;

    CSavedKey m_appearance; // first: it goes last
    // Members are destroyed in reverse order, so these five are finished before m_appearance,
    // whose key lies above that of m_selectedSize.
    CSavedValue m_themeActive, m_colorName, m_sizeName, m_selectedStyle, m_selectedSize;
    CDataMgr m_saved;
};

HWND TaskButtonPaint::s_hWndParent = NULL;
BOOL TaskButtonPaint::s_bRegistered = FALSE;
CTestTray* TaskButtonPaint::s_lpTray = NULL;

} // namespace

TEST_F(TaskButtonPaint, FaceAtItsOwnSizeIsTheBitmap)
{
    SetStyled(0, 0);
    HBITMAP hFace = NewFace(UniqueColor);
    ASSERT_TRUE(hFace != NULL);
    ButtonSetup s = Plain(FACE_BITMAP_WIDTH, FACE_BITMAP_HEIGHT);
    s.hBmpFace = hFace;
    CShot shot = Shoot(s);
    int nWrong = 0;
    // A wrong pixel raises nWrong each time, but only the first five are reported, which keeps the
    // output short when the whole face is off.
    for (int y = 0; y < shot.Height(); y++)
        for (int x = 0; x < shot.Width(); x++)
            if (shot.At(x, y) != UniqueColor(x, y) && nWrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(0, nWrong);
    DeleteObject(hFace);
}

TEST_F(TaskButtonPaint, FaceStretchesEdgesAndKeepsCorners)
{
    HBITMAP hFace = NewFace(RegionColor);
    ASSERT_TRUE(hFace != NULL);
    const int W = 80, H = 30;
    // The first pass is horizontal, HomeStead and normal size; the second is vertical, Metallic
    // and large. The same division of the face has to hold in both.
    for (int iVertical = 0; iVertical < 2; iVertical++) {
        SetHorizontal(!iVertical);
        SetStyled(iVertical ? 2 : 1, iVertical);
        ButtonSetup s = Plain(W, H);
        s.hBmpFace = hFace;
        CShot shot = Shoot(s);
        int nWrong = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                // Where the pixel comes from: corners copied, edges and centre stretched
                // from the middle column and the middle band.
                bool bLeft = x < 17, bRight = x >= W - 8;
                // The right part is 8 columns wide and begins at 72: x = 72 comes from column 18
                // and x = 79 from column 25. Columns 17 to 71 all come from column 17.
                int xSrc = bLeft ? x : bRight ? x - (W - 8) + 18 : 17;
                int ySrc;
                // The top 13 rows are copied across the full width. Below them the corners keep 9
                // rows, so y = 21 comes from row 14, while the middle keeps 6, so y = 24 comes
                // from row 17. What lies between is the band, represented by row 13.
                if (y < 13)
                    ySrc = y;
                else if ((bLeft || bRight) && y >= H - 9)
                    ySrc = y - (H - 9) + 14;
                else if (!bLeft && !bRight && y >= H - 6)
                    ySrc = y - (H - 6) + 17;
                else
                    ySrc = 13;
                if (shot.At(x, y) != RegionColor(xSrc, ySrc) && nWrong++ < 5)
                    ADD_FAILURE() << "vertical " << iVertical << " pixel " << x << "," << y;
            }
        EXPECT_EQ(0, nWrong);
    }
    DeleteObject(hFace);
}

TEST_F(TaskButtonPaint, FaceOfANarrowButtonIsItsTwoCorners)
{
    SetStyled(0, 0);
    HBITMAP hFace = NewFace(UniqueColor);
    // 20 wide: the corners overlap, nothing is stretched to a negative width.
    ButtonSetup s = Plain(20, 23);
    s.hBmpFace = hFace;
    CShot shot = Shoot(s);
    // The right corner starts at 20 - 8 = 12 and lies over columns 12 to 16 of the left one, so
    // only 12 columns of the left corner remain. Row 5 is within the top rows that are copied
    // unstretched.
    for (int x = 0; x < 12; x++)
        EXPECT_EQ(UniqueColor(x, 5), shot.At(x, 5)) << x;
    // Column 12 comes from column 18 of the face and column 19 from column 25, its last.
    for (int x = 12; x < 20; x++)
        EXPECT_EQ(UniqueColor(x - 12 + 18, 5), shot.At(x, 5)) << x;
    DeleteObject(hFace);
}

TEST_F(TaskButtonPaint, StyledButtonWithoutAFaceIsTheFaceColour)
{
    // The look turned styled after the enumeration gave the button no bitmap: nothing is
    // erased, so the paint must cover the window itself.
    SetStyled(0, 0);
    CShot shot = Shoot(Plain(60, 24));
    // With no caption, icon or count, all 1440 pixels must have this one colour.
    EXPECT_EQ(60 * 24, shot.Count(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(TaskButtonPaint, ClassicFrameIsRaisedOverTheFaceColour)
{
    // Steps by two, so normal and extra large are tried.
    for (int iSize = 0; iSize < 3; iSize += 2) {
        SetClassic(iSize);
        const int W = 60, H = 24;
        CShot shot = Shoot(Plain(W, H));
        const COLORREF crLight = GetSysColor(COLOR_3DLIGHT), crHilight = GetSysColor(COLOR_3DHILIGHT),
                       crDark = GetSysColor(COLOR_3DDKSHADOW), crShadow = GetSysColor(COLOR_BTNSHADOW),
                       crFace = GetSysColor(COLOR_BTNFACE);
        struct Probe
        {
            int x, y;
            COLORREF cr;
        };
        // The probes also settle who owns the corners: the light line runs the full width and
        // height, so (59, 0) and (0, 23) are light and the dark line starts at (59, 1) and (1,
        // 23). The inner pair meets in the same way, with (1, 22) highlight and (2, 22) shadow.
        const Probe probes[] = {
            {0, 0, crLight},       {30, 0, crLight},      {W - 1, 0, crLight},  {0, 12, crLight},
            {0, H - 1, crLight},   {1, 1, crHilight},     {30, 1, crHilight},   {1, 12, crHilight},
            {1, H - 2, crHilight}, {W - 1, 1, crDark},    {W - 1, 12, crDark},  {W - 1, H - 1, crDark},
            {1, H - 1, crDark},    {30, H - 1, crDark},   {W - 2, 2, crShadow}, {W - 2, H - 2, crShadow},
            {2, H - 2, crShadow},  {30, H - 2, crShadow}, {30, 12, crFace},     {2, 2, crFace},
        };
        for (const Probe& p : probes)
            EXPECT_EQ(p.cr, shot.At(p.x, p.y)) << "size " << iSize << " at " << p.x << "," << p.y;
    }
}

// Finds each row that holds the text colour and compares its ends with the table. In the classic
// normal case the top row would run from 94 to 98, but the shadow covers 98, so 94 to 97 is
// expected.
TEST_F(TaskButtonPaint, ArrowRowsAndWidths)
{
    struct Row
    {
        // Both columns are inclusive.
        int y, xFirst, xLast;
    };
    struct Case
    {
        const char* name;
        bool bStyled, bVertical;
        int iSize, cy;
        // Says how many entries of rows count; the rest are zero and are not looked at.
        int nRows;
        Row rows[5];
    };
    // W = 100; the caption is absent, so the text colour is the arrow's alone. The classic
    // frame comes last: its shadow in column 98 covers the ends of the widest rows.
    const Case cases[] = {
        {"classic normal", false, false, 0, 24, 3, {{12, 94, 97}, {13, 95, 97}, {14, 96, 96}}},
        {"classic large", false, false, 1, 24, 4, {{11, 92, 97}, {12, 93, 97}, {13, 94, 96}, {14, 95, 95}}},
        {"classic extra large",
         false,
         false,
         2,
         30,
         5,
         {{14, 88, 96}, {15, 89, 95}, {16, 90, 94}, {17, 91, 93}, {18, 92, 92}}},
        {"styled normal", true, false, 0, 24, 3, {{11, 92, 96}, {12, 93, 95}, {13, 94, 94}}},
        {"styled large", true, false, 1, 24, 3, {{12, 91, 95}, {13, 92, 94}, {14, 93, 93}}},
        {"styled extra large", true, false, 2, 24, 4, {{11, 89, 95}, {12, 90, 94}, {13, 91, 93}, {14, 92, 92}}},
        {"styled vertical normal", true, true, 0, 24, 3, {{11, 93, 97}, {12, 94, 96}, {13, 95, 95}}},
    };
    HBITMAP hFace = NewFace(RegionColor);
    for (const Case& c : cases) {
        SetHorizontal(!c.bVertical);
        if (c.bStyled)
            SetStyled(0, c.iSize);
        else
            SetClassic(c.iSize);
        ButtonSetup s = Plain(100, c.cy);
        // Two is the smallest count that brings the arrow. The digit is drawn in kCount and so
        // does not disturb the search.
        s.nGroupCount = 2;
        s.hBmpFace = hFace;
        CShot shot = Shoot(s);
        int nRows = 0;
        for (int y = 0; y < shot.Height(); y++) {
            int xFirst = -1, xLast = -1, n = 0;
            for (int x = 0; x < shot.Width(); x++)
                if (shot.At(x, y) == kText) {
                    if (xFirst < 0)
                        xFirst = x;
                    xLast = x;
                    n++;
                }
            if (xFirst < 0)
                continue;
            // Stops before rows is read beyond the entries of this case.
            ASSERT_LT(nRows, c.nRows) << c.name << ": extra row " << y;
            EXPECT_EQ(c.rows[nRows].y, y) << c.name << " row " << nRows;
            EXPECT_EQ(c.rows[nRows].xFirst, xFirst) << c.name << " row " << nRows;
            EXPECT_EQ(c.rows[nRows].xLast, xLast) << c.name << " row " << nRows;
            // n counts the pixels that were hit, so it equals the span only if the row is
            // unbroken.
            EXPECT_EQ(xLast - xFirst + 1, n) << c.name << ": row " << y << " has a gap";
            nRows++;
        }
        // Catches rows that are missing at the bottom; extra ones were caught above.
        EXPECT_EQ(c.nRows, nRows) << c.name;
    }
    DeleteObject(hFace);
}

TEST_F(TaskButtonPaint, GroupCountFromTwoAndNeverOnWindows2000)
{
    SetClassic(0);
    ButtonSetup s = Plain(120, 24, "Mail");
    s.nGroupCount = 1;
    CShot one = Shoot(s);
    EXPECT_EQ(0, one.Count(kCount)) << "no count for 1";
    // Where the caption lies with neither count nor arrow, as the measure for the next shot.
    RECT rcCaptionAlone = one.Box(kText);
    EXPECT_LT(rcCaptionAlone.right, 100) << "no arrow for 1";

    s.nGroupCount = 2;
    CShot two = Shoot(s);
    RECT rcCount = two.Box(kCount);
    ASSERT_FALSE(IsRectEmpty(&rcCount)) << "the count of 2 is drawn";
    std::vector<CShot::Run> runs = two.ColumnRuns(kCount);
    EXPECT_EQ(1u, runs.size()) << "one digit";
    // The count takes the place at which the caption began when it stood alone.
    EXPECT_LT(rcCount.right, rcCaptionAlone.left + 20);
    // The caption follows the count and its blank; the arrow sits at the right end.
    std::vector<CShot::Run> text = two.ColumnRuns(kText);
    ASSERT_GE(text.size(), 2u);
    // rcCount.right is already one past the digit, so a greater first column means at least one
    // blank column between them.
    EXPECT_GT(text.front().xFirst, rcCount.right);
    // The last run is the arrow. The button is 20 wider than in ArrowRowsAndWidths, so the columns
    // 94 to 97 found there become 114 to 117.
    EXPECT_EQ(114, text.back().xFirst);
    EXPECT_EQ(117, text.back().xLast) << "118 lies under the frame's shadow";

    s.bWin2000 = TRUE;
    s.nGroupCount = 3;
    CShot win2000 = Shoot(s);
    EXPECT_EQ(0, win2000.Count(kCount));
    EXPECT_LT(win2000.Box(kText).right, 100) << "no arrow on Windows 2000";
}

// The classic icon starts at (5, 4) whatever the height, while a styled one is centred vertically:
// with I = 16 and a height of 30 it starts at row 7. The offsets are added last, so Metallic with
// 2 and -1 goes from (9, 7) to (11, 6).
TEST_F(TaskButtonPaint, IconPosition)
{
    HICON hIcon = NewSolidIcon(kIcon);
    ASSERT_TRUE(hIcon != NULL);
    HBITMAP hFace = NewFace(RegionColor);
    const int I = GetSystemMetrics(SM_CXSMICON);
    struct Case
    {
        const char* name;
        bool bStyled, bVertical;
        int iColor, cy, dx, dy;
        int x, y;
    };
    const Case cases[] = {
        {"classic", false, false, 0, 24, 0, 0, 5, 4},
        {"classic keeps to the top", false, false, 0, 40, 0, 0, 5, 4},
        {"classic with offsets", false, false, 0, 30, -2, 3, 3, 7},
        {"default", true, false, 0, 30, 0, 0, 10, (30 - I) / 2},
        {"HomeStead", true, false, 1, 30, 0, 0, 10, (30 - I) / 2},
        {"Metallic", true, false, 2, 30, 2, -1, 11, (30 - I) / 2 - 1},
        {"default, vertical", true, true, 0, 25, 0, 0, 9, (25 - I) / 2},
    };
    for (const Case& c : cases) {
        SetHorizontal(!c.bVertical);
        if (c.bStyled)
            SetStyled(c.iColor, 0);
        else
            SetClassic(0);
        g_DataMgr.IconOffsetX = c.dx;
        g_DataMgr.IconOffsetY = c.dy;
        ButtonSetup s = Plain(100, c.cy, "");
        s.hIcon = hIcon;
        s.hBmpFace = hFace;
        RECT rc = Shoot(s).Box(kIcon);
        EXPECT_EQ(c.x, rc.left) << c.name;
        EXPECT_EQ(c.y, rc.top) << c.name;
        // The icon must be whole and unscaled as well as in the right place.
        EXPECT_EQ(I, rc.right - rc.left) << c.name;
        EXPECT_EQ(I, rc.bottom - rc.top) << c.name;
    }
    DestroyIcon(hIcon);
    DeleteObject(hFace);
}

// Positions are taken relative to the classic start, so the blank that the font leaves before the
// first letter cancels out. The classic text rectangle starts at 9, so a dx of 5 means 14, and -4
// means 5.
TEST_F(TaskButtonPaint, CaptionStartByLookAndOffsets)
{
    HBITMAP hFace = NewFace(RegionColor);
    HICON hIcon = NewSolidIcon(kIcon);
    const int I = GetSystemMetrics(SM_CXSMICON);
    SetClassic(0);
    ButtonSetup s = Plain(160, 26, "Il");
    s.hBmpFace = hFace;
    const POINT ptClassic = TextStart(s); // R.left 9
    ASSERT_LT(ptClassic.x, 160);

    g_DataMgr.TextOffsetX = 3;
    g_DataMgr.TextOffsetY = -2;
    POINT pt = TextStart(s);
    EXPECT_EQ(ptClassic.x + 3, pt.x);
    EXPECT_EQ(ptClassic.y - 2, pt.y);
    // Back to zero, so that the cases below measure the look alone.
    g_DataMgr.TextOffsetX = g_DataMgr.TextOffsetY = 0;

    struct Case
    {
        const char* name;
        bool bStyled, bVertical;
        int iColor;
        BOOL bWin2000;
        bool bIcon;
        int dx;
    };
    const Case cases[] = {
        {"default", true, false, 0, FALSE, false, 5},
        {"HomeStead", true, false, 1, FALSE, false, 5},
        {"Metallic", true, false, 2, FALSE, false, 4},
        {"default, vertical", true, true, 0, FALSE, false, 4},
        {"classic with an icon", false, false, 0, FALSE, true, I},
        {"Windows 2000 starts at 5", false, false, 0, TRUE, false, -4},
        {"Windows 2000 with an icon", false, false, 0, TRUE, true, I - 2},
    };
    for (const Case& c : cases) {
        SetHorizontal(!c.bVertical);
        if (c.bStyled)
            SetStyled(c.iColor, 0);
        else
            SetClassic(0);
        // A fresh copy for each case keeps its icon and bWin2000 from reaching the next one.
        ButtonSetup t = s;
        t.bWin2000 = c.bWin2000;
        t.hIcon = c.bIcon ? hIcon : NULL;
        EXPECT_EQ(ptClassic.x + c.dx, TextStart(t).x) << c.name;
    }
    DestroyIcon(hIcon);
    DeleteObject(hFace);
}

TEST_F(TaskButtonPaint, LongCaptionEndsInThreeDots)
{
    SetClassic(0);
    const int W = 120;
    CShot shot = Shoot(Plain(W, 24, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    std::vector<CShot::Run> runs = shot.ColumnRuns(kText);
    // At least one run of letters and the three dots.
    ASSERT_GE(runs.size(), 4u);
    // The text rectangle ends 4 pixels before the button's right edge, here at 116.
    EXPECT_LT(runs.back().xLast, W - 4) << "nothing beyond the text rectangle";
    const CShot::Run& letter = runs[runs.size() - 4];
    // The last three runs must be at most three rows high and end on the same row as the letter
    // before them.
    for (size_t i = runs.size() - 3; i < runs.size(); i++) {
        EXPECT_LE(runs[i].yBottom - runs[i].yTop, 2) << "a dot, not a letter";
        EXPECT_EQ(letter.yBottom, runs[i].yBottom) << "on the baseline";
    }
    EXPECT_GT(letter.yBottom - letter.yTop, 4) << "a letter before the dots";

    // A caption that fits has no dots.
    runs = Shoot(Plain(W, 24, "WW")).ColumnRuns(kText);
    ASSERT_FALSE(runs.empty());
    // The last run is more than five rows high, so it is a letter.
    EXPECT_GT(runs.back().yBottom - runs.back().yTop, 4);
}

// With prefix handling in force, each pair of ampersands would be drawn as one and the text would
// be half as wide. The limit of three quarters lies between half and full width and leaves room
// for blank pixels at the ends.
TEST_F(TaskButtonPaint, AmpersandIsShownAsItStands)
{
    SetClassic(0);
    CTaskButton* lpButton = Paint(Plain(200, 24, "&&&&&&&&"));
    ASSERT_TRUE(lpButton != NULL);
    HDC hDC = GetDC(lpButton->m_hWndButton);
    // Measured with the button's own font, or the widths could not be compared.
    HGDIOBJ hOld = SelectObject(hDC, lpButton->m_hFont);
    SIZE sz;
    GetTextExtentPoint32A(hDC, "&&&&&&&&", 8, &sz);
    SelectObject(hDC, hOld);
    ReleaseDC(lpButton->m_hWndButton, hDC);
    RECT rc = CShot(lpButton->m_hWndButton).Box(kText);
    Drop(lpButton);
    EXPECT_GT(rc.right - rc.left, sz.cx * 3 / 4) << "eight ampersands, not four";
}

TEST_F(TaskButtonPaint, NoCaptionWhenItsRectangleIsEmpty)
{
    // The classic text rectangle runs from 9 to W - 4: a width of 16 leaves three columns and a
    // width of 13 leaves none.
    SetClassic(0);
    EXPECT_GT(Shoot(Plain(16, 24, "Wide")).Count(kText), 0) << "R from 9 to 12";
    EXPECT_EQ(0, Shoot(Plain(13, 24, "Wide")).Count(kText)) << "R from 9 to 9";
    SetStyled(0, 0);
    HBITMAP hFace = NewFace(RegionColor);
    ButtonSetup s = Plain(40, 24, "Wide");
    s.hBmpFace = hFace;
    EXPECT_GT(Shoot(s).Count(kText), 0);
    g_DataMgr.TextOffsetX = 12; // 14 + 12 = W - 14
    EXPECT_EQ(0, Shoot(s).Count(kText));
    // Here the left side, 14 + 25 = 39, lies beyond the right one at 26. A rectangle turned inside
    // out must draw nothing either.
    g_DataMgr.TextOffsetX = 25;
    EXPECT_EQ(0, Shoot(s).Count(kText));
    DeleteObject(hFace);
}

// Calls PaintTaskButton directly on a device context whose state was changed beforehand, and
// checks that each setting comes back. The full button makes the paint go through all its parts.
TEST_F(TaskButtonPaint, DeviceContextIsLeftAsFound)
{
    HBITMAP hFace = NewFace(RegionColor);
    HICON hIcon = NewSolidIcon(kIcon);
    for (int iStyled = 0; iStyled < 2; iStyled++) {
        CTaskButton* lpButton = PaintFull(iStyled, 0, 2, hFace, hIcon, 4);
        ASSERT_TRUE(lpButton != NULL);
        HDC hDC = GetDC(lpButton->m_hWndButton);
        // Values that a paint is unlikely to choose for itself, so one that was left changed
        // cannot pass for the one set here.
        HPEN hPen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
        HFONT hFont = CreateFontA(-20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
        HGDIOBJ hOldPen = SelectObject(hDC, hPen);
        HGDIOBJ hOldFont = SelectObject(hDC, hFont);
        SetBkMode(hDC, OPAQUE);
        SetTextColor(hDC, RGB(4, 5, 6));
        SetStretchBltMode(hDC, COLORONCOLOR);
        // Drawing lines moves the current position, so it has to be put back like the selected
        // objects.
        MoveToEx(hDC, 33, 7, NULL);
        HGDIOBJ hBitmap = GetCurrentObject(hDC, OBJ_BITMAP);

        PaintTaskButton(hDC, lpButton->m_hWndButton, *lpButton);

        EXPECT_EQ(hPen, GetCurrentObject(hDC, OBJ_PEN));
        EXPECT_EQ(hFont, GetCurrentObject(hDC, OBJ_FONT));
        EXPECT_EQ(hBitmap, GetCurrentObject(hDC, OBJ_BITMAP));
        EXPECT_EQ(OPAQUE, GetBkMode(hDC));
        EXPECT_EQ(RGB(4, 5, 6), GetTextColor(hDC));
        EXPECT_EQ(COLORONCOLOR, GetStretchBltMode(hDC));
        POINT pt;
        GetCurrentPositionEx(hDC, &pt);
        EXPECT_EQ(33, pt.x);
        EXPECT_EQ(7, pt.y);
        EXPECT_EQ(0, PaintObjectsAlive());
        // The pen and font are taken out of the device context first, since a selected object
        // should not be deleted.
        SelectObject(hDC, hOldPen);
        SelectObject(hDC, hOldFont);
        DeleteObject(hPen);
        DeleteObject(hFont);
        ReleaseDC(lpButton->m_hWndButton, hDC);
        Drop(lpButton);
    }
    DestroyIcon(hIcon);
    DeleteObject(hFace);
}

TEST_F(TaskButtonPaint, AThousandPaintsLeaveNoGdiObjectBehind)
{
    HBITMAP hFace = NewFace(RegionColor);
    HICON hIcon = NewSolidIcon(kIcon);
    for (int iStyled = 0; iStyled < 2; iStyled++) {
        CTaskButton* lpButton = PaintFull(iStyled, 1, 1, hFace, hIcon, 3);
        ASSERT_TRUE(lpButton != NULL);
        // The handles are kept to check after the paints that the button's own fonts are still
        // alive.
        HGDIOBJ hFont = lpButton->m_hFont, hBold = lpButton->m_hFontBold;
        int nLeft = 0;
        for (int i = 0; i < 500; i++) {
            // Marks the whole client area, so that UpdateWindow has something to paint in each
            // round.
            InvalidateRect(lpButton->m_hWndButton, NULL, TRUE);
            UpdateWindow(lpButton->m_hWndButton);
            // Adds one for each paint that leaves an object behind, so a leak that is later made
            // good is noticed too.
            nLeft += PaintObjectsAlive() != 0;
        }
        EXPECT_EQ(0, nLeft) << "styled " << iStyled;
        // The borrowed and the button's own objects are still there.
        EXPECT_EQ(OBJ_FONT, static_cast<int>(GetObjectType(hFont)));
        // GetObjectType gives 0 for a handle that no longer names an object.
        EXPECT_EQ(OBJ_FONT, static_cast<int>(GetObjectType(hBold)));
        EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(hFace)));
        EXPECT_GT(CShot(lpButton->m_hWndButton).Count(kCount), 0) << "it did paint";
        Drop(lpButton);
    }
    DestroyIcon(hIcon);
    DeleteObject(hFace);
}

// Compares painting through a shared CButtonLook with painting where m_lpLook is NULL. The two
// must agree while the system's look stays the same and differ once it has changed.
TEST_F(TaskButtonPaint, AnOverlaysLookPaintsAsAFreshOneAndStaysForItsWholeLife)
{
    HBITMAP hFace = NewFace(RegionColor);
    // A single colour, unlike the first face, so a mix-up of the two buttons' faces would be
    // visible.
    HBITMAP hOtherFace = NewFace([](int, int) { return RGB(10, 20, 30); });
    HICON hIcon = NewSolidIcon(kIcon);
    for (int iStyled = 0; iStyled < 2; iStyled++) {
        CTaskButton* lpButton = PaintFull(iStyled, 2, 1, hFace, hIcon, 3);
        ASSERT_TRUE(lpButton != NULL);
        // A second button of another font, as a record can have.
        ButtonSetup s = Plain(120, 30, "Other font");
        s.hBmpFace = hOtherFace;
        s.nGroupCount = 2;
        CTaskButton* lpOther = Paint(s);
        ASSERT_TRUE(lpOther != NULL);
        MoveWindow(lpOther->m_hWndButton, 10, 50, 120, 30, FALSE); // clear of the first
        CTaskButton* const apButtons[] = {lpButton, lpOther};
        lpOther->m_lfFont.lfHeight = -17;
        lpOther->m_lfFont.lfWeight = 400;
        SendMessageA(lpOther->m_hWndButton, WM_CREATE, 0, 0); // its fonts from the changed record

        // Forces a complete repaint and reads it back; without the invalidation UpdateWindow would
        // do nothing and the old pixels would be compared.
        const auto shoot = [](CTaskButton* lpB) {
            InvalidateRect(lpB->m_hWndButton, NULL, TRUE);
            UpdateWindow(lpB->m_hWndButton);
            return CShot(lpB->m_hWndButton);
        };
        // Shared by both buttons, so it has to live as long as either points to it. Both pointers
        // are reset to NULL before the buttons are dropped.
        CButtonLook look;
        std::vector<CShot> fresh;
        // More text colours than the look keeps pens for: the set starts afresh, nothing mixes up.
        for (int k = 0; k < 12; k++) {
            for (CTaskButton* lpB : apButtons) {
                // Twelve different colours, from RGB(0, 255, 128) to RGB(220, 35, 128), each used
                // by both buttons in turn.
                lpB->m_crText = RGB(20 * k, 255 - 20 * k, 128);
                // First a paint without the shared look as the reference, then the same button
                // through the look.
                lpB->m_lpLook = NULL;
                const CShot a = shoot(lpB);
                lpB->m_lpLook = &look;
                EXPECT_TRUE(a == shoot(lpB)) << "styled " << iStyled << ", colour " << k;
                // Only the last colour's pictures are kept, since the buttons still have that
                // colour when they are painted again below.
                if (k == 11)
                    fresh.push_back(a);
            }
        }
        // The look holds its objects between paints, so some must be alive here. The upper limit
        // shows that twelve colours did not pile up twelve sets of pens.
        EXPECT_GT(PaintObjectsAlive(), 0);
        EXPECT_LE(PaintObjectsAlive(), 1 + BUTTONLOOK_PEN_COUNT);

        // The system's look changes while the overlay is up: its buttons keep the look they began with.
        if (iStyled)
            SetClassic(0);
        else
            SetStyled(0, 0);
        for (size_t i = 0; i < fresh.size(); i++) {
            const CShot kept = shoot(apButtons[i]);
            int nDiff = 0, xDiff = -1, yDiff = -1;
            // The width is checked in the loop condition so that At is not asked for columns the
            // other shot does not have.
            for (int y = 0; y < kept.Height() && kept.Width() == fresh[i].Width(); y++)
                for (int x = 0; x < kept.Width(); x++)
                    if (kept.At(x, y) != fresh[i].At(x, y)) {
                        nDiff++;
                        xDiff = x;
                        yDiff = y;
                    }
            EXPECT_EQ(0, nDiff) << "styled " << iStyled << ", button " << i << ", last at " << xDiff << "," << yDiff;
            // Without the shared look the button reads the changed system look, so its picture
            // must now differ.
            apButtons[i]->m_lpLook = NULL;
            EXPECT_FALSE(fresh[i] == shoot(apButtons[i])) << "styled " << iStyled << ": a paint of its own asks afresh";
        }
        Drop(lpOther);
        Drop(lpButton);
    }
    // The looks are gone: TearDown finds no object of theirs.
    DestroyIcon(hIcon);
    DeleteObject(hOtherFace);
    DeleteObject(hFace);
}
