#include "hook/GestureMachine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const bool CTRL = true, NOCTRL = false, OVERLAY = true, NOOVERLAY = false, SWALLOW = true, PASS = false;

struct Step
{
    GestureInput input;
    bool bCtrl;
    PointerPlace place;
    bool bOverlayUp;
    bool bSwallow;    // expected
    GesturePost post; // expected
};

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

const char* InputName(GestureInput input)
{
    switch (input) {
    case GESTURE_LEFT_DOWN: return "left down";
    case GESTURE_LEFT_UP: return "left up";
    case GESTURE_MIDDLE_DOWN: return "middle down";
    case GESTURE_MIDDLE_UP: return "middle up";
    case GESTURE_KEY_ESC: return "Esc";
    }
    return "?";
}

} // namespace

TEST(GestureMachine, SequencesGiveTheirAnswers)
{
    const Sequence sequences[] = {
        {"Ctrl + left over the task switch drags; its release passes and hides",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_DRAG},
          {GESTURE_LEFT_UP, CTRL, PLACE_ELSEWHERE, OVERLAY, PASS, GPOST_HIDE}}},
        {"Ctrl let go between press and release still hides",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_DRAG},
          {GESTURE_LEFT_UP, NOCTRL, PLACE_TASKSWITCH, OVERLAY, PASS, GPOST_HIDE}}},
        {"one drag, one hide: the next plain click is left alone",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_DRAG},
          {GESTURE_LEFT_UP, CTRL, PLACE_TASKSWITCH, OVERLAY, PASS, GPOST_HIDE},
          {GESTURE_LEFT_DOWN, NOCTRL, PLACE_TASKSWITCH, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_UP, NOCTRL, PLACE_TASKSWITCH, NOOVERLAY, PASS, GPOST_NONE}}},
        {"left without Ctrl over the task switch passes",
         {{GESTURE_LEFT_DOWN, NOCTRL, PLACE_TASKSWITCH, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_UP, CTRL, PLACE_TASKSWITCH, NOOVERLAY, PASS, GPOST_NONE}}},
        {"Ctrl + left elsewhere on the taskbar passes",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKBAR, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_UP, CTRL, PLACE_TASKSWITCH, NOOVERLAY, PASS, GPOST_NONE}}},
        {"Ctrl + left off the taskbar passes, with or without the overlay",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_UP, CTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_DOWN, CTRL, PLACE_ELSEWHERE, OVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_UP, CTRL, PLACE_ELSEWHERE, OVERLAY, PASS, GPOST_NONE}}},
        {"a press that was let through does not pair with a later drag's release",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_DRAG},
          {GESTURE_LEFT_DOWN, NOCTRL, PLACE_TASKSWITCH, OVERLAY, PASS, GPOST_NONE},
          {GESTURE_LEFT_UP, NOCTRL, PLACE_TASKSWITCH, OVERLAY, PASS, GPOST_NONE}}},
        {"middle click over the taskbar shows; both halves are swallowed",
         {{GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR, NOOVERLAY, SWALLOW, GPOST_SHOW},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_TASKBAR, OVERLAY, SWALLOW, GPOST_NONE}}},
        {"middle click over the task switch shows too, Ctrl or not",
         {{GESTURE_MIDDLE_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_SHOW},
          {GESTURE_MIDDLE_UP, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_NONE}}},
        {"middle click with the overlay up hides, wherever it is",
         {{GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, OVERLAY, SWALLOW, GPOST_HIDE},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_ELSEWHERE, NOOVERLAY, SWALLOW, GPOST_NONE},
          {GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR, OVERLAY, SWALLOW, GPOST_HIDE},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_TASKBAR, NOOVERLAY, SWALLOW, GPOST_NONE}}},
        {"middle click off the taskbar passes",
         {{GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_NONE}}},
        {"a middle release after a press that passed passes, even over the taskbar",
         {{GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_TASKBAR, NOOVERLAY, PASS, GPOST_NONE}}},
        {"a swallowed middle press swallows its release, even off the taskbar",
         {{GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR, NOOVERLAY, SWALLOW, GPOST_SHOW},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_ELSEWHERE, OVERLAY, SWALLOW, GPOST_NONE},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_ELSEWHERE, OVERLAY, PASS, GPOST_NONE}}},
        {"Esc passes, and hides only with the overlay up",
         {{GESTURE_KEY_ESC, NOCTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_NONE},
          {GESTURE_KEY_ESC, NOCTRL, PLACE_ELSEWHERE, OVERLAY, PASS, GPOST_HIDE}}},
        {"buttons pair independently: a middle click inside a drag",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_DRAG},
          {GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, OVERLAY, SWALLOW, GPOST_HIDE},
          {GESTURE_MIDDLE_UP, NOCTRL, PLACE_ELSEWHERE, NOOVERLAY, SWALLOW, GPOST_NONE},
          {GESTURE_LEFT_UP, CTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_HIDE}}},
        {"Esc inside a drag does not end the pairing",
         {{GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH, NOOVERLAY, SWALLOW, GPOST_DRAG},
          {GESTURE_KEY_ESC, CTRL, PLACE_ELSEWHERE, OVERLAY, PASS, GPOST_HIDE},
          {GESTURE_LEFT_UP, CTRL, PLACE_ELSEWHERE, NOOVERLAY, PASS, GPOST_HIDE}}},
    };
    for (const Sequence& seq : sequences) {
        CGestureMachine machine;
        for (size_t i = 0; i < seq.steps.size(); i++) {
            const Step& s = seq.steps[i];
            GestureAnswer a = machine.OnInput(s.input, s.bCtrl, s.place, s.bOverlayUp);
            EXPECT_EQ(s.bSwallow, a.bSwallow) << seq.name << ", step " << i << " (" << InputName(s.input) << ")";
            EXPECT_EQ(s.post, a.post) << seq.name << ", step " << i << " (" << InputName(s.input) << ")";
        }
    }
}

