#include "order/OrderPlacement.h"

#include "order/ProgramKey.h"
#include "sortmode/ReorderPlan.h"

#include <stddef.h>

namespace {

enum ButtonKind
{
    KIND_KNOWN,
    KIND_PLACED,
    KIND_BESIDE,
    KIND_FREE
};

bool IsEmpty(const char* lpsz)
{
    return lpsz == NULL || lpsz[0] == '\0';
}

// Blocks are the units the rule keeps whole: a run of one ranked program's windows in the
// chain, or one button with the beside buttons behind it. Chain blocks keep chain order, free
// blocks current order, and the two kinds interleave freely.
struct Blocks
{
    int* lpiElems; // button indices, block after block
    int* lpiStart; // block k is lpiElems[lpiStart[k] .. lpiStart[k + 1] - 1]
    int nBlocks;
    int nElems;

    void Open() { lpiStart[nBlocks++] = nElems; }
    void Add(int i) { lpiElems[nElems++] = i; }
    void Close() { lpiStart[nBlocks] = nElems; }
    int Size(int k) const { return lpiStart[k + 1] - lpiStart[k]; }
    int First(int k) const { return lpiElems[lpiStart[k]]; }
    int Elem(int k, int j) const { return lpiElems[lpiStart[k] + j]; }
};

struct BlockShape
{
    bool bRising; // its buttons stand in current order
    int iFirst;   // current index of its first button
    int iHigh;    // highest current index among its buttons
    int nRun;     // length of its leading run in current order
};

BlockShape ShapeOf(const Blocks& b, int k)
{
    BlockShape s = {true, b.First(k), b.First(k), 1};
    for (int j = 1; j < b.Size(k); j++) {
        const int v = b.Elem(k, j);
        if (v < b.Elem(k, j - 1))
            s.bRising = false;
        else if (s.bRising)
            s.nRun++;
        if (v > s.iHigh)
            s.iHigh = v;
    }
    return s;
}

// The leading blocks that can all stay: each rising, each after the one before it.
int RisingPrefix(const Blocks& b, int kFrom, int kTo)
{
    int n = 0;
    int iHigh = -1;
    for (int k = kFrom; k < kTo; k++) {
        const BlockShape s = ShapeOf(b, k);
        if (!s.bRising || s.iFirst < iHigh)
            break;
        iHigh = s.iHigh;
        n++;
    }
    return n;
}

class CPlacement
{
public:
    CPlacement(const OrderPlacementInput& in, int* lpiWork)
        : m_in(in), m_n(in.nButtons), m_lpiKind(lpiWork), m_lpiRank(lpiWork + m_n), m_lpiMem(lpiWork + 2 * m_n),
          m_lpiChain(lpiWork + 3 * m_n), m_lpiAnchor(lpiWork + 4 * m_n), m_lpiHit(lpiWork + 5 * m_n), m_nChain(0)
    {
        m_blocks.lpiElems = lpiWork + 6 * m_n;
        m_blocks.lpiStart = lpiWork + 7 * m_n;
        m_blocks.nBlocks = 0;
        m_blocks.nElems = 0;
        m_nChainBlocks = 0;
    }

    void Classify();
    void BuildChain();
    void BuildBlocks();
    void Choose(int* lpiTarget);

private:
    bool SameProgram(int i, int j) const
    {
        return CompareProgramKeys(m_in.lpButtons[i].lpszProgram, m_in.lpButtons[j].lpszProgram) == 0;
    }
    void AddWithFollowers(int i)
    {
        m_blocks.Add(i);
        for (int j = 0; j < m_n; j++)
            if (m_lpiKind[j] == KIND_BESIDE && m_lpiAnchor[j] == i)
                m_blocks.Add(j);
    }
    void Emit(int k, int* lpiTarget, int* lpnOut) const
    {
        for (int j = 0; j < m_blocks.Size(k); j++)
            lpiTarget[(*lpnOut)++] = m_blocks.Elem(k, j);
    }

