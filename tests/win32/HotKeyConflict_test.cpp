// The message that the keys moving buttons are held by another program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/StartupChecks.h"
#include "settings/DataMgr.h"
#include "tests/win32/OptionDialogDriver.h"

using dlgtest::CBoxCloser;

TEST(HotKeyConflict, ABoxTitledKestrelInTheUsersLanguage)
{
    struct Case
    {
        int nLanguage;
        const wchar_t* lpszText;
    };
    const Case cases[] = {
        {0, L"Ctrl+Win+←/→ は他のプログラムが使っています。ボタンを移動するキーはオフのままにします。"},
        {1,
         L"Ctrl+Win+Left or Ctrl+Win+Right is already used by another program. The keys that move buttons stay off."},
        {7,
         L"Ctrl+Win+Left or Ctrl+Win+Right is already used by another program. The keys that move buttons stay off."},
    };
    int nOld = g_DataMgr.Language;
    for (const Case& c : cases) {
        g_DataMgr.Language = c.nLanguage;
        CBoxCloser closer;
        ShowHotKeyConflict(NULL);
        EXPECT_TRUE(closer.Found()) << "language " << c.nLanguage;
        EXPECT_EQ(std::wstring(c.lpszText), closer.Text()) << "language " << c.nLanguage;
    }
    g_DataMgr.Language = nOld;
}
