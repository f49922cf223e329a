// kestrel_sortmode_tests.exe [--form=toolbar|tab] [gtest flags]: the taskbar manager against the
// test taskbar. --form states the form the emulated Windows version must give, so that a
// prefix whose version setting did not take fails instead of testing the same form twice.
#include <gtest/gtest.h>
#include <windows.h>

#include "SortModeFixture.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!CheckEmulatedForm(argc, argv, &g_bTabForm))
        return 1;
    CoInitialize(NULL);
    const int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
