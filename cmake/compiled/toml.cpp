// toml++'s compiled part, built into the program rather than loaded as a shared library at
// every start.
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
