/*
 * Declares `profile list` and prints one row for each saved profile, building the whole table
 * before a single write. URLs are redacted and keys masked.
 */
#include "commands/profile/list.hpp"

#include <string>

#include "config/profile_store.hpp"
#include "core/program_name.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/cell_fit.hpp"
#include "text-fmt/url_redaction.hpp"

namespace kelvra {
namespace {

// The width handed to padded for the name, so that the URLs start in the same column.
constexpr std::size_t kProfileNameColumn = 24;

}  // namespace


cli::CommandSpec profile_list_command() {
    using O = ProfileListOptions;
    return leaf_command<O>(
        {.name = "list", .about = "List all profiles, marking the active one"},
        Need::nothing, &run_profile_list);
}

void run_profile_list(const ProfileListOptions&, Io& io, const Session&) {
    const ProfileStore store = load_profiles(io.env);
    if (store.profiles.empty()) {
        io.out(terminal_safe("No profiles. Add one with: " + program_name() + " profile add <name>\n"));
        return;
    }
    std::string text;
    for (const auto& [name, profile] : store.profiles) {
        // An empty store.active equals no name, so no row is marked then; the space holds the
        // marker's place.
        text += store.active == name ? "▶" : " ";
        text += " " + padded(name, kProfileNameColumn) + "  " + redact_url(profile.base_url) + "  " +
                mask_api_key(profile.api_key) + "\n";
    }
    io.out(terminal_safe(text));
}

}  // namespace kelvra
