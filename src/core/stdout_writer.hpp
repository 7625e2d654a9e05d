#pragma once
// Writing finished output to standard output.
#include <string_view>

namespace kelvra {

// Writes the whole text (no newline added) under the stdout lock and flushes it. A
// reader that has closed the pipe, or a closed standard output, is success; any other write error is thrown as
// std::system_error. Needs SIGPIPE ignored, as main does.
void print_stdout(std::string_view text);

}  // namespace kelvra
