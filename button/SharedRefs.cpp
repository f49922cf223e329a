/*
 * Counts the holders of shared handles in a fixed table. Keep claims a free slot with count 1,
 * AddRef raises the count, and Release lowers it and frees the slot at zero. Find links them all,
 * matching only slots in use.
 */
#include "button/SharedRefs.h"

CSharedRefs::CSharedRefs()
{
    for (int i = 0; i < SHARED_REFS_SLOTS; i++) {
        m_ahHandle[i] = 0;
        m_anRefs[i] = 0;
    }
}

int CSharedRefs::Find(uintptr_t hHandle) const
{
    for (int i = 0; i < SHARED_REFS_SLOTS; i++) {
        if (m_anRefs[i] > 0 && m_ahHandle[i] == hHandle)
            return i;
    }
    return -1;
}

bool CSharedRefs::Keep(uintptr_t hHandle)
{
    // A second slot for the same handle would split its count.
    if (hHandle == 0 || Find(hHandle) >= 0)
        return false;
    for (int i = 0; i < SHARED_REFS_SLOTS; i++) {
        if (m_anRefs[i] == 0) {
            m_ahHandle[i] = hHandle;
            m_anRefs[i] = 1;
            return true;
        }
    }
    return false;
}

bool CSharedRefs::AddRef(uintptr_t hHandle)
{
    const int i = hHandle != 0 ? Find(hHandle) : -1;
    if (i < 0)
        return false;
    m_anRefs[i]++;
    return true;
}

bool CSharedRefs::Release(uintptr_t hHandle)
{
    const int i = hHandle != 0 ? Find(hHandle) : -1;
    if (i < 0)
        return true;
    // Keep, AddRef, Release, Release counts 1, 2, 1, 0, so only the last call returns true.
    if (--m_anRefs[i] > 0)
        return false;
    m_ahHandle[i] = 0;
    return true;
}

int CSharedRefs::Count(uintptr_t hHandle) const
{
    const int i = hHandle != 0 ? Find(hHandle) : -1;
    return i < 0 ? 0 : m_anRefs[i];
}
