#include "hook/GestureMachine.h"

static GestureAnswer Answer(bool bSwallow, GesturePost post, GestureAction action = GACT_NONE, bool bAfter = false)
{
    GestureAnswer a;
    a.bSwallow = bSwallow;
    a.post = post;
    a.bPostAfterDelivery = bAfter;
    a.action = action;
    return a;
}

CGestureMachine::CGestureMachine()
    : m_left(LEFT_IDLE), m_bMiddleSwallowed(false), m_xPress(0), m_yPress(0), m_cxDrag(4), m_cyDrag(4)
{
}

void CGestureMachine::SetDragSize(int cx, int cy)
{
    m_cxDrag = cx > 0 ? cx : 1;
    m_cyDrag = cy > 0 ? cy : 1;
}

void CGestureMachine::Reset()
{
    m_left = LEFT_IDLE;
    m_bMiddleSwallowed = false;
}

// The rectangle is cx by cy with the press point at its centre, right and bottom edges
// outside, as the system's own drag detection has it.
bool CGestureMachine::BeyondDragRect(int x, int y) const
{
    const int left = m_xPress - m_cxDrag / 2, top = m_yPress - m_cyDrag / 2;
    return x < left || x >= left + m_cxDrag || y < top || y >= top + m_cyDrag;
}

GestureAnswer CGestureMachine::OnInput(const GestureEvent& e)
{
    // Our own input replays what the user did; it must never start anything.
    if (e.mark == GMARK_CLICK_BACK)
        return Answer(false, GPOST_NONE);
    if (e.mark == GMARK_OVERLAY_PRESS) {
        // The user's release can overtake the press made for it: a press let through then
        // would leave the button down for the system with no release to come.
        const bool bLate = e.input == GESTURE_LEFT_DOWN && m_left != LEFT_DRAGGING;
        return Answer(bLate, GPOST_NONE);
    }
    switch (e.input) {
    case GESTURE_LEFT_DOWN: {
        // A press while a drag waits for its release: that release was lost, and with it the
        // press still waiting for the overlay.
        const GestureAction cancel = m_left == LEFT_DRAGGING ? GACT_CANCEL_PRESS : GACT_NONE;
        if (e.bCtrl && e.place == PLACE_TASKSWITCH) {
            // Held back so that the shell neither starts a drag of its own nor captures the
            // mouse before we know whether this is a click.
            m_left = LEFT_HELD;
            m_xPress = e.x;
            m_yPress = e.y;
            return Answer(true, GPOST_NONE, cancel);
        }
        m_left = LEFT_IDLE;
        return Answer(false, GPOST_NONE, cancel);
    }
    case GESTURE_MOVE:
        if (m_left != LEFT_HELD || !BeyondDragRect(e.x, e.y))
            return Answer(false, GPOST_NONE);
        m_left = LEFT_DRAGGING;
        return Answer(false, GPOST_DRAG, GACT_PRESS_ON_OVERLAY);
    case GESTURE_LEFT_UP:
        switch (m_left) {
        case LEFT_HELD:
            // A click: Ctrl + click is the shell's own gesture.
            m_left = LEFT_IDLE;
            return Answer(true, GPOST_NONE, GACT_GIVE_CLICK_BACK);
        case LEFT_DRAGGING:
            // The release ends the move loop of the copy, so it must reach it before sort
            // mode ends.
            m_left = LEFT_IDLE;
            return Answer(false, GPOST_HIDE, GACT_CANCEL_PRESS, true);
        case LEFT_IDLE:
            break;
        }
        return Answer(false, GPOST_NONE);
    case GESTURE_MIDDLE_DOWN:
        // The overlay is our own window, not part of the taskbar: while it is up a middle
        // click anywhere ends sort mode.
        if (e.bOverlayUp) {
            m_bMiddleSwallowed = true;
            return Answer(true, GPOST_HIDE);
        }
        m_bMiddleSwallowed = e.place != PLACE_ELSEWHERE;
        return m_bMiddleSwallowed ? Answer(true, GPOST_SHOW) : Answer(false, GPOST_NONE);
    case GESTURE_MIDDLE_UP:
        if (!m_bMiddleSwallowed)
            return Answer(false, GPOST_NONE);
        m_bMiddleSwallowed = false;
        return Answer(true, GPOST_NONE);
    case GESTURE_KEY_ESC:
        return Answer(false, e.bOverlayUp ? GPOST_HIDE : GPOST_NONE);
    }
    return Answer(false, GPOST_NONE);
}
