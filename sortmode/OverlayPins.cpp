// The pinned programs in sort mode: each button knows its pin (the mark it is painted with),
// a drag or key move stops at the edge of its block (PinBlocks.h), and the order applied at
// the end holds the blocks even where the shell's order did not when sort mode began.
#include "sortmode/TaskbarMgr.h"

#include <new>

#include "button/TaskButton.h"
#include "misc/Trace.h"
#include "sortmode/OrderRead.h"
#include "sortmode/PinBlocks.h"
#include "sortmode/TaskbarOrder.h"

void CTaskbarMgr::ReadOverlayPins()
{
    delete[] m_lpnPin;
    m_lpnPin = NULL;
    if (m_lpSorter == NULL || m_lpButtons == NULL || m_lpiVI == NULL || m_nButtons < 1)
        return;
    COrderRead read;
    int* lpnPin = new (std::nothrow) int[m_nButtons];
    if (lpnPin == NULL || !ViewOfOverlay(NULL, &read) || m_lpSorter->PinsOfButtons(read.View(), lpnPin) <= 0) {
        delete[] lpnPin;
        return;
    }
    for (int v = 0; v < m_nButtons; v++) {
        m_lpButtons[m_lpiVI[v]].m_nPin = lpnPin[v];
        if (lpnPin[v] != 0)
            TraceOut(4, "[CTaskbarMgr::ReadOverlayPins] ID = %d pinned %s", v, lpnPin[v] == 1 ? "first" : "last");
    }
    m_lpnPin = lpnPin;
}

void CTaskbarMgr::GatherOverlayPins()
{
    if (m_lpnPin != NULL && m_lpiWndIndex != NULL && GatherPinBlocks(m_lpnPin, NULL, m_nButtons, m_lpiWndIndex))
        TraceOut(3, "[CTaskbarMgr::SortTaskbar] The pinned programs are put back into their blocks");
}
