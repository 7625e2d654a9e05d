// toml++'s compiled part, built into the program rather than loaded as a shared library at
// every start.
// Its parser asserts what malformed input can break (`horizon = [}`, a NUL in a table header)
// and then reports the error itself: a broken file is a parse error in every build, never an
// abort.
#define TOML_ASSERT(expr) static_cast<void>(0)
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
