#pragma once
// The number texts live in text-fmt, where the terminal UI shares them.
#include "text-fmt/number_text.hpp"
