/*
 * Passes command output to Io and picks the streams for reports and notes, so that a file saved to
 * standard output or standard error is not mixed with them.
 */
#include "commands/output/streams.hpp"

#include "core/file_writer.hpp"
#include "core/io.hpp"

namespace kelvra {

bool print_line(Io& io, std::string_view line) {
    io.line(line);
    return !io.out_closed();
}

void print_note(Io& io, std::string_view text) { io.err(text); }

ReportSinks report_sinks(Io& io, const std::optional<std::string>& saved_to) {
    // Both lambdas hold `io` by reference, so the sinks must not outlive it.
    const auto to_out = [&io](std::string_view text) { io.out(text); };
    const auto to_err = [&io](std::string_view text) { io.err(text); };
    const auto lands_in = [&](std::optional<int> descriptor) {
        return saved_to && descriptor && lands_in_descriptor(*saved_to, *descriptor);
    };
    // Reports move to standard error here, so colour is off. This test comes first and wins when
    // both streams lead to the saved file.
    if (lands_in(io.out_descriptor())) return {to_err, to_err, false};
    if (lands_in(io.err_descriptor())) return {to_out, to_out, io.colour};
    return {to_out, to_err, io.colour};
}

}  // namespace kelvra
