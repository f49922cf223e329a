/*
 * Checks the one-line Windows description that DescribeOS writes into a char buffer from an
 * SOSVersion. One test walks a table of version records and the exact text each must give; the
 * other passes a buffer shorter than the text. Both fill SOSVersion by position, so reordering its
 * members changes what these rows mean.
 */
#include "misc/OSDescription.h"

#include <gtest/gtest.h>

TEST(OSDescription, ProductEditionServicePackBuild)
{
    // The product type weighs as much as the version: 6.0 is Vista for W but Server 2008 for S and
    // DC, and the DC rows expect no edition name.
    const int W = OS_PRODUCT_WORKSTATION, DC = OS_PRODUCT_DOMAIN_CONTROLLER, S = OS_PRODUCT_SERVER;
    struct Case
    {
        SOSVersion v;
        // An empty or NULL service pack still leaves its separating space, so those rows expect
        // two blanks before "(Build".
        const char* expected;
    };
    // Rows with several bits set pin the precedence: on a 5.2 server 0x400 alone gives Web
    // Edition, but 0x410 gives Standard Edition. The low word of 0x0A280A28 is 0x0A28, which is
    // 2600.
    const Case cases[] = {
        {{5, 1, 2600, W, 0x100, "Service Pack 2", false},
         "Microsoft Windows XP Professional Service Pack 2 (Build 2600)"},
        {{5, 1, 2600, W, 0x300, "Service Pack 3", false}, "Microsoft Windows XP Personal Service Pack 3 (Build 2600)"},
        {{5, 0, 2195, DC, 0x2, "Service Pack 4", false}, "Microsoft Windows 2000 Service Pack 4 (Build 2195)"},
        {{5, 0, 2195, W, 0, "", false}, "Microsoft Windows 2000 Professional  (Build 2195)"},
        {{5, 0, 2195, S, 0x82, "", false}, "Microsoft Windows 2000 DataCenter Server  (Build 2195)"},
        {{5, 0, 2195, S, 0x2, "", false}, "Microsoft Windows 2000 Advanced Server  (Build 2195)"},
        {{5, 0, 2195, S, 0x10, "", false}, "Microsoft Windows 2000 Server  (Build 2195)"},
        {{5, 2, 3790, S, 0x82, "Service Pack 1"},
         "Microsoft Windows Server 2003 Datacenter Edition Service Pack 1 (Build 3790)"},
        {{5, 2, 3790, S, 0x12, "", false}, "Microsoft Windows Server 2003 Enterprise Edition  (Build 3790)"},
        {{5, 2, 3790, S, 0x400, "", false}, "Microsoft Windows Server 2003 Web Edition  (Build 3790)"},
        {{5, 2, 3790, S, 0x410, "", false}, "Microsoft Windows Server 2003 Standard Edition  (Build 3790)"},
        {{5, 2, 3790, S, 0x110, "", false}, "Microsoft Windows Server 2003 Standard Edition  (Build 3790)"},
        {{5, 2, 3790, DC, 0x400, "", false}, "Microsoft Windows Server 2003  (Build 3790)"},
        // 6.0 by product type, as 5.2.
        {{6, 0, 6002, W, 0x100, "Service Pack 2", false},
         "Microsoft Windows Vista Professional Service Pack 2 (Build 6002)"},
        {{6, 0, 6001, W, 0x300, "Service Pack 1", false},
         "Microsoft Windows Vista Personal Service Pack 1 (Build 6001)"},
        {{6, 0, 6002, S, 0x12, NULL, false}, "Microsoft Windows Server 2008 Enterprise Edition  (Build 6002)"},
        {{6, 0, 6002, S, 0x110, "Service Pack 2", false},
         "Microsoft Windows Server 2008 Standard Edition Service Pack 2 (Build 6002)"},
        {{6, 0, 6002, DC, 0x2, "", false}, "Microsoft Windows Server 2008  (Build 6002)"},
        // 5.2 by product type; a 64-bit edition says so.
        {{5, 2, 3790, W, 0x100, "Service Pack 2", true},
         "Microsoft Windows XP Professional x64 Edition Service Pack 2 (Build 3790) 64-bit"},
        {{5, 2, 3790, S, 0x110, "Service Pack 1", true},
         "Microsoft Windows Server 2003 Standard Edition Service Pack 1 (Build 3790) 64-bit"},
        {{6, 0, 6002, W, 0x100, "Service Pack 2", true},
         "Microsoft Windows Vista Professional Service Pack 2 (Build 6002) 64-bit"},
        // Only the low word of the build number is shown.
        {{5, 1, 0x0A280A28, W, 0, "", false}, "Microsoft Windows XP Professional  (Build 2600)"},
    };
    for (const Case& c : cases) {
        // Left uninitialised, so the terminator has to come from DescribeOS.
        char out[512];
        DescribeOS(c.v, out, sizeof(out));
        EXPECT_STREQ(c.expected, out);
    }
}

TEST(OSDescription, OutputIsBounded)
{
    SOSVersion v = {5, 1, 2600, OS_PRODUCT_WORKSTATION, 0, "Service Pack 2", false};
    // Twelve bytes hold eleven characters and the terminator, which cuts the text just after the W
    // of "Windows".
    char out[12];
    DescribeOS(v, out, sizeof(out));
    EXPECT_STREQ("Microsoft W", out);
}
