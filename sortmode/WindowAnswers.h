// Whether the application windows of the buttons answer, asked of all at once: WM_NULL goes to
// every window without waiting, and one bounded wait collects the answers. Asked one after
// the other, each window cost a round trip to its thread (a quarter of a millisecond under
// Wine) and each frozen one a wait of its own.
#ifndef KESTREL_WINDOWANSWERS_H
#define KESTREL_WINDOWANSWERS_H

#include <windows.h>

class CWindowAnswers
{
public:
    CWindowAnswers();
    ~CWindowAnswers();

    // Asks the n windows (NULL entries are not asked and do not answer) and waits up to
    // dwTimeout ms in all for their answers. A window the system already counts as hung is not
    // waited for. FALSE without memory: every window then counts as not answering.
    BOOL Ask(const HWND* lphWnd, int n, DWORD dwTimeout);
    // Window i answered within the time.
    BOOL Answered(int i) const;

private:
    static VOID CALLBACK OnAnswer(HWND hWnd, UINT uMsg, ULONG_PTR dwData, LRESULT lResult);
    void Release();

    BYTE* m_lpAnswered;
    int m_n;

    CWindowAnswers(const CWindowAnswers&);
    CWindowAnswers& operator=(const CWindowAnswers&);
};

#endif
