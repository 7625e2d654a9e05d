#pragma once
// Arguments that several admin commands share.
#include <string_view>

#include "cli/command_spec.hpp"

namespace kelvra {

inline cli::ArgSpec tenant_arg() {
    return cli::positional("tenant_id", "TENANT_ID", cli::ValueKind::Uuid).required();
}

// Any text: the commands' own name rule refuses the rest, the empty name included.
inline cli::ArgSpec source_arg() {
    return cli::positional("source", "SOURCE", cli::ValueKind::Text, "The source's name: halvo or tirna").required();
}

// A live tenant's HALVO credential: required, unless --sandbox, with which it conflicts.
inline cli::ArgSpec halvo_credential(std::string_view id, std::string_view long_name, std::string_view value_name) {
    return cli::option(id, long_name, value_name, cli::ValueKind::Text)
        .required_unless({"sandbox"})
        .conflicts_with({"sandbox"});
}

}  // namespace kelvra
