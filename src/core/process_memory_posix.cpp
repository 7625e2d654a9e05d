#include "core/process_memory.hpp"

#include <malloc.h>

namespace kelvra {

void return_large_blocks_when_freed() {
    // A fixed threshold also stops the allocator from raising it as large blocks are freed.
    constexpr int kFromBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kFromBytes);
}

}  // namespace kelvra
