#pragma once
// The Io of the running process: the real standard streams and environment. Made once, in
// main; the only product code that touches the process streams.
#include <array>
#include <istream>
#include <memory>
#include <streambuf>

#include "core/io.hpp"

namespace kelvra {

class ProcessIo final : public Io {
public:
    ProcessIo();

    // Flushed on every write, so a full disk is reported, not lost at exit. Needs SIGPIPE
    // ignored, as main does.
    void out(std::string_view text) override;
    void err(std::string_view text) override;
    // Reads descriptor 0 itself: a failed read throws std::system_error out of the buffer
    // (an istream turns it into badbit), so it is never taken for the end of the input.
    std::istream& in() override;
    // Standard input and standard output.
    std::optional<TerminalDescriptors> terminal_descriptors() const override;
    std::optional<int> out_descriptor() const override;
    std::optional<int> err_descriptor() const override;

private:
    class DescriptorInput final : public std::streambuf {
    protected:
        int_type underflow() override;

    private:
        // Left uninitialised: only what a read filled is looked at, and zeroing it would
        // touch 64 KiB of stack at every start.
        std::array<char, 65536> buffer_;
    };

    struct Input {
        DescriptorInput buffer;
        std::istream stream{&buffer};
    };
    // Made when first asked for: a stream sets up the C++ locale, which a run that never reads
    // its input would pay for at start.
    std::unique_ptr<Input> input_;
    // Standard output or error that the program was started without: /dev/null holds
    // their place, and output counts as gone to a reader that left.
    bool out_missing_ = false;
    bool err_missing_ = false;
};

}  // namespace kelvra
