#include "commands/output/streams.hpp"

#include "core/io.hpp"

namespace kelvra {

bool print_line(Io& io, std::string_view line) {
    io.line(line);
    return !io.out_closed();
}

void print_note(Io& io, std::string_view text) { io.err(text); }

}  // namespace kelvra
