/*
 * Feeds sequences of mouse and keyboard events to CGestureMachine and checks each answer: whether
 * the event is swallowed, what is posted and which follow-up action is asked for. The machine
 * keeps state between events, such as a held left press, a running drag or a swallowed middle
 * press, so an answer depends on the steps before it. Small helpers build the events, and a table
 * pairs them with the expected answers. Separate tests cover the delayed post, the wish for moves,
 * Reset, and PointerPlaceOf, which turns a chain of window class names into the place a press
 * needs.
 */
#include "hook/GestureMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names for the plain bool arguments, so that a row of the tables can be read without looking up
// the parameter order.
const bool CTRL = true, NOCTRL = false, OVERLAY = true, NOOVERLAY = false, SWALLOW = true, PASS = false;

// The press point of every sequence; the drag rectangle is the default 4 x 4 around it:
// x 98..101 and y 198..201 lie inside.
const int PX = 100, PY = 200;

// One event and the three parts of the answer it must get. The fourth part, bPostAfterDelivery,
// has a test of its own below.
struct Step
{
    GestureEvent e;
    bool bSwallow;        // expected
    GesturePost post;     // expected
    GestureAction action; // expected
};

// Every press lands on the same point, so the moves in a sequence can be measured against one
// fixed rectangle.
GestureEvent Press(GestureInput input, bool bCtrl, PointerPlace place, bool bOverlay = NOOVERLAY)
{
    return GestureEvent{input, GMARK_NONE, bCtrl, place, bOverlay, PX, PY};
}
// Carries (0, 0), no Ctrl and a place off the taskbar. A held press that is released this way must
// still count as a click, although the point is far outside the drag rectangle: only a move can
// start a drag, and the place is judged at the press.
GestureEvent Release(GestureInput input)
{
    return GestureEvent{input, GMARK_NONE, false, PLACE_ELSEWHERE, false, 0, 0};
}
// Never carries Ctrl, so each drag in the tables also shows that Ctrl matters at the press alone.
GestureEvent Move(int x, int y)
{
    return GestureEvent{GESTURE_MOVE, GMARK_NONE, false, PLACE_ELSEWHERE, false, x, y};
}
GestureEvent Esc(bool bOverlay)
{
    return GestureEvent{GESTURE_KEY_ESC, GMARK_NONE, false, PLACE_ELSEWHERE, bOverlay, 0, 0};
}
// The point is 50 pixels from the press, beyond the drag rectangle. A marked move that was taken
// for the user's would therefore turn a held press into a drag.
GestureEvent Marked(GestureMark mark, GestureInput input)
{
    // What marked input carries otherwise must not matter: Ctrl over the task switch.
    return GestureEvent{input, mark, true, PLACE_TASKSWITCH, true, PX + 50, PY};
}

// Most steps ask for no action, so it can be left out of a row.
Step S(GestureEvent e, bool bSwallow, GesturePost post, GestureAction action = GACT_NONE)
{
    return Step{e, bSwallow, post, action};
}

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

const char* InputName(GestureInput input)
{
    switch (input) {
    case GESTURE_LEFT_DOWN:
        return "left down";
    case GESTURE_LEFT_UP:
        return "left up";
    case GESTURE_MIDDLE_DOWN:
        return "middle down";
    case GESTURE_MIDDLE_UP:
        return "middle up";
    case GESTURE_KEY_ESC:
        return "Esc";
    case GESTURE_MOVE:
        return "move";
    }
    // Reached only by a value that none of the cases names, so that a failure message has some
    // text in any event.
    return "?";
}

// The events that most sequences share. They hold no state, so the same object can be fed to the
// machine again and again.
const GestureEvent CTRL_PRESS = Press(GESTURE_LEFT_DOWN, CTRL, PLACE_TASKSWITCH);
const GestureEvent LEFT_UP = Release(GESTURE_LEFT_UP);
const GestureEvent MIDDLE_UP = Release(GESTURE_MIDDLE_UP);

} // namespace

