#pragma once
// The Io of the running process: the real standard streams and environment. Made once, in
// main; the only product code that touches the process streams.
#include "core/io.hpp"

namespace kelvra {

class ProcessIo final : public Io {
public:
    ProcessIo();

    // Flushed on every write, so a full disk is reported, not lost at exit. Needs SIGPIPE
    // ignored, as main does.
    void out(std::string_view text) override;
    void err(std::string_view text) override;
    std::istream& in() override;
    // Standard input and standard output.
    std::optional<TerminalDescriptors> terminal_descriptors() const override;
};

}  // namespace kelvra
