// The keyboard moves of sort mode on the overlay's order (position -> visible id, the array
// sort mode keeps) and the log that takes them back one at a time. No Windows header.
#ifndef KESTREL_KEYMOVE_H
#define KESTREL_KEYMOVE_H

enum KeyMoveKind
{
    KEYMOVE_PREV = 0,  // one place towards the start (left, or up on a vertical taskbar)
    KEYMOVE_NEXT = 1,  // one place towards the end
    KEYMOVE_FIRST = 2, // to the start
    KEYMOVE_LAST = 3   // to the end
};

// The move of a virtual key, or -1 for a key that moves nothing: Left and Right on a
// horizontal taskbar, Up and Down on a vertical one (the other pair is -1 there), Home and
// End on both.
int KeyMoveOf(int nVirtualKey, bool bVertical);

// Moves the entry at position iPos of lpiOrder (n entries) by nKind; the entries between
// shift by one towards the place it left. Returns false, with lpiOrder unchanged, when it
// cannot move: iPos outside 0..n-1, nKind not a KeyMoveKind, or already at that end.
// lpiNewPos (may be NULL) receives the entry's position afterwards (iPos when it did not
// move).
bool ApplyKeyMove(int* lpiOrder, int n, int iPos, int nKind, int* lpiNewPos);

// The entry at iFrom goes to iTo (both valid positions); those between shift by one
// towards iFrom.
void MoveEntry(int* lpiOrder, int iFrom, int iTo);

#define KEYMOVE_LOG_MAX 64 // moves kept; a further move forgets the oldest

// The moves of one sort mode, newest last: the keys' and the drags'. Any change of the order
// other than one entry's move from one position to another (a sort) must Clear it, or its
// positions no longer fit.
class CKeyMoveLog
{
public:
    CKeyMoveLog()
        : m_nFirst(0), m_nCount(0), m_bDrag(false), m_bDragKept(false), m_nDrag(0), m_iDragFrom(-1), m_iDragAt(-1)
    {
    }

    void Clear()
    {
        m_nFirst = 0;
        m_nCount = 0;
        m_bDrag = false;
    }
    // One entry moved from position iFrom to iTo (as ApplyKeyMove moves it). A move to the
    // same place or with a negative position is not kept.
    void Record(int iFrom, int iTo);
    // One step of drag nDrag (a number of its own for every move loop): the dragged entry
    // moved from iFrom to iTo, as RotateOrder moves it. The steps of one drag are one move,
    // from where the drag took the entry to where it stands now; a drag that brings it back
    // to its place keeps nothing.
    void RecordDrag(unsigned nDrag, int iFrom, int iTo);
    bool CanTakeBack() const { return m_nCount > 0; }
    // Moves the entry of the newest move back from its iTo to its iFrom and forgets the move.
    // lpiPos (may be NULL) receives iFrom, where the entry stands again. False, with lpiOrder
    // unchanged, when no move is kept; when the move does not fit n the whole log is
    // forgotten and false comes back too.
    bool TakeBack(int* lpiOrder, int n, int* lpiPos);

private:
    void Push(int iFrom, int iTo);

    int m_aiFrom[KEYMOVE_LOG_MAX];
    int m_aiTo[KEYMOVE_LOG_MAX];
    int m_nFirst; // index of the oldest move kept
    int m_nCount;
    bool m_bDrag;     // the newest change is drag m_nDrag's
    bool m_bDragKept; // ... and the newest move kept is that drag's
    unsigned m_nDrag;
    int m_iDragFrom; // where that drag took its entry from
    int m_iDragAt;   // where the entry stands now
};

#endif