TEST(GestureMachine, SequencesGiveTheirAnswers)
{
    // Read a row from left to right as one user's input. In the drag row the press is swallowed, a
    // move to x = 101 is still inside, and x = 102 posts DRAG and asks for a press on the overlay.
    // The move to 140 posts nothing more, the marked press passes through, and the release passes,
    // posts HIDE and cancels the press. Had the release come before the marked press, that press
    // would be swallowed, as a later row shows.
    const Sequence sequences[] = {
        {"Ctrl + click over the task switch is held back and given back to the shell",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(101, 201), PASS, GPOST_NONE), S(Move(98, 198), PASS, GPOST_NONE),
          S(LEFT_UP, SWALLOW, GPOST_NONE, GACT_GIVE_CLICK_BACK)}},
        {"the given-back click passes and starts nothing",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(LEFT_UP, SWALLOW, GPOST_NONE, GACT_GIVE_CLICK_BACK),
          S(Marked(GMARK_CLICK_BACK, GESTURE_LEFT_DOWN), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_LEFT_UP), PASS, GPOST_NONE), S(Move(150, 200), PASS, GPOST_NONE)}},
        {"beyond the drag rectangle it is a drag: DRAG once, the press made again, HIDE at the release",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(101, 200), PASS, GPOST_NONE),
          S(Move(102, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY), S(Move(140, 200), PASS, GPOST_NONE),
          S(Marked(GMARK_OVERLAY_PRESS, GESTURE_LEFT_DOWN), PASS, GPOST_NONE), S(Move(20, 200), PASS, GPOST_NONE),
          S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS)}},
        {"the rectangle's edges: left, up and down",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(97, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS), S(CTRL_PRESS, SWALLOW, GPOST_NONE),
          S(Move(100, 197), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY), S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS),
          S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(100, 202), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY)}},
        {"Ctrl let go before the drag starts or during it changes nothing",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS)}},
        {"the user's release before the press on the overlay: that press is refused when it comes",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS),
          S(Marked(GMARK_OVERLAY_PRESS, GESTURE_LEFT_DOWN), SWALLOW, GPOST_NONE)}},
        {"one drag, one hide: the next plain click is left alone",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS),
          S(Press(GESTURE_LEFT_DOWN, NOCTRL, PLACE_TASKSWITCH), PASS, GPOST_NONE), S(Move(150, 200), PASS, GPOST_NONE),
          S(LEFT_UP, PASS, GPOST_NONE)}},
        {"a press while a drag waits for its release: the lost release, the waiting press cancelled",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(Press(GESTURE_LEFT_DOWN, NOCTRL, PLACE_TASKSWITCH), PASS, GPOST_NONE, GACT_CANCEL_PRESS),
          S(LEFT_UP, PASS, GPOST_NONE)}},
        {"left without Ctrl over the task switch passes, and moves are not looked at",
         {S(Press(GESTURE_LEFT_DOWN, NOCTRL, PLACE_TASKSWITCH), PASS, GPOST_NONE), S(Move(300, 200), PASS, GPOST_NONE),
          S(LEFT_UP, PASS, GPOST_NONE)}},
        {"Ctrl + left elsewhere on the taskbar or off it passes, with or without the overlay",
         {S(Press(GESTURE_LEFT_DOWN, CTRL, PLACE_TASKBAR), PASS, GPOST_NONE), S(Move(300, 200), PASS, GPOST_NONE),
          S(LEFT_UP, PASS, GPOST_NONE), S(Press(GESTURE_LEFT_DOWN, CTRL, PLACE_ELSEWHERE), PASS, GPOST_NONE),
          S(LEFT_UP, PASS, GPOST_NONE), S(Press(GESTURE_LEFT_DOWN, CTRL, PLACE_ELSEWHERE, OVERLAY), PASS, GPOST_NONE),
          S(LEFT_UP, PASS, GPOST_NONE)}},
        {"marked input never starts a gesture",
         {S(Marked(GMARK_CLICK_BACK, GESTURE_LEFT_DOWN), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_MOVE), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_LEFT_UP), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_MIDDLE_DOWN), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_MIDDLE_UP), PASS, GPOST_NONE),
          S(Marked(GMARK_OVERLAY_PRESS, GESTURE_MIDDLE_DOWN), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_KEY_ESC), PASS, GPOST_NONE)}},
        {"marked input inside a held press does not decide it",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Marked(GMARK_CLICK_BACK, GESTURE_MOVE), PASS, GPOST_NONE),
          S(Marked(GMARK_CLICK_BACK, GESTURE_LEFT_UP), PASS, GPOST_NONE),
          S(LEFT_UP, SWALLOW, GPOST_NONE, GACT_GIVE_CLICK_BACK)}},
        {"middle click over the taskbar shows; both halves are swallowed",
         {S(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR), SWALLOW, GPOST_SHOW),
          S(MIDDLE_UP, SWALLOW, GPOST_NONE)}},
        {"middle click over the task switch shows too, Ctrl or not",
         {S(Press(GESTURE_MIDDLE_DOWN, CTRL, PLACE_TASKSWITCH), SWALLOW, GPOST_SHOW),
          S(MIDDLE_UP, SWALLOW, GPOST_NONE)}},
        {"middle click with the overlay up hides, wherever it is",
         {S(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, OVERLAY), SWALLOW, GPOST_HIDE),
          S(MIDDLE_UP, SWALLOW, GPOST_NONE),
          S(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR, OVERLAY), SWALLOW, GPOST_HIDE),
          S(MIDDLE_UP, SWALLOW, GPOST_NONE)}},
        {"middle click off the taskbar passes",
         {S(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE), PASS, GPOST_NONE), S(MIDDLE_UP, PASS, GPOST_NONE)}},
        {"a swallowed middle press swallows its release, once",
         {S(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR), SWALLOW, GPOST_SHOW), S(MIDDLE_UP, SWALLOW, GPOST_NONE),
          S(MIDDLE_UP, PASS, GPOST_NONE)}},
        {"Esc passes, and hides only with the overlay up",
         {S(Esc(NOOVERLAY), PASS, GPOST_NONE), S(Esc(OVERLAY), PASS, GPOST_HIDE)}},
        {"a middle click during a Ctrl drag hides; the drag's release still hides",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, OVERLAY), SWALLOW, GPOST_HIDE),
          S(MIDDLE_UP, SWALLOW, GPOST_NONE), S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS)}},
        {"a middle click while a press is held back shows; the press then still becomes a drag",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE),
          S(Press(GESTURE_MIDDLE_DOWN, CTRL, PLACE_TASKSWITCH), SWALLOW, GPOST_SHOW), S(MIDDLE_UP, SWALLOW, GPOST_NONE),
          S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY)}},
        {"Esc inside a drag does not end the pairing",
         {S(CTRL_PRESS, SWALLOW, GPOST_NONE), S(Move(130, 200), PASS, GPOST_DRAG, GACT_PRESS_ON_OVERLAY),
          S(Esc(OVERLAY), PASS, GPOST_HIDE), S(LEFT_UP, PASS, GPOST_HIDE, GACT_CANCEL_PRESS)}},
    };
    for (const Sequence& seq : sequences) {
        // A new machine for each sequence, so no held press or swallowed button leaks from one row
        // into the next; within a row the state has to carry over.
        CGestureMachine machine;
        for (size_t i = 0; i < seq.steps.size(); i++) {
            const Step& s = seq.steps[i];
            // Called once per step and the answer kept, since every call can change the state; a
            // second call for another field would test a different situation.
            GestureAnswer a = machine.OnInput(s.e);
            // Gives the row, the step counted from 0 and the kind of input, because a row often
            // repeats the same event.
            const std::string where = std::string(seq.name) + ", step " + std::to_string(i) + " (" +
                                      InputName(s.e.input) + ")";
            // These checks do not stop the test, so after a first mismatch the later steps of the
            // row still run and may fail as a consequence. Look at the earliest one first.
            EXPECT_EQ(s.bSwallow, a.bSwallow) << where;
            EXPECT_EQ(s.post, a.post) << where;
            EXPECT_EQ(s.action, a.action) << where;
        }
    }
}

