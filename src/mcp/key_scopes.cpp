/*
 * Fetches the tenant's record with the key in question and turns its scopes into at most one log
 * line. Errors of the request and of the log sink are both swallowed, so the check can inform the
 * user but does not stop the caller.
 */
#include "mcp/key_scopes.hpp"

#include <exception>
#include <string>

#include "client/endpoints/tenant_endpoints.hpp"
#include "core/error_chain.hpp"
#include "core/program_name.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra::mcp {
namespace {

void log_line(const LogSink& log, std::string_view prefix, const std::string& text) {
    try {
        // The line feed is added after terminal_safe has run, so the line ending is not subject to
        // its changes.
        log(std::string(prefix) + terminal_safe(text) + "\n");
    } catch (...) {
        // A log line that cannot be written is not worth failing for.
    }
}

}  // namespace

void report_key_scopes(const HubClient& client, std::string_view label, bool verbose, const LogSink& log) {
    TenantInfo tenant;
    try {
        tenant = get_tenant(client);
    } catch (...) {
        if (verbose)
            log_line(log, "kelvra mcp: ",
                     "could not check the key's scopes: " + error_chain_message(std::current_exception()));
        return;
    }
    // Absent scopes mean the hub did not say, which is different from an empty list: that one
    // passes on and ends silently below because nothing is extra.
    if (!tenant.key_scopes) {
        if (verbose)
            log_line(log, "kelvra mcp: ",
                     "the hub does not report the key's scopes; make sure it has only the read scope");
        return;
    }
    // An empty scope grants nothing, so it is no reason to warn and no word in the warning.
    std::vector<std::string> extra;
    for (const auto& scope : *tenant.key_scopes)
        if (scope != "read" && !scope.empty()) extra.push_back(scope);
    if (extra.empty()) return;
    // Written whatever `verbose` says. With the scopes read, write and admin, the joined part
    // reads "write and admin".
    log_line(log, "kelvra mcp: warning: ",
             "the key of " + std::string(label) + " has the " + join_texts(extra, " and ") +
                 " scope as well as read. kelvra mcp only reads, but give the assistant a key with only the read "
                 "scope (`" +
                 program_name() + " admin issue-key TENANT_ID --scopes read --label mcp`), so the hub refuses any "
                 "change whatever the assistant is talked into");
}

}  // namespace kelvra::mcp
