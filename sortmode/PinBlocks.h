// The three blocks of an order with pinned programs: the buttons pinned first, the unpinned
// ones, the buttons pinned last (OrderPin of settings/DataMgr.h). An order holds them when
// every button stands in its own block. lpnPin is indexed by the entries of the order (the
// visible ids of sort mode, the current indices of a plan); NULL pins nothing. No Windows
// header.
#ifndef KESTREL_PINBLOCKS_H
#define KESTREL_PINBLOCKS_H

// The positions a button of pin nPin may take among the n entries: lpiLow .. lpiHigh, which
// are the block's edges (an empty block gives lpiLow above lpiHigh).
void PinBlockEdges(const int* lpnPin, int n, int nPin, int* lpiLow, int* lpiHigh);

// iDest, a position the entry iId is moved to, stopped at the edge of the entry's block.
int ClampToPinBlock(const int* lpnPin, int n, int iId, int iDest);

// ApplyKeyMove (KeyMove.h) stopped at the edge of the moved entry's block: false, with
// lpiOrder unchanged, when the entry cannot move or stands at the edge already.
bool ApplyPinnedKeyMove(const int* lpnPin, int* lpiOrder, int n, int iPos, int nKind, int* lpiNewPos);

// lpiOrder (n entries) made to hold the blocks: the entries pinned first, then the others,
// then those pinned last. With lpiRank (the rank of each entry, indexed as lpnPin) the pinned
// entries of a block stand in rank order; entries of equal rank, and every entry without
// lpiRank, keep their order in lpiOrder. Returns true when lpiOrder changed.
bool GatherPinBlocks(const int* lpnPin, const int* lpiRank, int n, int* lpiOrder);

#endif