    const OrderPlacementInput& m_in;
    const int m_n;
    int* m_lpiKind;
    int* m_lpiRank;
    int* m_lpiMem; // index in the remembered order, -1 when not known
    int* m_lpiChain;
    int* m_lpiAnchor; // for a beside button the button it stands behind, else -1
    int* m_lpiHit;    // per chain block: the first free block its span overlaps
    int m_nChain;
    Blocks m_blocks; // the chain blocks (0 .. m_nChainBlocks - 1), then the free ones
    int m_nChainBlocks;
};

void CPlacement::Classify()
{
    const OrderButton* b = m_in.lpButtons;
    // The hashes of the programs, in the space Choose uses later: one pass over the ranking
    // then finds every rank (RankOfProgram's answer, the first entry of the program).
    unsigned int* lpHash = (unsigned int*)m_lpiHit;
    for (int i = 0; i < m_n; i++) {
        lpHash[i] = HashProgramKey(b[i].lpszProgram);
        m_lpiRank[i] = -1;
    }
    for (int k = 0; k < m_in.nRank; k++) {
        const char* lpszRanked = m_in.lpszRank[k];
        if (IsEmpty(lpszRanked))
            continue;
        const unsigned int h = HashProgramKey(lpszRanked);
        for (int i = 0; i < m_n; i++)
            if (m_lpiRank[i] < 0 && lpHash[i] == h && !IsEmpty(b[i].lpszProgram) &&
                CompareProgramKeys(lpszRanked, b[i].lpszProgram) == 0)
                m_lpiRank[i] = k;
    }
    for (int i = 0; i < m_n; i++) {
        m_lpiMem[i] = -1;
        m_lpiAnchor[i] = -1;
        if (b[i].hWnd == 0 || m_in.lphRemembered == NULL)
            continue;
        bool bTwice = false; // a window listed twice is known once
        for (int j = 0; j < i && !bTwice; j++)
            bTwice = b[j].hWnd == b[i].hWnd;
        for (int r = 0; r < m_in.nRemembered && !bTwice; r++)
            if (m_in.lphRemembered[r] == b[i].hWnd) {
                m_lpiMem[i] = r;
                break;
            }
    }
    for (int i = 0; i < m_n; i++) {
        if (m_lpiMem[i] >= 0)
            m_lpiKind[i] = KIND_KNOWN;
        else if (m_lpiRank[i] >= 0)
            m_lpiKind[i] = KIND_PLACED;
        else
            m_lpiKind[i] = KIND_FREE;
    }
    if (!m_in.bBeside)
        return;
    // A new button of an unranked program goes behind the last of the program's settled ones.
    for (int i = 0; i < m_n; i++) {
        if (m_lpiKind[i] != KIND_FREE || !b[i].bNew || IsEmpty(b[i].lpszProgram))
            continue;
        int iAnchor = -1;
        for (int j = 0; j < m_n; j++) {
            if (j == i || !(m_lpiMem[j] >= 0 || !b[j].bNew) || lpHash[j] != lpHash[i] || !SameProgram(i, j))
                continue;
            // The last known one in remembered order, else the last in current order: both
            // orders survive a placement, so the next one picks the same button.
            const bool bKnown = m_lpiMem[j] >= 0;
            if (iAnchor < 0 || (bKnown && (m_lpiMem[iAnchor] < 0 || m_lpiMem[j] > m_lpiMem[iAnchor])) ||
                (!bKnown && m_lpiMem[iAnchor] < 0))
                iAnchor = j;
        }
        m_lpiAnchor[i] = iAnchor;
        if (m_lpiAnchor[i] >= 0)
            m_lpiKind[i] = KIND_BESIDE;
    }
}

void CPlacement::BuildChain()
{
    // The known buttons in remembered order (the indices are distinct).
    for (int i = 0; i < m_n; i++) {
        if (m_lpiKind[i] != KIND_KNOWN)
            continue;
        int p = m_nChain++;
        while (p > 0 && m_lpiMem[m_lpiChain[p - 1]] > m_lpiMem[i]) {
            m_lpiChain[p] = m_lpiChain[p - 1];
            p--;
        }
        m_lpiChain[p] = i;
    }
    // Each placed one behind the last of a program ranked at or before its own.
    for (int i = 0; i < m_n; i++) {
        if (m_lpiKind[i] != KIND_PLACED)
            continue;
        int p = m_nChain;
        while (p > 0 && !(m_lpiRank[m_lpiChain[p - 1]] >= 0 && m_lpiRank[m_lpiChain[p - 1]] <= m_lpiRank[i]))
            p--;
        for (int q = m_nChain; q > p; q--)
            m_lpiChain[q] = m_lpiChain[q - 1];
        m_lpiChain[p] = i;
        m_nChain++;
    }
}

void CPlacement::BuildBlocks()
{
    for (int c = 0; c < m_nChain; c++) {
        const int i = m_lpiChain[c];
        const bool bJoins = c > 0 && m_lpiRank[i] >= 0 && m_lpiRank[i] == m_lpiRank[m_lpiChain[c - 1]];
        if (!bJoins)
            m_blocks.Open();
        AddWithFollowers(i);
    }
    m_nChainBlocks = m_blocks.nBlocks;
    for (int i = 0; i < m_n; i++) {
        if (m_lpiKind[i] != KIND_FREE)
            continue;
        m_blocks.Open();
        AddWithFollowers(i);
    }
    m_blocks.Close();
}

void CPlacement::Choose(int* lpiTarget)
{
    const Blocks& bl = m_blocks;
    const int nC = m_nChainBlocks;
    const int nU = bl.nBlocks - nC;
    const int nMaxC = RisingPrefix(bl, 0, nC);
    const int nMaxU = RisingPrefix(bl, nC, bl.nBlocks);

    // Which free block each staying chain block's span overlaps first: the two cannot both
    // stay, since the staying buttons must be whole blocks in current order.
    for (int c = 0; c < nMaxC; c++) {
        const BlockShape sc = ShapeOf(bl, c);
        m_lpiHit[c] = nMaxU;
        for (int u = 0; u < nMaxU; u++) {
            const BlockShape su = ShapeOf(bl, nC + u);
            if (su.iFirst <= sc.iHigh && sc.iFirst <= su.iHigh) {
                m_lpiHit[c] = u;
                break;
            }
        }
    }

    // Every choice of a leading chain blocks and b leading free blocks that can all stay,
    // plus the leading run of the block that follows them.
    int nBest = -1, nBestFree = -1, aBest = 0, bBest = 0, kNext = -1;
    int nSizeC = 0, iHighC = -1, nLimitU = nMaxU;
    for (int a = 0; a <= nMaxC; a++) {
        if (a > 0) {
            const BlockShape s = ShapeOf(bl, a - 1);
            nSizeC += bl.Size(a - 1);
            iHighC = s.iHigh;
            if (m_lpiHit[a - 1] < nLimitU)
                nLimitU = m_lpiHit[a - 1];
        }
        int nSizeU = 0, iHighU = -1;
        for (int b = 0; b <= nLimitU; b++) {
            if (b > 0) {
                nSizeU += bl.Size(nC + b - 1);
                iHighU = ShapeOf(bl, nC + b - 1).iHigh;
            }
            const int iHigh = iHighC > iHighU ? iHighC : iHighU;
            int nRunC = 0, nRunU = 0;
            if (a < nC) {
                const BlockShape s = ShapeOf(bl, a);
                nRunC = s.iFirst > iHigh ? s.nRun : 0;
            }
            if (b < nU) {
                const BlockShape s = ShapeOf(bl, nC + b);
                nRunU = s.iFirst > iHigh ? s.nRun : 0;
            }
            const bool bFreeNext = nRunU > 0 && nRunU >= nRunC;
            const int nKept = nSizeC + nSizeU + (bFreeNext ? nRunU : nRunC);
            const int nFree = nSizeU + (bFreeNext ? nRunU : 0);
            if (nKept > nBest || (nKept == nBest && nFree > nBestFree)) {
                nBest = nKept;
                nBestFree = nFree;
                aBest = a;
                bBest = b;
                kNext = bFreeNext ? nC + b : (nRunC > 0 ? a : -1);
            }
        }
    }

    // The staying blocks in current order, the block whose run stays, then the rest, chain
    // and free blocks taken by their first button's current place.
    int nOut = 0;
    int c = 0, u = 0;
    while (c < aBest || u < bBest) {
        const bool bChain = u >= bBest || (c < aBest && bl.First(c) < bl.First(nC + u));
        Emit(bChain ? c++ : nC + u++, lpiTarget, &nOut);
    }
    if (kNext >= 0) {
        Emit(kNext, lpiTarget, &nOut);
        if (kNext < nC)
            c++;
        else
            u++;
    }
    while (c < nC || u < nU) {
        const bool bChain = u >= nU || (c < nC && bl.First(c) < bl.First(nC + u));
        Emit(bChain ? c++ : nC + u++, lpiTarget, &nOut);
    }
}

} // namespace

bool PlaceOrder(const OrderPlacementInput& in, int* lpiWork, int nWork, int* lpiTarget)
{
    const int n = in.nButtons < 0 ? 0 : in.nButtons;
    for (int p = 0; p < n; p++)
        lpiTarget[p] = p;
    if (n < 2 || lpiWork == NULL || nWork < ORDER_WORK_INTS(n))
        return false;
    CPlacement placement(in, lpiWork);
    placement.Classify();
    placement.BuildChain();
    placement.BuildBlocks();
    placement.Choose(lpiTarget);
    return IsReorderNeeded(lpiTarget, n);
}