// Only the drag's HIDE waits: its release must reach the drag before sort mode ends.
TEST(GestureMachine, OnlyTheDragsHideWaitsForTheRelease)
{
    CGestureMachine machine;
    EXPECT_FALSE(machine.OnInput(CTRL_PRESS).bPostAfterDelivery);
    EXPECT_FALSE(machine.OnInput(Move(130, 200)).bPostAfterDelivery);
    // This release belongs to the drag that the move to x = 130 began, 28 pixels beyond the last
    // inside column at 101.
    EXPECT_TRUE(machine.OnInput(LEFT_UP).bPostAfterDelivery);
    // With the drag over, this press hides by itself. It is swallowed, so there is no delivery to
    // wait for.
    EXPECT_FALSE(machine.OnInput(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_ELSEWHERE, OVERLAY)).bPostAfterDelivery);
    // Esc is passed on, yet its HIDE does not wait either: passing an event and delaying its post
    // are separate answers.
    EXPECT_FALSE(machine.OnInput(Esc(OVERLAY)).bPostAfterDelivery);
}

// Moves are asked for only while a held press waits for its decision; the press point and
// the system's drag size decide it.
TEST(GestureMachine, MovesMatterOnlyWhileAPressIsHeld)
{
    CGestureMachine machine;
    // Half of each size goes to either side and the far edge is left out: 100 - 10 = 90 up to 100
    // + 10 - 1 = 109, and 200 - 5 = 195 up to 204.
    machine.SetDragSize(20, 10); // x 90..109, y 195..204 inside
    EXPECT_FALSE(machine.WantsMoves());
    machine.OnInput(CTRL_PRESS);
    EXPECT_TRUE(machine.WantsMoves());
    EXPECT_EQ(PX, machine.PressX());
    EXPECT_EQ(PY, machine.PressY());
    // The two opposite corners are the last points inside, so together they check all four edges.
    EXPECT_EQ(GPOST_NONE, machine.OnInput(Move(109, 204)).post);
    EXPECT_EQ(GPOST_NONE, machine.OnInput(Move(90, 195)).post);
    // One pixel too far in x is enough, although y has not moved from the press point.
    EXPECT_EQ(GPOST_DRAG, machine.OnInput(Move(110, 200)).post);
    // The decision has been made, so moves are no longer needed even though the button is still
    // down.
    EXPECT_FALSE(machine.WantsMoves());
    machine.OnInput(LEFT_UP);
    EXPECT_FALSE(machine.WantsMoves());
}

