/*
 * Declares `profile use` and makes a saved profile the active one by loading the store, changing
 * its active name and saving it back.
 */
#include "commands/profile/use.hpp"

#include "config/profile_store.hpp"
#include "core/failure.hpp"
#include "core/program_name.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {

cli::CommandSpec profile_use_command() {
    using O = ProfileUseOptions;
    using K = cli::ValueKind;
    using cli::positional;
    return leaf_command<O>(
        {.name = "use", .about = "Switch the active profile",
         .args = {positional("name", "NAME", K::Text).required().to(&O::name)}},
        Need::nothing, &run_profile_use);
}

void run_profile_use(const ProfileUseOptions& options, Io& io, const Session&) {
    ProfileStore store = load_profiles(io.env);
    // Checked before anything changes, so an unknown name leaves the previous choice in force.
    if (!store.profiles.contains(options.name))
        throw Failure(FailureKind::Other, "profile '" + options.name + "' not found — run `" + program_name() +
                                              " profile list` to see available profiles");
    store.active = options.name;
    save_profiles(store, io.env);
    // Reported after the save, so a save that throws never claims success.
    io.out(terminal_safe("Active profile set to '" + options.name + "'.\n"));
}

}  // namespace kelvra
