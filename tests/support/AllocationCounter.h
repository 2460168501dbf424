#pragma once

#include <cstddef>

namespace quorin::test
{
// Counts heap calls (operator new/delete, malloc/free and friends) made on this
// thread while an instance is alive.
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
