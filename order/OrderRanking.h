// The ranking of programs: the program paths in the user's order, rank 0 first. A new order
// of the taskbar merges into it; programs that are not running keep their place.
#ifndef KESTREL_ORDERRANKING_H
#define KESTREL_ORDERRANKING_H

#define ORDER_RANK_MAX 256 // programs kept in the ranking

// The merge of a new taskbar order into the ranking lpszOld (nOld entries).
// lpszOrder: the program of each visible button, left to right; a program may repeat, and
// NULL or "" (unknown program) is skipped. Programs compare with CompareProgramKeys.
// lpszOut receives pointers into the two inputs (not copies), each program once:
//  - the running programs (those of lpszOrder) in the order of their first button, each
//    pointing into lpszOrder;
//  - every program of lpszOld that is not running stays behind the program that preceded it
//    in lpszOld, so a run of them stays together behind the nearest running program that
//    preceded them there, in their old order; those before every running program of
//    lpszOld come first. Repeats and empty entries of lpszOld are dropped.
// Over nOutMax entries, the last programs of the result that are not running are dropped
// first; if the running programs alone are more, only the first nOutMax of them remain.
// Returns the number of entries written.
int MergeRanking(const char* const* lpszOld, int nOld, const char* const* lpszOrder, int nOrder, const char** lpszOut,
                 int nOutMax);

// Index of the program's first entry in the ranking, or -1 when it has none (NULL and "" have
// none).
int RankOfProgram(const char* const* lpszRank, int nRank, const char* lpszProgram);

#endif
