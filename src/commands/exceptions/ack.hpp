#pragma once
// `exceptions ack ID`: acknowledges an exception.
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "values/uuid.hpp"

namespace kelvra {

struct ExceptionsAckOptions {
    Uuid id;
    std::optional<std::string> by;
};

cli::CommandSpec exceptions_ack_command();
void run_exceptions_ack(const ExceptionsAckOptions& options, Io& io, const Session& session);

}  // namespace kelvra
