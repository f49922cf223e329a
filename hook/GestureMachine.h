// What the hook library makes of one mouse button or key event; no Windows header.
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
    GESTURE_KEY_ESC // Esc pressed (also each auto-repeat)
};

// The event to post; apart from NONE the values are the hook event modes.
enum GesturePost
{
    GPOST_NONE = -1,
    GPOST_HIDE = 0,
    GPOST_SHOW = 1,
    GPOST_DRAG = 2
};

struct GestureAnswer
{
    bool bSwallow;           // keep the event from everyone else
    GesturePost post;        // the event to post
    bool bPostAfterDelivery; // post only once the event has been delivered
};

// Press and release are paired: a swallowed press swallows its release, and a release whose
// press was let through is let through. A release is judged by the press it ends, so Ctrl,
// place and overlay are not read for releases.
class CGestureMachine
{
public:
    CGestureMachine();
    virtual ~CGestureMachine() {}

    GestureAnswer OnInput(GestureInput input, bool bCtrl, PointerPlace place, bool bOverlayUp);
    void Reset();

private:
    bool m_bLeftSwallowed;   // a Ctrl + left press started a drag; its release ends it
    bool m_bMiddleSwallowed; // the last middle press was swallowed
};

#endif
