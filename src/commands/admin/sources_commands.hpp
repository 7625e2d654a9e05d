#pragma once
// The `admin sources` subcommands over an admin client. Output goes through `out`; a
// source name is checked before anything is asked or sent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "commands/admin/admin_commands.hpp"
#include "commands/admin/source_texts.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// Asks for one password: (environment variable, prompt label) -> the password.
using PasswordAsker = std::function<std::string(std::string_view variable, std::string_view label)>;

// One source password: the variable's value when it is set, not empty and valid UTF-8;
// otherwise `prompt` (a masked prompt) when standard input is a terminal; otherwise
// "{variable} is not set and there is no terminal to ask for the password".
std::string ask_source_password(std::string_view variable, std::string_view label,
                                const std::optional<std::string>& value, bool stdin_is_terminal,
                                const std::function<std::string(std::string_view label)>& prompt);

// The partner password, then the customer password.
SourcePasswords source_passwords(const PasswordAsker& ask);

void sources_list(const HubClient& admin, bool json, const Uuid& tenant_id, const TextSink& out);
// Prints the check, then fails when the hub could not connect.
void sources_check(const HubClient& admin, bool json, const Uuid& tenant_id, const std::string& source,
                   const TextSink& out);
// The same line with or without --json.
void sources_remove(const HubClient& admin, const Uuid& tenant_id, const std::string& source, const TextSink& out);

struct SourceAddOptions {
    Uuid tenant_id;
    std::string source;
    SourceSettings settings{};
    std::optional<std::int16_t> priority{};
    bool disabled = false;
};
void sources_add(const HubClient& admin, bool json, const SourceAddOptions& options, const PasswordAsker& ask,
                 const TextSink& out);

struct SourceSetOptions {
    Uuid tenant_id;
    std::string source;
    SourceSettings settings{};
    bool passwords = false;
    std::optional<std::int16_t> priority{};
    bool enable = false;
    bool disable = false;
};
void sources_set(const HubClient& admin, bool json, const SourceSetOptions& options, const PasswordAsker& ask,
                 const TextSink& out);

}  // namespace kelvra
