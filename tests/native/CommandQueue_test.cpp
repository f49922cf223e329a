#include "order/CommandQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Drain(CCommandQueue& queue)
{
    std::vector<int> out;
    while (!queue.IsEmpty()) {
        out.push_back(queue.Front());
        queue.Pop();
    }
    return out;
}

} // namespace

TEST(CommandQueue, KeepsTheOrderGivenUpToItsBoundAcrossTheWrap)
{
    CCommandQueue queue;
    EXPECT_EQ(0, queue.Front());
    queue.Pop(); // nothing to take off: stays empty
    EXPECT_TRUE(queue.IsEmpty());

    // Half taken off first, so the full queue wraps round its storage.
    for (int n = 1; n <= COMMAND_QUEUE_MAX / 2; n++)
        ASSERT_TRUE(queue.Push(100 + n));
    for (int n = 0; n < COMMAND_QUEUE_MAX / 2 - 1; n++)
        queue.Pop();
    EXPECT_EQ(100 + COMMAND_QUEUE_MAX / 2, queue.Front());
    std::vector<int> want(1, 100 + COMMAND_QUEUE_MAX / 2);
    for (int n = 1; n < COMMAND_QUEUE_MAX; n++) {
        ASSERT_TRUE(queue.Push(n));
        want.push_back(n);
    }
    EXPECT_EQ(COMMAND_QUEUE_MAX, queue.Count());
    EXPECT_FALSE(queue.Push(99)) << "one beyond the bound";
    EXPECT_EQ(COMMAND_QUEUE_MAX, queue.Count());
    EXPECT_EQ(want, Drain(queue));

    // The same command twice is two commands, each run in its turn.
    ASSERT_TRUE(queue.Push(2));
    ASSERT_TRUE(queue.Push(2));
    ASSERT_TRUE(queue.Push(1));
    EXPECT_EQ(std::vector<int>({2, 2, 1}), Drain(queue));
    ASSERT_TRUE(queue.Push(3));
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
}
