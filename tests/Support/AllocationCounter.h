#pragma once
// Counts the heap allocations made on this thread while a counter lives
// (operator new is replaced for the whole test binary; it only counts).

#include <cstddef>

namespace TestSupport {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    std::size_t Count() const;
    // False under AddressSanitizer, where operator new is not replaced.
    static bool Available();
};

}  // namespace TestSupport
