#pragma once
// `sigmets FIR[,FIR...]`: current SIGMET/AIRMET messages of FIRs.
#include <string>

#include "commands/command.hpp"

namespace kelvra {

struct SigmetsOptions {
    std::string fir;
};

cli::CommandSpec sigmets_command();
void run_sigmets(const SigmetsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
