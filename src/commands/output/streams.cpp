#include "commands/output/streams.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/stdout_writer.hpp"

namespace kelvra {

void print_line(std::string_view line) {
    std::string text(line);
    text += '\n';
    print_stdout(text);
}

void print_note(std::string_view text) {
    flockfile(stderr);
    if (std::fwrite(text.data(), 1, text.size(), stderr) != text.size() ||
        std::fflush(stderr) != 0)
        clearerr(stderr);
    funlockfile(stderr);
}

bool colour_enabled() {
    return ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
}

}  // namespace kelvra