// Only the drag's HIDE waits: its release must reach the drag before sort mode ends.
TEST(GestureMachine, OnlyTheDragsHideWaitsForTheRelease)
{
    CGestureMachine machine;
    EXPECT_FALSE(machine.OnInput(GESTURE_LEFT_DOWN, true, PLACE_TASKSWITCH, false).bPostAfterDelivery);
    EXPECT_TRUE(machine.OnInput(GESTURE_LEFT_UP, false, PLACE_ELSEWHERE, true).bPostAfterDelivery);
    EXPECT_FALSE(machine.OnInput(GESTURE_MIDDLE_DOWN, false, PLACE_ELSEWHERE, true).bPostAfterDelivery);
    EXPECT_FALSE(machine.OnInput(GESTURE_KEY_ESC, false, PLACE_ELSEWHERE, true).bPostAfterDelivery);
}

TEST(GestureMachine, ResetForgetsSwallowedPresses)
{
    CGestureMachine machine;
    machine.OnInput(GESTURE_LEFT_DOWN, true, PLACE_TASKSWITCH, false);
    machine.OnInput(GESTURE_MIDDLE_DOWN, false, PLACE_TASKBAR, false);
    machine.Reset();
    GestureAnswer left = machine.OnInput(GESTURE_LEFT_UP, true, PLACE_TASKSWITCH, false);
    GestureAnswer middle = machine.OnInput(GESTURE_MIDDLE_UP, false, PLACE_TASKBAR, false);
    EXPECT_FALSE(left.bSwallow);
    EXPECT_EQ(GPOST_NONE, left.post);
    EXPECT_FALSE(middle.bSwallow);
    EXPECT_EQ(GPOST_NONE, middle.post);
}

TEST(PointerPlaceOf, JudgesTheClassChain)
{
    struct Case { std::vector<const char*> chain; PointerPlace expected; };
    const Case cases[] = {
        {{"ToolbarWindow32", "MSTaskSwWClass", "ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKSWITCH},
        {{"SysTabControl32", "MSTaskSwWClass", "ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKSWITCH},
        {{"MSTaskSwWClass", "ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKSWITCH},
        {{"mstaskswwclass", "ReBarWindow32", "shell_traywnd"}, PLACE_TASKSWITCH},
        {{"ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"TrayNotifyWnd", "Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"Button", "Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"MSTaskSwWClass"}, PLACE_ELSEWHERE},                              // no taskbar above it
        {{"MSTaskSwWClass", "Shell_TrayWnd", "SomeFrame"}, PLACE_ELSEWHERE}, // not the top-level one
        {{"Shell_TrayWndX"}, PLACE_ELSEWHERE},
        {{"KSTRButtonWindowClass", "KSTRMainWindowClass"}, PLACE_ELSEWHERE},
        {{"Progman"}, PLACE_ELSEWHERE},
        {{}, PLACE_ELSEWHERE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PointerPlaceOf(c.chain.data(), (int)c.chain.size()))
            << (c.chain.empty() ? "(empty)" : c.chain[0]) << " ... " << c.chain.size() << " classes";
    }
    EXPECT_EQ(PLACE_ELSEWHERE, PointerPlaceOf(nullptr, 3));
}
