#pragma once

#include <cstddef>

// AddressSanitizer and ThreadSanitizer bring their own allocator. Under them
// the counter steps aside (replacing malloc and new would hide every heap
// block from the sanitizer): it counts nothing and the tests that only check
// heap calls skip themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define QUORIN_ALLOCATION_COUNTER_OFF 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define QUORIN_ALLOCATION_COUNTER_OFF 1
 #endif
#endif

#ifdef QUORIN_ALLOCATION_COUNTER_OFF
 #define QUORIN_SKIP_WITHOUT_ALLOCATION_COUNTER() GTEST_SKIP() << "heap calls are not counted under a sanitizer"
#else
 #define QUORIN_SKIP_WITHOUT_ALLOCATION_COUNTER() static_cast<void> (0)
#endif

namespace quorin::test
{
// Counts heap calls (operator new/delete, malloc/free and friends) made on this
// thread while an instance is alive (always none under a sanitizer).
class AllocationScope
{
public:
    AllocationScope() noexcept;
    ~AllocationScope();

    AllocationScope (const AllocationScope&) = delete;
    AllocationScope& operator= (const AllocationScope&) = delete;

    std::size_t heapCalls() const noexcept;

private:
    std::size_t startCount;
};
} // namespace quorin::test
