/*
 * Runs one stdio session: it settles the url, key and label, builds an McpState over a hub client,
 * hands the key-scope check to a starter function, then gives control to the line loop until input
 * ends. The check runs beside the loop and reports through the same log sink. A check that cannot
 * be started costs a diagnostic, not the session.
 */
#include "mcp/server.hpp"

#include <exception>

#include "client/credential_checks.hpp"
#include "config/profile_store.hpp"
#include "core/error_chain.hpp"
#include "core/terminal_safe.hpp"
#include "mcp/key_scopes.hpp"
#include "mcp/protocol.hpp"

namespace kelvra::mcp {

void check_key_scopes(ScopeCheck job) {
    try {
        report_key_scopes(job.hub, job.label, job.verbose, job.log);
    } catch (...) {
        // report_key_scopes does not fail; a thread lets nothing escape all the same.
    }
}

void serve_stdio(const RunContext& run, const std::optional<std::string>& profile, bool verbose, Io& io,
                 ServeOptions options) {
    std::string url, key, label;
    // A named profile supplies both url and key, so a run without a key of its own can still
    // serve.
    if (profile) {
        const ProfileStore store = load_profiles(io.env);
        const Profile& saved = find_profile(store, *profile);
        url = saved.base_url;
        key = saved.api_key;
        label = "profile '" + *profile + "'";
    } else {
        if (!run.api_key) throw no_api_key_error();
        url = run.hub_url;
        key = *run.api_key;
        label = "the active profile";
    }
    LogSink log = [&io](std::string_view line) { io.err(line); };

    // This client is moved into the job, so the check shares none with the loop that may be
    // answering requests at the same moment.
    HubClient scope_hub = HubClient::new_tenant(url, key, options.limits);
    const HubClient hub = HubClient::new_tenant(url, key, options.limits);
    McpState state(hub, verbose, options.clock, log);
    state.diagnostic("serving " + label + " at " + hub.display_url("") + " on stdio");
    try {
        options.start_scope_check(ScopeCheck{std::move(scope_hub), label, verbose, log});
    } catch (...) {
        state.diagnostic("could not check the key's scopes: " + error_chain_message(std::current_exception()));
    }

    ProtocolWriter writer(io);
    serve_lines(state, io.in(), writer);
}

}  // namespace kelvra::mcp
