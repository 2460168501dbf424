/*
 * Replaces the C allocation functions and the global new and delete operators with versions that
 * forward to glibc's __libc_* entry points. While at least one AllocationScope is alive on the
 * calling thread, each of these calls adds to that thread's count. A scope records the thread's
 * running count when it is built and reports the difference from heapCalls(); scopes nest through
 * a depth counter. When QUORIN_ALLOCATION_COUNTER_OFF is defined nothing is replaced, and
 * heapCalls() always returns 0.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#ifndef QUORIN_ALLOCATION_COUNTER_OFF

// glibc's own entry points, so the replacements below can forward to them.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);
}

namespace
{
// Number of live scopes on this thread; calls made on other threads are never charged to a scope
// here.
thread_local int armedDepth = 0;
// Only grows and is never reset, so each scope measures by subtraction and nested scopes each see
// their own span.
thread_local std::size_t callsOnThisThread = 0;

inline void noteHeapCall() noexcept
{
    if (armedDepth > 0)
        ++callsOnThisThread;
}
} // namespace

namespace quorin::test
{
AllocationScope::AllocationScope() noexcept : startCount (callsOnThisThread) { ++armedDepth; }
AllocationScope::~AllocationScope() { --armedDepth; }
std::size_t AllocationScope::heapCalls() const noexcept { return callsOnThisThread - startCount; }
} // namespace quorin::test

extern "C"
{
void* malloc (std::size_t size)
{
    noteHeapCall();
    // Forwarding to the __libc_* entry rather than to the replaced malloc keeps each request
    // counted once.
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    noteHeapCall();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, std::size_t size)
{
    noteHeapCall();
    return __libc_realloc (pointer, size);
}

void free (void* pointer)
{
    // free(nullptr) is not counted, which matches delete on a null pointer.
    if (pointer != nullptr)
        noteHeapCall();
    __libc_free (pointer);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    noteHeapCall();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteHeapCall();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    noteHeapCall();
    void* pointer = __libc_memalign (alignment, size);
    if (pointer == nullptr)
        return 12; // ENOMEM
    *result = pointer;
    return 0;
}
}

void* operator new (std::size_t size)
{
    noteHeapCall();
    // A zero-size request asks libc for one byte so that new still gets a block; null from libc
    // becomes bad_alloc.
    if (void* pointer = __libc_malloc (size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

// The array forms forward to the scalar form, so one new[] counts once.
void* operator new[] (std::size_t size) { return operator new (size); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteHeapCall();
    return __libc_malloc (size == 0 ? 1 : size);
}

void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }

void* operator new (std::size_t size, std::align_val_t alignment)
{
    noteHeapCall();
    if (void* pointer = __libc_memalign (static_cast<std::size_t> (alignment), size == 0 ? 1 : size))
        return pointer;
    throw std::bad_alloc();
}

void* operator new[] (std::size_t size, std::align_val_t alignment) { return operator new (size, alignment); }

void operator delete (void* pointer) noexcept
{
    if (pointer != nullptr)
        noteHeapCall();
    __libc_free (pointer);
}

// Every delete overload ignores size and alignment and funnels into the scalar form, which
// releases through __libc_free, memalign blocks included.
void operator delete[] (void* pointer) noexcept { operator delete (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { operator delete (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { operator delete (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { operator delete (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { operator delete (pointer); }
void operator delete (void* pointer, std::size_t, std::align_val_t) noexcept { operator delete (pointer); }
void operator delete[] (void* pointer, std::size_t, std::align_val_t) noexcept { operator delete (pointer); }
#else

namespace quorin::test
{
AllocationScope::AllocationScope() noexcept : startCount (0) {}
AllocationScope::~AllocationScope() = default;
std::size_t AllocationScope::heapCalls() const noexcept { return 0; }
} // namespace quorin::test
#endif
