// What the hook library makes of one mouse or key event; no Windows header.
// The low-level hooks gather the inputs, ask CGestureMachine, and carry out its answer.
#ifndef KESTREL_GESTUREMACHINE_H
#define KESTREL_GESTUREMACHINE_H

#include "hook/PointerPlace.h"

enum GestureInput
{
    GESTURE_LEFT_DOWN,
    GESTURE_LEFT_UP,
    GESTURE_MIDDLE_DOWN,
    GESTURE_MIDDLE_UP,
    GESTURE_KEY_ESC, // Esc pressed (also each auto-repeat)
    GESTURE_MOVE     // the pointer moved; asked only while WantsMoves()
};

// The event to post; apart from NONE the values are the hook event modes.
enum GesturePost
{
    GPOST_NONE = -1,
    GPOST_HIDE = 0,
    GPOST_SHOW = 1,
    GPOST_DRAG = 2
};

// Input the hook must send itself, marked as its own, at the press point (PressX, PressY).
enum GestureAction
{
    GACT_NONE,
    GACT_GIVE_CLICK_BACK,  // the held-back press and its release, for the shell
    GACT_PRESS_ON_OVERLAY, // once an overlay button is under the press point, press it there
    GACT_CANCEL_PRESS      // the press waiting for the overlay is not wanted any more
};

// Input the hook sent itself carries one of these marks.
enum GestureMark
{
    GMARK_NONE,         // the user's (or another program's) input
    GMARK_CLICK_BACK,   // a click given back to the shell: always let through
    GMARK_OVERLAY_PRESS // the press on the overlay: let through only while its drag lasts
};

struct GestureEvent
{
    GestureInput input;
    GestureMark mark;   // marked input never starts or ends a gesture
    bool bCtrl;         // presses only
    PointerPlace place; // presses only
    bool bOverlayUp;    // middle presses and Esc only
    int x, y;           // the pointer in screen coordinates: presses and moves
};

struct GestureAnswer
{
    bool bSwallow;           // keep the event from everyone else
    GesturePost post;        // the event to post
    bool bPostAfterDelivery; // post only once the event has been delivered
    GestureAction action;
};

// A Ctrl + left press over the task switch is held back. Moved beyond the drag rectangle with
// the button still down (Ctrl or not), it is a drag: DRAG is posted and the press is made again
// on the overlay once it is up, so that the system sees the button down where the user pressed.
// Released inside the rectangle, it is a click, given back to the shell. The drag's release
// passes and posts HIDE. Middle presses and releases are paired: a swallowed press swallows
// its release, and a release whose press was let through is let through.
class CGestureMachine
{
public:
    CGestureMachine();
    virtual ~CGestureMachine() {}

    // The system's drag rectangle, centred on the press point (defaults 4 x 4).
    void SetDragSize(int cx, int cy);
    GestureAnswer OnInput(const GestureEvent& e);
    // Moves matter only while a held-back press has not yet become a drag.
    bool WantsMoves() const { return m_left == LEFT_HELD; }
    int PressX() const { return m_xPress; }
    int PressY() const { return m_yPress; }
    void Reset();

private:
    enum LeftState
    {
        LEFT_IDLE,
        LEFT_HELD,    // a Ctrl + left press held back, no decision yet
        LEFT_DRAGGING // DRAG posted; the user's release ends it
    };

    bool BeyondDragRect(int x, int y) const;

    LeftState m_left;
    bool m_bMiddleSwallowed;
    int m_xPress, m_yPress;
    int m_cxDrag, m_cyDrag;
};

#endif
