#include "order/ProgramNames.h"

#include <new>

#include "order/OrderPins.h"
#include "settings/DataMgr.h"
#include "sortmode/TaskbarMgr.h"

unsigned HexOf(HWND hWnd)
{
    return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd));
}

// A failed allocation leaves NULL, so IsReady must be true before Read is called.
CProgramNames::CProgramNames(int n)
    : m_lpszPath(new (std::nothrow) char[static_cast<size_t>(n > 0 ? n : 1) * MAX_PATH]),
      m_lpdwPid(new (std::nothrow) DWORD[n > 0 ? n : 1]), m_lplpsz(new (std::nothrow) const char*[n > 0 ? n : 1])
{
}

CProgramNames::~CProgramNames()
{
    delete[] m_lpszPath;
    delete[] m_lpdwPid;
    delete[] m_lplpsz;
}

const char* CProgramNames::Read(int i, HWND hWnd)
{
    char* lpsz = m_lpszPath + static_cast<size_t>(i) * MAX_PATH;
    lpsz[0] = '\0';
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    m_lpdwPid[i] = dwPid;
    // Many windows share a process: its path is read once per read.
    for (int k = 0; k < i && dwPid != 0; k++) {
        // Slots 0 to i - 1 must be filled already; a path that could not be read is reused as ""
        // too.
        if (m_lpdwPid[k] == dwPid) {
            lstrcpynA(lpsz, m_lplpsz[k], MAX_PATH);
            m_lplpsz[i] = lpsz;
            return lpsz;
        }
    }
    if (hWnd == NULL || !GetProcessFileName(hWnd, lpsz, MAX_PATH))
        lpsz[0] = '\0';
    m_lplpsz[i] = lpsz;
    return lpsz;
}

void ReadOrderButtons(const TaskbarOrderView& view, CProgramNames* lpPrograms, OrderButton* lpButtons)
{
    for (int v = 0; v < view.nButtons; v++) {
        lpButtons[v].lpszProgram = lpPrograms->Read(v, view.lphWnd[v]);
        lpButtons[v].hWnd = reinterpret_cast<uintptr_t>(view.lphWnd[v]);
        lpButtons[v].bNew = false;
    }
}

CRankingView::CRankingView() : m_n(0), m_lplpsz(NULL), m_lpnPin(NULL)
{
    if (g_DataMgr.OrderNum <= 0 || g_DataMgr.lpOrder == NULL)
        return;
    m_lplpsz = new (std::nothrow) const char*[g_DataMgr.OrderNum];
    if (m_lplpsz == NULL)
        return;
    m_n = g_DataMgr.OrderNum;
    BOOL bPinned = FALSE;
    for (int i = 0; i < m_n; i++) {
        m_lplpsz[i] = g_DataMgr.lpOrder[i].szFileName;
        bPinned |= OrderPinOf(g_DataMgr.lpOrder[i].nPin) != ORDER_PIN_NONE;
    }
    // Without a pin nothing needs the programs of the buttons for one.
    m_lpnPin = bPinned ? new (std::nothrow) int[m_n] : NULL;
    for (int i = 0; m_lpnPin != NULL && i < m_n; i++)
        m_lpnPin[i] = OrderPinOf(g_DataMgr.lpOrder[i].nPin);
}

CRankingView::~CRankingView()
{
    delete[] m_lplpsz;
    delete[] m_lpnPin;
}

int ReadButtonPins(const TaskbarOrderView& view, int* lpnPin, int* lpiRank)
{
    for (int v = 0; v < view.nButtons; v++) {
        lpnPin[v] = ORDER_PIN_NONE;
        if (lpiRank != NULL)
            lpiRank[v] = -1;
    }
    CRankingView ranking;
    if (ranking.Pins() == NULL)
        return 0;
    CProgramNames programs(view.nButtons);
    OrderButton* lpButtons = new (std::nothrow) OrderButton[view.nButtons > 0 ? view.nButtons : 1];
    int nPinned = 0;
    if (programs.IsReady() && lpButtons != NULL) {
        ReadOrderButtons(view, &programs, lpButtons);
        nPinned = PinsOfButtons(lpButtons, view.nButtons, ranking.Names(), ranking.Pins(), ranking.Count(), lpnPin,
                                lpiRank);
    }
    delete[] lpButtons;
    return nPinned;
}
