// Reference counts of GDI handles that several overlay buttons share (one font pair, one
// fallback icon for a whole sort mode) instead of one copy each. A handle the table does not
// know has one owner, so releasing it always destroys it: a full table costs copies, never
// correctness.
#ifndef KESTREL_SHAREDREFS_H
#define KESTREL_SHAREDREFS_H

#include <stdint.h>

#define SHARED_REFS_SLOTS 64

class CSharedRefs
{
public:
    CSharedRefs();

    // The handle gets its first reference, its keeper's; false when it is known already, is 0
    // or the table is full (the keeper then owns it alone and gives out copies).
    bool Keep(uintptr_t hHandle);
    // One more holder of a known handle; false when the handle is not known.
    bool AddRef(uintptr_t hHandle);
    // One holder lets go; true when the handle must be destroyed now: the last reference, or a
    // handle the table does not know.
    bool Release(uintptr_t hHandle);
    // References held on the handle; 0 when it is not known.
    int Count(uintptr_t hHandle) const;

private:
    int Find(uintptr_t hHandle) const;

    uintptr_t m_ahHandle[SHARED_REFS_SLOTS];
    int m_anRefs[SHARED_REFS_SLOTS]; // 0: a free slot
};

#endif
