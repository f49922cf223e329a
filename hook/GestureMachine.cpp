#include "hook/GestureMachine.h"

static GestureAnswer Answer(bool bSwallow, GesturePost post, bool bAfter = false)
{
    GestureAnswer a;
    a.bSwallow = bSwallow;
    a.post = post;
    a.bPostAfterDelivery = bAfter;
    return a;
}

CGestureMachine::CGestureMachine() : m_bLeftSwallowed(false), m_bMiddleSwallowed(false) {}

void CGestureMachine::Reset()
{
    m_bLeftSwallowed = false;
    m_bMiddleSwallowed = false;
}

GestureAnswer CGestureMachine::OnInput(GestureInput input, bool bCtrl, PointerPlace place, bool bOverlayUp)
{
    switch (input) {
    case GESTURE_LEFT_DOWN:
        // Swallowed so that the shell never captures the mouse: the overlay comes up under
        // the held button and the user drags the copy at once.
        m_bLeftSwallowed = bCtrl && place == PLACE_TASKSWITCH;
        return m_bLeftSwallowed ? Answer(true, GPOST_DRAG) : Answer(false, GPOST_NONE);
    case GESTURE_LEFT_UP:
        if (!m_bLeftSwallowed)
            return Answer(false, GPOST_NONE);
        // The release ends the drag of the copy, so it must reach it before sort mode ends.
        m_bLeftSwallowed = false;
        return Answer(false, GPOST_HIDE, true);
    case GESTURE_MIDDLE_DOWN:
        // The overlay is our own window, not part of the taskbar: while it is up a middle
        // click anywhere ends sort mode.
        if (bOverlayUp) {
            m_bMiddleSwallowed = true;
            return Answer(true, GPOST_HIDE);
        }
        m_bMiddleSwallowed = place != PLACE_ELSEWHERE;
        return m_bMiddleSwallowed ? Answer(true, GPOST_SHOW) : Answer(false, GPOST_NONE);
    case GESTURE_MIDDLE_UP:
        if (!m_bMiddleSwallowed)
            return Answer(false, GPOST_NONE);
        m_bMiddleSwallowed = false;
        return Answer(true, GPOST_NONE);
    case GESTURE_KEY_ESC:
        return Answer(false, bOverlayUp ? GPOST_HIDE : GPOST_NONE);
    }
    return Answer(false, GPOST_NONE);
}
