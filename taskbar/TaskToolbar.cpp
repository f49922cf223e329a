/*
 * Answers queries about a toolbar that lives in the shell process, once Attach has stored the
 * window, chosen its record layout and enabled them. Callers name buttons by index, but the
 * messages for visibility and rectangle want a command id, so those two queries go through
 * GetButtonId first. Buttons are read anew on each call, because the shell can change them between
 * messages.
 */
#include "taskbar/TaskToolbar.h"

#include "taskbar/RemoteExchange.h"
#include "taskbar/ShellBitness.h"
#include "taskbar/TaskRequest.h"

#include <string.h>

CTaskToolbar::CTaskToolbar() : m_hWnd(NULL), m_lpLayout(&TaskLayout(false)), m_bInitialized(FALSE)
{
}

CTaskToolbar::~CTaskToolbar()
{
}

BOOL CTaskToolbar::Attach(HWND hWnd)
{
    if (hWnd == NULL)
        return FALSE;
    SetHwnd(hWnd);
    m_bInitialized = TRUE;
    return TRUE;
}

// The layout follows the window, so a control in a restarted shell is measured afresh. This alone
// does not enable the queries.
void CTaskToolbar::SetHwnd(HWND hWnd)
{
    m_hWnd = hWnd;
    if (hWnd != NULL)
        m_lpLayout = &TaskLayout(IsWindowProcess64(hWnd) != FALSE);
}

HWND CTaskToolbar::GetHwnd() const
{
    return m_hWnd;
}

int CTaskToolbar::GetCount()
{
    if (!m_bInitialized)
        return -1;
    LRESULT lCount = 0;
    RemoteSendMessage(m_hWnd, TASK_TB_BUTTONCOUNT, 0, 0, &lCount);
    return (int)lCount;
}

int CTaskToolbar::GetButtonId(int i)
{
    if (!m_bInitialized)
        return -1;
    if (!TaskIndexInRange(i, GetCount()))
        return -1;

    const TASK_LAYOUT& layout = GetLayout();
    // The fill callback is empty because TB_GETBUTTON takes its index from wParam and only writes
    // to the buffer.
    int id = -1;
    if (!RemoteExchange(
            m_hWnd, layout.buttonSize, TASK_TB_GETBUTTON, (WPARAM)i, [](BYTE*, UINT_PTR) {},
            [&](const BYTE* lpRecord, LRESULT, HANDLE) { id = TaskReadButtonCommand(layout, lpRecord); }))
        return -1;
    return id;
}

BOOL CTaskToolbar::GetButtonInfo(int i, int* image, BYTE* state, BYTE* style, WORD* width, char* text, int textSize)
{
    if (!m_bInitialized)
        return FALSE;
    if (!TaskIndexInRange(i, GetCount()))
        return FALSE;
    const bool withText = text != NULL;
    const TASK_LAYOUT& layout = GetLayout();
    // In the 64-bit layout a textSize of 260 gives 48 + 260 = 308 bytes. A negative textSize fails
    // even when text is NULL.
    const DWORD dwSize = TaskExchangeSize(layout.infoSize, textSize, withText);
    if (dwSize == 0)
        return FALSE;

    // wParam is read as an index only because the request's mask carries TASK_TBIF_BYINDEX;
    // without that bit it would be a command id. TRUE means the shell answered, whatever result
    // the message gave.
    return RemoteExchange(
        m_hWnd, dwSize, TASK_TB_GETBUTTONINFOA, (WPARAM)i,
        [&](BYTE* lpRecord, UINT_PTR remote) {
            TaskFillButtonInfoRequest(layout, lpRecord, remote, withText, textSize);
        },
        [&](const BYTE* lpRecord, LRESULT, HANDLE) {
            const TASK_BUTTON_ANSWER info = TaskReadButtonInfo(layout, lpRecord);
            if (image != NULL)
                *image = info.iImage;
            if (state != NULL)
                *state = info.fsState;
            if (style != NULL)
                *style = info.fsStyle;
            if (width != NULL)
                *width = info.cx;
            // The buffer holds textSize bytes behind the record, and lstrcpynA reads at most
            // textSize - 1 of them: an answer without its NUL still stays inside.
            if (withText)
                lstrcpynA(text, (const char*)lpRecord + layout.infoSize, textSize);
        });
}

BOOL CTaskToolbar::GetButtonText(int i, char* text, int textSize)
{
    if (!m_bInitialized)
        return FALSE;
    return GetButtonInfo(i, NULL, NULL, NULL, NULL, text, textSize);
}

// Has three outcomes: -1 before Attach, 1 for a shown button, and 0 for a hidden one as well as
// for a bad index or a missing answer.
int CTaskToolbar::IsButtonVisible(int i)
{
    if (!m_bInitialized)
        return -1;
    const int id = GetButtonId(i);
    if (id < 0)
        return 0;
    LRESULT lHidden = 0;
    // Only numbers travel in this message, so it needs no remote buffer.
    if (!RemoteSendMessage(m_hWnd, TASK_TB_ISBUTTONHIDDEN, (WPARAM)id, 0, &lHidden))
        return 0;
    return lHidden == 0 ? 1 : 0;
}

int CTaskToolbar::GetItemRect(int i, RECT* rect)
{
    if (!m_bInitialized)
        return -1;
    if (rect == NULL)
        return 0;
    if (!TaskIndexInRange(i, GetCount()))
        return 0;
    // This exchange is complete, its buffers released, before the one for the rectangle starts.
    const int id = GetButtonId(i);
    if (id < 0)
        return 0;

    // A result of 0 does not tell whether rect was written: it is untouched when the exchange
    // fails, but filled when the control answered 0.
    int iResult = 0;
    RemoteExchange(
        m_hWnd, sizeof(RECT32), TASK_TB_GETRECT, (WPARAM)id, [](BYTE*, UINT_PTR) {},
        [&](const BYTE* lpRecord, LRESULT lResult, HANDLE) {
            const RECT32* lpRect = (const RECT32*)lpRecord;
            // Copied also when TB_GETRECT said no: the caller decides by the result.
            rect->left = lpRect->left;
            rect->top = lpRect->top;
            rect->right = lpRect->right;
            rect->bottom = lpRect->bottom;
            iResult = lResult != 0 ? 1 : 0;
        });
    return iResult;
}
