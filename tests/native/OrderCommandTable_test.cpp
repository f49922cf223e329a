// The order commands' table against the other lists of commands: the user's keys of
// settings/KeyList.h and the command line's switches. A command added to one of them and not to
// the table would be silently dropped.
#include "order/OrderCommandTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/CommandLine.h"

TEST(OrderCommandTable, EveryCommandHasOneRowInItsPlace)
{
    std::set<int> menuIds;
    std::set<std::string> traces;
    for (int c = ORDERCMD_NONE + 1; c < ORDERCMD_END; c++) {
        const OrderCommandRow* lpRow = OrderCommandRowOf(c);
        ASSERT_TRUE(lpRow != NULL) << c;
        EXPECT_EQ(c, lpRow->nCommand);
        ASSERT_TRUE(lpRow->lpszTrace != NULL) << c;
        EXPECT_EQ(0u, std::string(lpRow->lpszTrace).find("Command: ")) << lpRow->lpszTrace;
        EXPECT_TRUE(traces.insert(lpRow->lpszTrace).second) << lpRow->lpszTrace;
        if (lpRow->nMenuId != 0) {
            EXPECT_TRUE(menuIds.insert(lpRow->nMenuId).second) << lpRow->nMenuId;
            EXPECT_EQ(c, OrderCommandOfMenuId(lpRow->nMenuId));
        }
    }
    EXPECT_TRUE(OrderCommandRowOf(ORDERCMD_NONE) == NULL);
    EXPECT_TRUE(OrderCommandRowOf(ORDERCMD_END) == NULL);
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfMenuId(0));
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfMenuId(IDM_EXIT));
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfKey(ORDERCMD_NO_KEY));
}

// The SortMode key opens sort mode, which is no order command.
TEST(OrderCommandTable, EveryUserKeyRunsOneCommand)
{
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfKey(KEYCMD_SORT_MODE));
    for (int k = 0; k < KEYCMD_COUNT; k++) {
        if (k == KEYCMD_SORT_MODE)
            continue;
        const int c = OrderCommandOfKey(k);
        ASSERT_NE(ORDERCMD_NONE, c) << g_lpszKeyNames[k];
        EXPECT_EQ(k, OrderCommandRowOf(c)->nKey) << g_lpszKeyNames[k];
    }
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfKey(KEYCMD_COUNT));
    for (int c = ORDERCMD_NONE + 1; c < ORDERCMD_END; c++) {
        const int k = OrderCommandRowOf(c)->nKey;
        EXPECT_TRUE(k == ORDERCMD_NO_KEY || (k >= 0 && k < KEYCMD_COUNT)) << c;
    }
}

// Each switch but /exit and /sortmode posts an order command's menu id: a switch whose id no
// row holds would be taken and then do nothing. (A command of the menu needs no switch.)
TEST(OrderCommandTable, EverySwitchRunsAnOrderCommandOrExit)
{
    for (int s = CMDLINE_NONE + 1; s < CMDLINE_COUNT; s++) {
        const int nId = static_cast<int>(CommandLineMenuId(s));
        SCOPED_TRACE(CommandLineName(s));
        EXPECT_TRUE(nId == IDM_EXIT || nId == IDM_SORT_MODE || OrderCommandOfMenuId(nId) != ORDERCMD_NONE) << nId;
    }
    EXPECT_EQ(0u, CommandLineMenuId(CMDLINE_NONE));
}
