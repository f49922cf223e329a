// Not a test: shows each options page and the About box in both languages, one after the
// other, for tools/screenshots.sh. Run only with --gtest_also_run_disabled_tests and
// KESTREL_SHOT_DIR set to a Windows path: for each picture it writes "ready.txt" (name and
// screen rectangle) and waits, pumping messages, until the script answers with "ack.txt".
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "dialogs/AboutDialog.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/TabSheetMgr.h"
#include "resources/DialogIds.h"
#include "settings/DataMgr.h"
#include "tests/win32/OptionDialogDriver.h"

namespace {

// Produces the pictures by showing real dialogs with prepared settings and handing them one at a
// time to an outside script through files. The test loads g_DataMgr for a language, opens a dialog
// under a CModalScript, and from inside that modal loop calls Offer per picture, then sends the
// closing command so that the modal call returns. Offer publishes ready.txt and polls for ack.txt,
// which it deletes so that the next picture cannot be acknowledged by an old answer. At the end
// g_DataMgr goes back to default values.
bool Offer(const std::string& dir, const char* lpszName, HWND hWnd)
{
    RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT rc;
    GetWindowRect(hWnd, &rc);
    std::string tmp = dir + "\\ready.tmp", ready = dir + "\\ready.txt", ack = dir + "\\ack.txt";
    FILE* fp = fopen(tmp.c_str(), "w");
    if (fp == NULL)
        return false;
    fprintf(fp, "%s %ld %ld %ld %ld\n", lpszName, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    fclose(fp);
    // The rename makes the finished file appear in one step, so the script cannot read a
    // half-written line. MoveFileA does not replace an existing file, so the previous ready.txt
    // must be gone by now.
    MoveFileA(tmp.c_str(), ready.c_str());
    for (int i = 0; i < 1500; i++) {
        MSG msg;
        // The script runs inside a timer callback, so the dialog's own loop stands still and
        // painting depends on this pump. It also delivers the driver's watchdog timer, which posts
        // WM_CLOSE to this thread's dialogs once a script has run for over 20 seconds.
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (GetFileAttributesA(ack.c_str()) != INVALID_FILE_ATTRIBUTES) {
            DeleteFileA(ack.c_str());
            return true;
        }
        Sleep(20);
    }
    return false;
}

TEST(OptionDialogShots, DISABLED_ShowEveryPage)
{
    const char* lpszDir = getenv("KESTREL_SHOT_DIR");
    ASSERT_TRUE(lpszDir != NULL);
    std::string dir = lpszDir;
    ASSERT_TRUE(dlgtest::KestrelResources() != NULL);
    dlgtest::CInstanceScope instance;

    static const char* const kLang[] = {"ja", "en"};
    static const char* const kPage[] = {"general", "display", "other", "order"};
    for (int nLang = 0; nLang < 2; nLang++) {
        CDataMgr sample;
        g_DataMgr = sample;
        g_DataMgr.Language = nLang;
        g_DataMgr.SmoothDrag = 1;
        g_DataMgr.PlaySound_0 = 1;
        lstrcpyA(g_DataMgr.SoundFileName_0, "C:\\windows\\media\\start.wav");
        g_DataMgr.ChangeTextColor = 1;
        g_DataMgr.TextColor = RGB(0xC0, 0x20, 0x20);
        g_DataMgr.IconOffsetX = -3;
        g_DataMgr.TextOffsetY = 2;
        g_DataMgr.SetSuspensionCount(2);
        lstrcpyA(g_DataMgr.lpSuspension[0].szFileName, "C:\\Program Files\\Game\\game.exe");
        lstrcpyA(g_DataMgr.lpSuspension[1].szFileName, "C:\\Tools\\fullscreen.exe");
        g_DataMgr.OrderKeep = 1;
        g_DataMgr.SetOrderCount(3);
        lstrcpyA(g_DataMgr.lpOrder[0].szFileName, "C:\\Program Files\\Mail\\Mail.exe");
        lstrcpyA(g_DataMgr.lpOrder[1].szFileName, "C:\\Program Files\\Editor\\Editor.exe");
        lstrcpyA(g_DataMgr.lpOrder[2].szFileName, "C:\\Tools\\Paint.exe");

        dlgtest::CModalScript options([&] {
            HWND hTab = GetDlgItem(g_hDlgOption, IDC_OPT_TAB);
            for (int nPage = 0; nPage < 4; nPage++) {
                TabCtrl_SetCurSel(hTab, nPage);
                // TCM_SETCURSEL sends no TCN_SELCHANGE, so the notification that makes the dialog
                // switch pages is sent by hand.
                NMHDR hdr = {hTab, IDC_OPT_TAB, (UINT)TCN_SELCHANGE};
                SendMessageA(g_hDlgOption, WM_NOTIFY, IDC_OPT_TAB, (LPARAM)&hdr);
                std::string name = std::string("options-") + kPage[nPage] + "-" + kLang[nLang];
                EXPECT_TRUE(Offer(dir, name.c_str(), g_hDlgOption)) << name;
            }
            SendMessageA(g_hDlgOption, WM_COMMAND, IDC_OPT_CANCEL, 0);
        });
        ShowOptionDialog();

        // The first driver is still in scope, but this constructor takes over s_lpCurrent, so
        // ticks of either timer now act on the script for the About box.
        dlgtest::CModalScript about([&] {
            std::string name = std::string("about-") + kLang[nLang];
            EXPECT_TRUE(Offer(dir, name.c_str(), g_hDlgAbout)) << name;
            SendMessageA(g_hDlgAbout, WM_COMMAND, IDC_ABOUT_OK, 0);
        });
        ShowAboutDialog();
    }
    CDataMgr fresh;
    g_DataMgr = fresh;
}

} // namespace
