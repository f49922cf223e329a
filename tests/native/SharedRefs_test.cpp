#include "button/SharedRefs.h"

#include <gtest/gtest.h>

namespace {

// The keeper and every holder release; only the last of them destroys, whatever the order.
TEST(SharedRefs, OnlyTheLastReleaseDestroys)
{
    for (int nHolders = 0; nHolders <= 3; nHolders++) {
        SCOPED_TRACE(nHolders);
        CSharedRefs refs;
        ASSERT_TRUE(refs.Keep(0x100));
        for (int i = 0; i < nHolders; i++)
            ASSERT_TRUE(refs.AddRef(0x100));
        EXPECT_EQ(nHolders + 1, refs.Count(0x100));
        for (int i = 0; i < nHolders; i++)
            EXPECT_FALSE(refs.Release(0x100)) << "release " << i;
        EXPECT_TRUE(refs.Release(0x100));
        EXPECT_EQ(0, refs.Count(0x100));
    }
}

// A handle nobody shares has one owner: releasing it destroys it, and it takes no references.
TEST(SharedRefs, AnUnknownHandleIsOwnedAlone)
{
    CSharedRefs refs;
    ASSERT_TRUE(refs.Keep(0x100));
    EXPECT_FALSE(refs.AddRef(0x200));
    EXPECT_TRUE(refs.Release(0x200));
    EXPECT_FALSE(refs.AddRef(0));
    EXPECT_TRUE(refs.Release(0));
    EXPECT_EQ(1, refs.Count(0x100)) << "the other handle is untouched";
}

TEST(SharedRefs, KeepRefusesNullKnownAndFull)
{
    CSharedRefs refs;
    EXPECT_FALSE(refs.Keep(0));
    ASSERT_TRUE(refs.Keep(0x100));
    EXPECT_FALSE(refs.Keep(0x100)) << "a second keeper would be released once too often";
    EXPECT_EQ(1, refs.Count(0x100));
    for (uintptr_t h = 1; h < SHARED_REFS_SLOTS; h++)
        ASSERT_TRUE(refs.Keep(0x1000 + h));
    EXPECT_FALSE(refs.Keep(0x5000));
    EXPECT_TRUE(refs.Release(0x5000)) << "refused by a full table: owned alone";
    // A freed slot takes the next handle, and a destroyed handle's value starts afresh.
    EXPECT_TRUE(refs.Release(0x100));
    EXPECT_TRUE(refs.Keep(0x5000));
    EXPECT_TRUE(refs.Keep(0x100) == false) << "the table is full again";
    EXPECT_TRUE(refs.Release(0x5000));
    EXPECT_TRUE(refs.Keep(0x100));
    EXPECT_EQ(1, refs.Count(0x100));
}

} // namespace
