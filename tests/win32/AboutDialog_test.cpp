// The About box driven from inside its own modal loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "dialogs/AboutDialog.h"
#include "misc/SystemInfo.h"
#include "resources/DialogIds.h"
#include "settings/DataMgr.h"
#include "tests/win32/OptionDialogDriver.h"

using dlgtest::CModalScript;
using dlgtest::WindowTextW;

namespace {

// What one language's box must show. The texts are wide because the tests read the controls
// through WindowTextW.
struct AboutCase
{
    int nLanguage;
    const wchar_t* lpszCaption;
    const wchar_t* lpszFree;
};

class AboutBox : public ::testing::TestWithParam<AboutCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dlgtest::KestrelResources() != NULL);
        m_nOldLanguage = g_DataMgr.Language;
        g_DataMgr.Language = GetParam().nLanguage;
    }
    void TearDown() override { g_DataMgr.Language = m_nOldLanguage; }

    // ShowAboutDialog returns only when the box is closed, so the script has to run from within
    // its modal loop. The driver is therefore built before the call, and the script itself must
    // end the box. The result returned is the one the dialog ended with.
    INT_PTR Run(std::function<void()> script)
    {
        dlgtest::CInstanceScope instance;
        CModalScript driver(script);
        INT_PTR nResult = ShowAboutDialog();
        EXPECT_TRUE(driver.Ran()) << "the box did not open";
        EXPECT_TRUE(g_hDlgAbout == NULL);
        return nResult;
    }
    static std::wstring Text(int nId) { return WindowTextW(GetDlgItem(g_hDlgAbout, nId)); }
    // Pixels of the link's face that are mostly blue, and mostly magenta.
    static void CountInk(HWND hWnd, int* lpnBlue, int* lpnMagenta)
    {
        // The mouse messages sent before may have left the link waiting for its repaint.
        // UpdateWindow paints it now, so that GetPixel does not read the earlier colour.
        UpdateWindow(hWnd);
        *lpnBlue = *lpnMagenta = 0;
        RECT rc;
        GetClientRect(hWnd, &rc);
        HDC hDC = GetDC(hWnd);
        for (int y = 0; y < rc.bottom; y++) {
            for (int x = 0; x < rc.right; x++) {
                COLORREF c = GetPixel(hDC, x, y);
                // Antialiased strokes are blended with the grey face: judge by the tint.
                if (c == CLR_INVALID)
                    continue;
                // Worked through: magenta (255,0,255) half blended with grey (192,192,192) is
                // about (223,96,223), where red and blue both lead green by 127. Blue (0,0,255)
                // has no lead of red over green and falls to the second test. Plain grey has no
                // differences and counts for neither.
                int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                if (r - g > 30 && b - g > 30)
                    ++*lpnMagenta;
                else if (b - r > 30 && b - g > 30)
                    ++*lpnBlue;
            }
        }
        ReleaseDC(hWnd, hDC);
    }
    // Widens byte by byte without a code page, so it fits ASCII text only.
    static std::wstring Wide(const char* s) { return std::wstring(s, s + strlen(s)); }

    int m_nOldLanguage = 0;
};

