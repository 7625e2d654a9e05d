#include "commands/output/streams.hpp"

#include "core/io.hpp"

namespace kelvra {

void print_line(Io& io, std::string_view line) { io.line(line); }

void print_note(Io& io, std::string_view text) { io.err(text); }

}  // namespace kelvra
