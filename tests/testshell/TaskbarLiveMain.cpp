// kestrel_taskbar_tests.exe [--form=toolbar|tab] [gtest flags]: the taskbar readers against the
// test taskbar. --form states the form the emulated Windows version must give, so that a
// prefix whose version setting did not take fails instead of testing the same form twice.
#include <gtest/gtest.h>
#include <windows.h>

#include "TaskbarLive.h"
#include "TestShellClient.h"

BOOL g_bExpectTabForm = FALSE;

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!CheckEmulatedForm(argc, argv, &g_bExpectTabForm))
        return 1;
    return RUN_ALL_TESTS();
}
