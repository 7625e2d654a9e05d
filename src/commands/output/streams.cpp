#include "commands/output/streams.hpp"

#include "core/file_writer.hpp"
#include "core/io.hpp"

namespace kelvra {

bool print_line(Io& io, std::string_view line) {
    io.line(line);
    return !io.out_closed();
}

void print_note(Io& io, std::string_view text) { io.err(text); }

bool saves_to_standard_output(const Io& io, const std::string& path) {
    const auto out = io.out_descriptor();
    return out && lands_in_descriptor(path, *out);
}

}  // namespace kelvra
