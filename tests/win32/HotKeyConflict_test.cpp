// The message that keys the user chose for the order commands are held by another program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/StartupChecks.h"
#include "settings/DataMgr.h"
#include "settings/KeyList.h"
#include "tests/win32/OptionDialogDriver.h"

using dlgtest::CBoxCloser;

TEST(HotKeyConflict, ABoxTitledKestrelNamingTheCommandsInTheUsersLanguage)
{
    struct Case
    {
        int nLanguage;
        // One bit per command, 1u << KEYCMD_...; a case with two bits set expects both command
        // names, one to a line.
        unsigned uTaken;
        const wchar_t* lpszText;
    };
    // Language 0 expects Japanese and 1 English; 7 stands for a number outside these two and
    // expects the English text as well.
    const Case cases[] = {
        {0, 1u << KEYCMD_MOVE_LEFT,
         L"次のコマンドに選んだキーは他のプログラムが使っています。\n\n    アクティブなボタンを左へ\n\n"
         L"このキーはオフのままにします。オプションの「並び順」ページで別のキーを選べます。"},
        {1, (1u << KEYCMD_BY_TITLE) | (1u << KEYCMD_UNDO),
         L"Another program already uses the key chosen for\n\n    Sort by title\n    Undo\n\n"
         L"That key stays off. You can choose another on the Order page of the options."},
        {7, 1u << KEYCMD_MOVE_RIGHT,
         L"Another program already uses the key chosen for\n\n    Move the active window's button right\n\n"
         L"That key stays off. You can choose another on the Order page of the options."},
    };
    int nOld = g_DataMgr.Language;
    for (const Case& c : cases) {
        g_DataMgr.Language = c.nLanguage;
        // A new closer for each case, made before the box is shown, so that Found and Text speak
        // of this case's box alone.
        CBoxCloser closer;
        ShowHotKeyConflict(NULL, c.uTaken);
        EXPECT_TRUE(closer.Found()) << "language " << c.nLanguage;
        EXPECT_EQ(std::wstring(c.lpszText), closer.Text()) << "language " << c.nLanguage;
    }
    // The checks in the loop are EXPECT, which carry on after a failure, so the language is put
    // back even then.
    g_DataMgr.Language = nOld;
}
