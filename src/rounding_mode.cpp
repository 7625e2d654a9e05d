// The floating-point rounding mode, read and set as the C library does it on x86-64.
//
// The statically linked C++ runtime's long double conversions ask for these two functions,
// which live in the maths library; nothing else in the program needs that library, and loading
// it costs every start. With these copies the link never asks for it; the linker then drops
// them along with the unused conversions, and they hold if anything ever keeps them.
#include <cfenv>

#if defined(__x86_64__)

namespace {

constexpr int kModeBits = FE_TONEAREST | FE_DOWNWARD | FE_UPWARD | FE_TOWARDZERO;
constexpr unsigned kSseModeShift = 3;  // the x87 mode bits sit at 10-11, the SSE ones at 13-14

}  // namespace

extern "C" {

int fegetround() noexcept {
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return control & kModeBits;
}

int fesetround(int mode) noexcept {
    if ((mode & ~kModeBits) != 0) return 1;
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    control = static_cast<unsigned short>((control & ~kModeBits) | mode);
    __asm__ volatile("fldcw %0" : : "m"(control));
    unsigned sse = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    sse = (sse & ~(static_cast<unsigned>(kModeBits) << kSseModeShift)) |
          (static_cast<unsigned>(mode) << kSseModeShift);
    __asm__ volatile("ldmxcsr %0" : : "m"(sse));
    return 0;
}

}  // extern "C"

#endif
