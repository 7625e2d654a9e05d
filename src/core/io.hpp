#pragma once
// The world a command talks to: standard output, standard error, standard input, which of
// them is a terminal, the colour choice and a snapshot of the environment. Made once by
// main (ProcessIo) or by a test (MemoryIo) and handed down; nothing below reaches for the
// process streams itself.
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/environment.hpp"

namespace kelvra {

// The terminal a full-screen view takes over: keys from `in`, frames to `out`.
struct TerminalDescriptors {
    int in = -1;
    int out = -1;
};

class Io {
public:
    virtual ~Io() = default;

    // Standard output, the text in one piece. A reader that closed the pipe is success;
    // any other write error is thrown as std::system_error.
    virtual void out(std::string_view text) = 0;
    // Standard error, the text in one piece; a failed write is ignored.
    virtual void err(std::string_view text) = 0;
    virtual std::istream& in() = 0;

    // Where a full-screen view draws and reads keys; none for an Io with no terminal to offer
    // (in memory). Whether the descriptors are a terminal shows when the view enters it.
    virtual std::optional<TerminalDescriptors> terminal_descriptors() const { return std::nullopt; }

    // The open files standard output and standard error write to; none in memory.
    virtual std::optional<int> out_descriptor() const { return std::nullopt; }
    virtual std::optional<int> err_descriptor() const { return std::nullopt; }

    // "{text}\n" on standard output.
    void line(std::string_view text);

    // Whether a write to standard output has found its reader gone (a closed pipe): a
    // command that would write for ever stops there.
    bool out_closed() const { return out_closed_; }

    bool out_is_terminal = false;
    bool err_is_terminal = false;
    bool in_is_terminal = false;
    // Colour on standard output: only on a terminal and only while NO_COLOR is unset.
    bool colour = false;
    Environment env;

protected:
    bool out_closed_ = false;
};

// An Io in memory: what was written collects in `stdout_text` and `stderr_text`; standard
// input reads the text given. Not a terminal, no colour, an empty environment unless set.
class MemoryIo final : public Io {
public:
    explicit MemoryIo(std::string input = {}) : input_(std::move(input)) {}

    void out(std::string_view text) override { stdout_text.append(text); }
    void err(std::string_view text) override { stderr_text.append(text); }
    std::istream& in() override { return input_; }

    std::string stdout_text;
    std::string stderr_text;

private:
    std::istringstream input_;
};

}  // namespace kelvra
