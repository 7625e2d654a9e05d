/*
 * Fetches one page of the exception board and prints it as JSON or as a table. The parsed options
 * go straight into a single request, and further pages are not followed, so the user moves on with
 * --page.
 */
#include "commands/exceptions/list.hpp"

#include "client/endpoints/exception_endpoints.hpp"
#include "commands/exceptions/exception_texts.hpp"
#include "commands/output/json_output.hpp"

namespace kelvra {

cli::CommandSpec exceptions_list_command() {
    using O = ExceptionsListOptions;
    using K = cli::ValueKind;
    using cli::flag, cli::option;
    return leaf_command<O>(
        {.name = "list",
         .about = "List dispatcher exceptions, newest-detected first (default: unacknowledged only)",
         .args = {flag("all", "all", "Show all exceptions, including already-acknowledged ones").to(&O::all),
                  option("page", "page", "PAGE", K::U32, "Page number (default: 1)").with_default("1").to(&O::page),
                  option("per_page", "per-page", "PER_PAGE", K::U32, "Results per page (default: 50, max: 200)")
                      .with_default("50")
                      .to(&O::per_page)}},
        Need::tenant_key, &run_exceptions_list);
}

void run_exceptions_list(const ExceptionsListOptions& options, Io& io, const Session& session) {
    // The flag is inverted because the request asks for unacknowledged rows only: without --all it
    // passes true. The text below takes options.all uninverted, so keep the two senses apart.
    const auto answer = list_exceptions_page(session.hub(), !options.all, options.page, options.per_page);
    if (session.json) {
        print_json(io, answer);
        return;
    }
    io.out(exceptions_list_text(answer, options.all));
}

}  // namespace kelvra
