#pragma once
// Interactive prompts on the terminal. Their errors are plain runtime errors.
#include <iosfwd>
#include <string>
#include <string_view>

namespace kelvra {

class Io;

// Writes `label` as it is, reads one line and returns it trimmed. Errors: "unexpected
// end of input", "value cannot be empty", or the stream failure.
std::string prompt_line(std::string_view label, std::istream& in, std::ostream& out);

// Writes `label` to the terminal (standard input when it is one, else /dev/tty, never
// standard output), reads a secret from it in raw mode echoing one "*" per character, and returns it untrimmed. Ctrl-C and Ctrl-D give "interrupted"; Enter on an
// empty input gives "password cannot be empty". The terminal mode is restored on every
// way out.
std::string prompt_secret(std::string_view label, Io& io);

}  // namespace kelvra
