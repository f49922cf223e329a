// The programs and the ranking as one read of the task switch needs them (Win32).
#ifndef KESTREL_PROGRAMNAMES_H
#define KESTREL_PROGRAMNAMES_H

#include <windows.h>

#include "order/OrderPlacement.h"
#include "sortmode/TaskbarOrder.h"

unsigned HexOf(HWND hWnd);

// The programs of one read: one path per visible button, read once per process.
class CProgramNames
{
public:
    explicit CProgramNames(int n);
    ~CProgramNames();
    BOOL IsReady() const { return m_lpszPath != NULL && m_lpdwPid != NULL && m_lplpsz != NULL; }
    // The path of the program of hWnd into slot i (0 <= i < n); "" when it cannot be read.
    const char* Read(int i, HWND hWnd);
    const char* const* Names() const { return m_lplpsz; }

private:
    char* m_lpszPath;
    DWORD* m_lpdwPid;
    const char** m_lplpsz;

    CProgramNames(const CProgramNames&);
    CProgramNames& operator=(const CProgramNames&);
};

// The visible buttons of a view as the core's order rules take them: the program and the
// window of each, none of them new.
void ReadOrderButtons(const TaskbarOrderView& view, CProgramNames* lpPrograms, OrderButton* lpButtons);

// The pins of the visible buttons of a view (lpnPin, nButtons entries) and, with lpiRank, their
// ranks; the number pinned.
int ReadButtonPins(const TaskbarOrderView& view, int* lpnPin, int* lpiRank);

// The ranking of the settings as the core reads it: pointers into g_DataMgr's list, valid
// until the list changes.
class CRankingView
{
public:
    CRankingView();
    ~CRankingView();
    int Count() const { return m_n; }
    const char* const* Names() const { return m_lplpsz; }
    const int* Pins() const { return m_lpnPin; } // the pin of each entry, NULL when none is pinned

private:
    int m_n;
    const char** m_lplpsz;
    int* m_lpnPin;

    CRankingView(const CRankingView&);
    CRankingView& operator=(const CRankingView&);
};

#endif
