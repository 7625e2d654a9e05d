/*
 * Walks an exception's chain to work out an exit code, an optional hint and the text to print. The
 * hint comes from a walk of its own, so it can accompany whatever exit code was chosen. Rendering
 * takes the code as an argument: report_and_exit computes it once and uses the same number for the
 * JSON body and the process. Messages and hints pass through terminal_safe before they are put
 * into the output.
 */
#include "core/error_report.hpp"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "core/hub_hosts.hpp"
#include "core/io.hpp"
#include "core/program_name.hpp"
#include "core/terminal_safe.hpp"

namespace kelvra {
namespace {

// The results are FailureKind numbers: 429 and 503 both give 7 (unavailable), while 409 falls
// through to the general 1.
int code_for_status(std::uint16_t status) {
    switch (status) {
        case 400: return 2;
        case 401:
        case 403: return 3;
        case 404: return 4;
        case 429: return 7;
        default: return status >= 500 && status <= 599 ? 7 : 1;
    }
}

// The host part of a URL as written: after "://", past any user information, up to
// the port, path, query or fragment. An IPv6 host keeps its brackets.
std::string_view url_host(std::string_view url) {
    const auto scheme_end = url.find("://");
    std::string_view rest = scheme_end == std::string_view::npos ? url : url.substr(scheme_end + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // Brackets are handled before the port: cutting "[::1]:8080" at its first colon would leave
    // just "[".
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        return close == std::string_view::npos ? rest : rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find(':'));
}

}  // namespace

int exit_code_for(const std::exception_ptr& error) {
    int code = 1;
    // The callback returns false to end the walk and true to go on to the next deeper link.
    walk_error_chain(error, [&](const ErrorLink& link) {
        if (const auto* failure = link.as<Failure>()) {
            code = exit_code_of(failure->kind());
            return false;
        }
        if (link.as<UnknownEndpoint>()) {
            code = exit_code_of(FailureKind::HubTooOld);
            return false;
        }
        if (const auto* api = link.as<ApiError>()) {
            code = code_for_status(api->status());
            return false;
        }
        // An HttpError of kind Other does not decide, so a deeper link can still set the code.
        if (const auto* http = link.as<HttpError>(); http && http->kind() != HttpErrorKind::Other) {
            code = exit_code_of(FailureKind::Unreachable);
            return false;
        }
        return true;
    });
    return code;
}

std::optional<std::string> old_host_hint(const std::exception_ptr& error,
                                         std::string_view former_host,
                                         std::string_view current_host) {
    std::optional<std::string> hint;
    walk_error_chain(error, [&](const ErrorLink& link) {
        const auto* http = link.as<HttpError>();
        // A transport error without a URL, or with another host, is passed over and deeper links
        // are still tried.
        if (!http || !http->url() || url_host(*http->url()) != former_host) return true;
        hint = fmt::format(
            "{0} is now https://{1}: run `{2} profile add <name> --base-url https://{1}` (or change "
            "base_url in profiles.toml, or KELVRA_HUB_URL)",
            former_host, current_host, program_name());
        return false;
    });
    return hint;
}

std::optional<std::string> old_host_hint(const std::exception_ptr& error) {
    return old_host_hint(error, kFormerHubHost, kCurrentHubHost);
}

std::string render_error(const std::exception_ptr& error, int exit_code, bool json) {
    const std::string message = terminal_safe(error_chain_message(error));
    std::optional<std::string> hint = old_host_hint(error);
    if (hint) hint = terminal_safe(*hint);
    if (!json) return hint ? fmt::format("error: {}\nhint: {}", message, *hint) : "error: " + message;

    nlohmann::json body = nlohmann::json::object();
    body["exit_code"] = exit_code;
    if (hint) body["hint"] = *hint;
    // The kind is derived from the number, not from the exception, so both fields agree: 4 gives
    // "not_found".
    body["kind"] = kind_name(exit_code);
    body["message"] = message;
    const nlohmann::json object = {{"error", std::move(body)}};
    // With -1 the object stays on one line. The replace handler substitutes invalid UTF-8, where
    // the default would throw while an error is being reported.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void report_and_exit(Io& io, const std::exception_ptr& error, bool json) {
    const int code = exit_code_for(error);
    io.err(render_error(error, code, json) + "\n");
    // Nothing is left to save once the report is out: what the run held was released while
    // the error unwound. The libraries' exit-time teardown (the TLS library frees every table
    // it built at load) would cost about as much as the failed request itself.
    std::fflush(nullptr);
    // _Exit runs no static destructors or atexit handlers, so stdio buffers have to be flushed
    // before it.
    std::_Exit(code);
}

// Only the outermost message is shown, but the hint may come from any depth of the chain.
std::string error_one_line(const std::exception_ptr& error) {
    const std::string message = terminal_safe(error_outer_message(error));
    if (auto hint = old_host_hint(error)) return fmt::format("{} \u2014 {}", message, terminal_safe(*hint));
    return message;
}

}  // namespace kelvra
