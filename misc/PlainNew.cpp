// The global allocation functions of the shipped program, on malloc and free.
//
// The library's own operator new reports failure by throwing; even its nothrow form catches
// that exception inside. Linking it drags in the unwinder and, through the posix thread model,
// winpthreads, whose imports (GetTickCount64, AddVectoredExceptionHandler) Windows 2000 and XP
// do not have: the program would not load there. The program is built without exceptions and
// tests every allocation for NULL, so a plain malloc is all it needs.
#include <new>
#include <stdlib.h>

void* operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    return malloc(nSize ? nSize : 1);
}

void* operator new[](size_t nSize, const std::nothrow_t&) noexcept
{
    return malloc(nSize ? nSize : 1);
}

// A throwing new has nowhere to throw to: a NULL here must not be used, so stop.
void* operator new(size_t nSize)
{
    void* lp = malloc(nSize ? nSize : 1);
    if (!lp)
        abort();
    return lp;
}

void* operator new[](size_t nSize)
{
    void* lp = malloc(nSize ? nSize : 1);
    if (!lp)
        abort();
    return lp;
}

void operator delete(void* lp) noexcept
{
    free(lp);
}
void operator delete[](void* lp) noexcept
{
    free(lp);
}
void operator delete(void* lp, size_t) noexcept
{
    free(lp);
}
void operator delete[](void* lp, size_t) noexcept
{
    free(lp);
}
void operator delete(void* lp, const std::nothrow_t&) noexcept
{
    free(lp);
}
void operator delete[](void* lp, const std::nothrow_t&) noexcept
{
    free(lp);
}
