// The order commands' table against the other lists of commands: the user's keys of
// settings/KeyList.h and the command line's switches. A command added to one of them and not to
// the table would be silently dropped.
#include "order/OrderCommandTable.h"

#include <gtest/gtest.h>

#include <ctype.h>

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
    EXPECT_FALSE(OrderCommandRowOf(ORDERCMD_PLACE)->bPlans);
    EXPECT_TRUE(OrderCommandRowOf(ORDERCMD_BY_TITLE)->bPlans);
    EXPECT_TRUE(OrderCommandRowOf(ORDERCMD_NONE) == NULL);
    EXPECT_TRUE(OrderCommandRowOf(ORDERCMD_END) == NULL);
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfMenuId(0));
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfMenuId(IDM_EXIT));
    EXPECT_EQ(ORDERCMD_NONE, OrderCommandOfKey(ORDERCMD_NO_KEY));
}

TEST(OrderCommandTable, EveryUserKeyRunsOneCommand)
{
    for (int k = 0; k < KEYCMD_COUNT; k++) {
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

// Each switch but /exit posts an order command's menu id: a switch whose id no
// row holds would be taken and then do nothing. (A command of the menu needs no switch.)
TEST(OrderCommandTable, EverySwitchRunsAnOrderCommandOrExit)
{
    for (int s = CMDLINE_NONE + 1; s < CMDLINE_COUNT; s++) {
        const int nId = static_cast<int>(CommandLineMenuId(s));
        SCOPED_TRACE(CommandLineName(s));
        EXPECT_TRUE(nId == IDM_EXIT || OrderCommandOfMenuId(nId) != ORDERCMD_NONE) << nId;
    }
    EXPECT_EQ(0u, CommandLineMenuId(CMDLINE_NONE));
}

// The Order page shows each key's label with its accelerator: one each, none twice in a language
// and none of the page's other controls' (resources/Dialogs.rc, the same letters in both: Keep,
// Beside, Up, Down, Remove, Forget, keep fIrst, kEep last).
TEST(OrderCommandTable, EveryKeyLabelHasAnAcceleratorOfItsOwn)
{
#define KEY_LABEL(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) CMD_PICK(KEY_LABEL_, key)
#define KEY_LABEL_CMD_KEY(nKey, nSlot, Name, nDefault, lpszJapanese, lpszEnglish) {lpszJapanese, lpszEnglish},
#define KEY_LABEL_CMD_NO_KEY
    const char* const labels[][2] = {KESTREL_COMMANDS(KEY_LABEL)};
#undef KEY_LABEL
#undef KEY_LABEL_CMD_KEY
#undef KEY_LABEL_CMD_NO_KEY
    ASSERT_EQ(static_cast<size_t>(KEYCMD_COUNT), sizeof(labels) / sizeof(labels[0]));
    for (int nLanguage = 0; nLanguage < 2; nLanguage++) {
        std::set<char> accelerators = {'k', 'b', 'u', 'd', 'r', 'f', 'i', 'e'};
        for (int k = 0; k < KEYCMD_COUNT; k++) {
            const std::string label = labels[k][nLanguage];
            const size_t at = label.find('&');
            ASSERT_NE(std::string::npos, at) << label;
            EXPECT_EQ(std::string::npos, label.find('&', at + 1)) << label;
            const char c = static_cast<char>(tolower(static_cast<unsigned char>(label[at + 1])));
            EXPECT_TRUE(accelerators.insert(c).second) << label;
        }
    }
}
