/*
 * Carries out the evidence commands against a hub client, with output going through callbacks
 * instead of straight to the Io. Listing pages through events, verifying checks the chain and
 * optional anchors, exporting writes one flight's links, and the hold flows resolve the flight
 * before acting on it. Where verification fails, the result is delivered first and the
 * EvidenceInvalid failure is thrown afterwards.
 */
#include "commands/evidence/evidence_flows.hpp"

#include <fmt/format.h>

#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/retention_hold_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/output/streams.hpp"
#include "config/config_files.hpp"
#include "core/error_links.hpp"
#include "core/failure.hpp"
#include "core/file_writer.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/utf8.hpp"
#include "views/evidence_export.hpp"
#include "views/evidence_texts.hpp"

namespace kelvra {
namespace {

std::string read_anchor_file(const std::string& path) {
    try {
        std::string text = read_text_file(path);
        if (!utf8::is_valid(text)) throw std::runtime_error("stream did not contain valid UTF-8");
        return text;
    } catch (...) {
        // An unreadable file and invalid UTF-8 both end here: the new exception names the path and
        // keeps the first cause nested inside.
        std::throw_with_nested(Context("reading the anchor file " + path));
    }
}

void print_hold_answer(const RetentionHold& hold, bool json, const LinePrinter& print) {
    // Only the text form goes through terminal_safe; the JSON is printed as serialised.
    std::string text = json ? serialize_retention_hold(hold) : terminal_safe(print_hold(hold));
    print(text);
}

}  // namespace

LinePrinter line_printer(Io& io) {
    // The printer holds a reference to io and must not outlive it. Its result tells a flow whether
    // to go on printing.
    return [&io](std::string_view line) { return print_line(io, line); };
}

void list_evidence_flow(const HubClient& client, bool json, const EvidenceListRequest& request,
                        const LinePrinter& print) {
    // Both checks run before the first request, so a bad value prints nothing. The limit is
    // checked even when all pages are asked for.
    if (request.since < 0)
        throw Failure(FailureKind::Usage, fmt::format("--since must be 0 or greater, got {}", request.since));
    if (request.limit < 1 || request.limit > 500)
        throw Failure(FailureKind::Usage, fmt::format("--limit must be between 1 and 500, got {}", request.limit));
    EvidenceQuery query;
    query.since = request.since;
    // With all set, 500 is the page size and not a cap on the total; otherwise one page of at most
    // limit events is fetched. The cast cannot lose anything, as the value lies between 1 and 500.
    query.limit = request.all ? 500 : static_cast<std::uint32_t>(request.limit);
    query.canonical_id = request.flight;
    query.halvo_id = request.halvo_id;
    query.subject_id = request.exception;
    query.type = request.event_type;
    query.from = request.from;
    query.to = request.to;
    std::uint64_t printed = 0;
    bool more = false;
    std::int64_t next_since = 0;
    for (;;) {
        const auto page = list_evidence(client, query);
        for (const auto& event : page.events) {
            // A false from the printer ends the flow at once, even in mid-page, without an error
            // or a closing line.
            if (!print(json ? serialize_evidence_event(event) : evidence_line(event))) return;
            ++printed;
        }
        more = page.has_more;
        next_since = page.next_since;
        if (!request.all || !page.has_more) break;
        // The cursor must move forward. If a page asked for since 200 claims more but answers
        // next_since 200, the same request would repeat forever, so this becomes a failure.
        if (page.next_since <= query.since) throw evidence_paging_failure(query.since, page.next_since);
        query.since = page.next_since;
    }
    // JSON output consists of events only, so the closing messages are kept out of it.
    if (json) return;
    if (printed == 0)
        print("No evidence matches.");
    else if (more)
        print(fmt::format("More available: continue with --since {}  (or use --all)", next_since));
}

void verify_evidence_flow(const HubClient& client, bool json, const std::optional<std::string>& anchors_path,
                          const LinePrinter& print) {
    std::optional<std::string> anchors;
    // The anchors are read before the hub is asked, so a bad file fails without a request.
    if (anchors_path) anchors = read_anchor_file(*anchors_path);
    const auto report = verify_evidence_chain(client);
    std::optional<AnchorCheck> check;
    if (anchors) check = check_evidence_anchors(client, *anchors);
    if (json) {
        // JSON joins both results in one document, with null when no anchors were given. As text
        // they are two prints, and the second is skipped when the first returns false.
        print(verification_json(report, check ? &*check : nullptr));
    } else if (print(terminal_safe(chain_report_text(report))) && check) {
        print(terminal_safe(anchor_check_text(*check)));
    }
    // Thrown after printing, so the reader gets the report as well as the failure. A broken chain
    // is reported ahead of mismatched anchors.
    if (!report.ok) throw Failure(FailureKind::EvidenceInvalid, "the evidence chain failed verification");
    if (check && !check->ok) throw Failure(FailureKind::EvidenceInvalid, "the anchors do not match the evidence chain");
}

void export_evidence_flow(const HubClient& client, const Uuid& flight, const std::optional<std::string>& out,
                          const std::function<void(std::string_view)>& write_out,
                          const std::function<void(std::string_view)>& note) {
    const auto exported = collect_evidence_export(client, flight);
    if (out) {
        try {
            write_file_replacing(*out, exported.text);
        } catch (...) {
            std::throw_with_nested(Context("writing " + *out));
        }
        // Reached only once the file is written, so the note never announces a failed write.
        note(terminal_safe(fmt::format("wrote {} links of flight {} to {}\n", exported.links, flight.to_string(), *out)));
    } else {
        write_out(exported.text);
    }
    // An export that failed verification is still delivered in full; the failure then tells the
    // caller not to rely on the exit alone.
    if (!exported.chain_verified)
        throw Failure(FailureKind::EvidenceInvalid,
                      "exported, but the evidence chain failed verification: see the closing line");
}

void hold_flight_flow(const HubClient& client, bool json, const FlightRef& id, const std::optional<std::string>& reason,
                      const std::optional<std::string>& by, const LinePrinter& print, const NoteSink& notes) {
    const auto flight = require_flight_id(client, id, notes);
    // The presence of a reason decides: with one the hold is set, without one it is only read and
    // by goes unused.
    print_hold_answer(reason ? set_retention_hold(client, flight, *reason, by) : get_retention_hold(client, flight),
                      json, print);
}

void release_hold_flow(const HubClient& client, bool json, const FlightRef& id, const std::optional<std::string>& by,
                       const LinePrinter& print, const NoteSink& notes) {
    // The typed reference is resolved to a flight id first, so a failure there means no release is
    // requested.
    const auto flight = require_flight_id(client, id, notes);
    print_hold_answer(release_retention_hold(client, flight, by), json, print);
}

}  // namespace kelvra
