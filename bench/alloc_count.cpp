// Preloaded into a kelvra run (LD_PRELOAD), counts the allocations made through operator new
// and writes the count to the file named by KELVRA_ALLOC_COUNT_FILE when the process ends.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Replaces the global operator new and delete forms so that each new adds one to a shared counter
// before its memory is taken from malloc or aligned_alloc. The delete forms all end in free, which
// accepts blocks from both. The static report object writes the total from its destructor when the
// process ends, and writes nothing if the variable is unset.
std::atomic<unsigned long long> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* counted_aligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

struct Report {
    ~Report() {
        const char* path = std::getenv("KELVRA_ALLOC_COUNT_FILE");
        if (path == nullptr) return;
        if (std::FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%llu\n", allocations.load());
            std::fclose(f);
        }
    }
} report;

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form reports failure by null, so the bad_alloc from counted must not leave it.
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
