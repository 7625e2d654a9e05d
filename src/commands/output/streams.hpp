#pragma once
// Result lines and notes of the one-shot commands, through the run's Io.
#include <string>
#include <string_view>

namespace kelvra {

class Io;

// "{line}\n" on standard output in one piece; a closed pipe is success. False once the
// reader has closed the pipe.
bool print_line(Io& io, std::string_view line);

// A note that accompanies a result, on standard error in one piece (the text carries its
// own line feed and, where wanted, its "note: " prefix). It goes out before the result it
// belongs to; a failed write to standard error is ignored.
void print_note(Io& io, std::string_view text);

// Whether a file saved to `path` lands in standard output itself (/dev/stdout, a link to
// it, the file the shell sent it to). Standard output then holds that file alone: the
// command's report lines go to standard error.
bool saves_to_standard_output(const Io& io, const std::string& path);

}  // namespace kelvra
