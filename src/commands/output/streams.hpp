#pragma once
// Result lines, notes and the colour decision of the one-shot commands.
#include <string_view>

namespace kelvra {

// "{line}\n" on standard output in one piece; a closed pipe is success.
void print_line(std::string_view line);

// A note that accompanies a result, on standard error in one piece (the text carries its
// own line feed and, where wanted, its "note: " prefix). It goes out before the result it
// belongs to; a failed write to standard error is ignored.
void print_note(std::string_view text);

// Colour only on a terminal, and only while NO_COLOR is not set at all (set to any value,
// the empty one included, it turns colour off).
bool colour_enabled();

}  // namespace kelvra