TEST_P(AboutBox, ShowsProductVersionNoticeAndLinks)
{
    const AboutCase& c = GetParam();
    INT_PTR nResult = Run([&] {
        ASSERT_TRUE(g_hDlgAbout != NULL);
        EXPECT_EQ(c.lpszCaption, WindowTextW(g_hDlgAbout));
        EXPECT_EQ(L"Kestrel", Text(IDC_ABOUT_TITLE));
        EXPECT_EQ(L"Version 1.2", Text(IDC_ABOUT_VERSION));
        EXPECT_EQ(Wide(AboutMakerNotice()), Text(IDC_ABOUT_NOTICE));
        EXPECT_EQ(c.lpszFree, Text(IDC_ABOUT_FREE));
        EXPECT_EQ(L"kestrel@example.org", Text(IDC_ABOUT_MAIL));
        EXPECT_EQ(L"https://kestrel.example.org/", Text(IDC_ABOUT_URL));
        char szSystem[512];
        ASSERT_TRUE(GetOSDescription(szSystem));
        EXPECT_EQ(Wide(szSystem), Text(IDC_ABOUT_SYSTEM)) << "the system as the trace names it";
        // The window procedure shows that the control was subclassed. The W call matches the wide
        // window; the other form can return a handle in place of the address.
        EXPECT_EQ((LONG_PTR)LinkStaticProc, GetWindowLongPtrW(GetDlgItem(g_hDlgAbout, IDC_ABOUT_MAIL), GWLP_WNDPROC));
        EXPECT_EQ((LONG_PTR)TitleStaticProc, GetWindowLongPtrW(GetDlgItem(g_hDlgAbout, IDC_ABOUT_TITLE), GWLP_WNDPROC));

        HWND hDlg = g_hDlgAbout;
        // Called from within the open box. Had it opened a second one, the call would sit in a
        // modal loop of its own and not come back to the script.
        EXPECT_EQ(0, (int)ShowAboutDialog()) << "a second request only brings it forward";
        EXPECT_EQ(hDlg, g_hDlgAbout);
        SendMessageW(hDlg, WM_COMMAND, IDCANCEL, 0); // Esc ends it like OK
    });
    EXPECT_EQ(IDC_ABOUT_OK, nResult);
}

TEST_P(AboutBox, ALinkClickClosesTheBoxAndItOpensAgainAtOnce)
{
    // Taken inside the script, because after Run the handle is NULL in any case. It shows that the
    // click itself clears the handle, before the modal loop has ended.
    bool bClearedAtClick = false;
    INT_PTR nResult = Run([&] {
        ASSERT_TRUE(g_hDlgAbout != NULL);
        HWND hUrl = GetDlgItem(g_hDlgAbout, IDC_ABOUT_URL);
        HWND hMail = GetDlgItem(g_hDlgAbout, IDC_ABOUT_MAIL);
        int nBlue = 0, nMagenta = 0;
        // The link under the pointer turns magenta, the other one blue; the background clears both.
        SendMessageW(hMail, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        // The pointer goes from the mail link straight to the address link, so the first one has
        // to fall back to blue without a message of its own.
        SendMessageW(hUrl, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        CountInk(hUrl, &nBlue, &nMagenta);
        EXPECT_GT(nMagenta, 0);
        EXPECT_EQ(0, nBlue);
        CountInk(hMail, &nBlue, &nMagenta);
        EXPECT_GT(nBlue, 0);
        EXPECT_EQ(0, nMagenta);
        SendMessageW(g_hDlgAbout, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        CountInk(hUrl, &nBlue, &nMagenta);
        EXPECT_GT(nBlue, 0);
        EXPECT_EQ(0, nMagenta);
        EXPECT_TRUE(g_hDlgAbout != NULL);
        // The click opens the address and closes the box.
        SendMessageW(hUrl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        bClearedAtClick = g_hDlgAbout == NULL;
    });
    EXPECT_EQ(IDC_ABOUT_OK, nResult);
    EXPECT_TRUE(bClearedAtClick);
    // Opening again right after works.
    nResult = Run([&] {
        EXPECT_TRUE(g_hDlgAbout != NULL);
        SendMessageW(g_hDlgAbout, WM_COMMAND, IDC_ABOUT_OK, 0);
    });
    EXPECT_EQ(IDC_ABOUT_OK, nResult);
}

// Each test runs once per language. The caption and the free software line differ between the two
// cases, while the title, version and addresses are the same in both.
INSTANTIATE_TEST_SUITE_P(BothLanguages, AboutBox,
                         ::testing::Values(AboutCase{0, L"ﾊﾞｰｼﾞｮﾝ情報", L"Kestrelは フリーソフトウェアです"},
                                           AboutCase{1, L"About", L"Kestrel is free software"}));

} // namespace
