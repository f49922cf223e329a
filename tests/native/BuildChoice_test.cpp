#include "app/BuildChoice.h"

#include <gtest/gtest.h>

TEST(BuildChoice, The32BitBuildNeverStaysOnA64BitSystem)
{
    struct Case
    {
        bool self64, system64, sibling;
        BuildChoice expected;
    };
    const Case cases[] = {
        {false, false, false, BUILD_RUN},     // 32-bit Windows
        {false, false, true, BUILD_RUN},      // the zip on 32-bit Windows: the x64 folder stays unused
        {false, true, true, BUILD_HAND_OVER}, // the zip's 32-bit program on x64
        {false, true, false, BUILD_REFUSE},   // the 32-bit program alone on x64
        {true, true, false, BUILD_RUN},       // the 64-bit build, installed or in x64
        {true, true, true, BUILD_RUN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ChooseBuild(c.self64, c.system64, c.sibling)) << c.self64 << c.system64 << c.sibling;
}