TEST(GestureMachine, ResetForgetsSwallowedPresses)
{
    CGestureMachine machine;
    // Both presses are swallowed and both releases are outstanding when Reset comes. Without it
    // the left release would be swallowed and ask for the click to be given back, and the middle
    // release would be swallowed too.
    machine.OnInput(CTRL_PRESS);
    machine.OnInput(Press(GESTURE_MIDDLE_DOWN, NOCTRL, PLACE_TASKBAR));
    machine.Reset();
    EXPECT_FALSE(machine.WantsMoves());
    GestureAnswer left = machine.OnInput(LEFT_UP);
    GestureAnswer middle = machine.OnInput(MIDDLE_UP);
    // After Reset a release has no press to belong to, so it goes through to the system untouched.
    EXPECT_FALSE(left.bSwallow);
    EXPECT_EQ(GPOST_NONE, left.post);
    EXPECT_EQ(GACT_NONE, left.action);
    EXPECT_FALSE(middle.bSwallow);
    EXPECT_EQ(GPOST_NONE, middle.post);
}

// A chain runs from the window under the pointer up to its top-level window. The last name must be
// the taskbar's, and the task switch class anywhere below it makes the place more specific; letter
// case is ignored, but the whole name has to match.
TEST(PointerPlaceOf, JudgesTheClassChain)
{
    struct Case
    {
        std::vector<const char*> chain;
        PointerPlace expected;
    };
    const Case cases[] = {
        {{"ToolbarWindow32", "MSTaskSwWClass", "ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKSWITCH},
        {{"SysTabControl32", "MSTaskSwWClass", "ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKSWITCH},
        {{"MSTaskSwWClass", "ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKSWITCH},
        {{"mstaskswwclass", "ReBarWindow32", "shell_traywnd"}, PLACE_TASKSWITCH},
        {{"ReBarWindow32", "Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"TrayNotifyWnd", "Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"Button", "Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"Shell_TrayWnd"}, PLACE_TASKBAR},
        {{"MSTaskSwWClass"}, PLACE_ELSEWHERE},                               // no taskbar above it
        {{"MSTaskSwWClass", "Shell_TrayWnd", "SomeFrame"}, PLACE_ELSEWHERE}, // not the top-level one
        {{"Shell_TrayWndX"}, PLACE_ELSEWHERE},
        {{"KSTRButtonWindowClass", "KSTRMainWindowClass"}, PLACE_ELSEWHERE},
        {{"Progman"}, PLACE_ELSEWHERE},
        {{}, PLACE_ELSEWHERE},
    };
    for (const Case& c : cases) {
        // An empty chain has no first name to print, hence the test before chain[0].
        EXPECT_EQ(c.expected, PointerPlaceOf(c.chain.data(), (int)c.chain.size()))
            << (c.chain.empty() ? "(empty)" : c.chain[0]) << " ... " << c.chain.size() << " classes";
    }
    // A null chain must not be read even though the count says there are three names.
    EXPECT_EQ(PLACE_ELSEWHERE, PointerPlaceOf(nullptr, 3));
}
