// Programs that always stand first or last: a ranked program may be pinned (lpnRankPin, one
// OrderPin of settings/DataMgr.h per entry of the ranking). The windows of the programs pinned
// first stand before all other buttons, in the ranking's order among themselves; those pinned
// last after all others, likewise; the buttons between follow OrderPlacement's rule with the
// fewest moves among themselves. No Windows header.
//
// Example: Mail pinned first, Paint pinned last, Editor unranked, the shell showing Paint,
// Editor, Mail: the order is Mail, Editor, Paint.
#ifndef KESTREL_ORDERPINS_H
#define KESTREL_ORDERPINS_H

#include "order/OrderPlacement.h"

// The pin and the rank (-1 for none) of each button (n entries each; lpiRank may be NULL), by
// its program's first entry in the ranking. Returns the number of pinned buttons; 0 with
// lpnRankPin NULL.
int PinsOfButtons(const OrderButton* lpButtons, int n, const char* const* lpszRank, const int* lpnRankPin, int nRank,
                  int* lpnPin, int* lpiRank);

// PlaceOrder with the pins: lpiTarget as PlaceOrder fills it. The pinned buttons of a block in
// rank order, a program's windows in the order PlaceOrder gives them (the remembered order,
// else the current one); the unpinned ones placed by PlaceOrder as if the pinned ones were not
// there. Without a pinned button it is PlaceOrder. Returns true when something must move;
// false, with the identity, when nothing must or memory is short.
bool PlacePinnedOrder(const OrderPlacementInput& in, const int* lpnRankPin, int* lpiTarget);

#endif
