// kestrel_sortmode_tests.exe [--form=toolbar|tab] [gtest flags]: the taskbar manager against the
// test taskbar. --form states the form the emulated Windows version must give, so that a
// prefix whose version setting did not take fails instead of testing the same form twice.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include "SortModeFixture.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    OSVERSIONINFOA osvi;
    ZeroMemory(&osvi, sizeof(osvi));
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    GetVersionExA(&osvi);
    g_bTabForm = osvi.dwMajorVersion == 5 && osvi.dwMinorVersion == 0;
    for (int i = 1; i < argc; i++) {
        const BOOL bTab = strcmp(argv[i], "--form=tab") == 0;
        if (!bTab && strcmp(argv[i], "--form=toolbar") != 0) continue;
        if (bTab != g_bTabForm) {
            fprintf(stderr, "emulated Windows %lu.%lu does not give the %s form\n", osvi.dwMajorVersion,
                osvi.dwMinorVersion, bTab ? "tab" : "toolbar");
            return 1;
        }
    }
    CoInitialize(NULL);
    const int rc = RUN_ALL_TESTS();
    CoUninitialize();
    return rc;
}
