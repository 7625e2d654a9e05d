#pragma once
// Result lines and notes of the one-shot commands, through the run's Io.
#include <functional>
#include <optional>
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

// Where a command's report lines and notes go: reports on standard output, notes on
// standard error. When the file the command saves (`saved_to`) lands in one of the two
// itself (/dev/stdout, /dev/fd/2, a link to one, the file the shell sent it to), that
// stream holds the file alone and both go to the other.
struct ReportSinks {
    std::function<void(std::string_view)> out;  // report lines
    std::function<void(std::string_view)> err;  // notes
    bool colour = false;                        // colour in the report lines
};
ReportSinks report_sinks(Io& io, const std::optional<std::string>& saved_to = std::nullopt);

}  // namespace kelvra
