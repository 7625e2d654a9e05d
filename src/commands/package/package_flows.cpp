/*
 * Carries out the package commands against the hub and writes the results through the caller's
 * sinks. A flow for one flight first resolves the given reference to a flight id, then calls the
 * hub with it and formats the answer as text or, where the command offers it, JSON. Outcomes of
 * single builds meet in report_outcome, which prints before it throws, so the reader sees the
 * report and the command still ends with its error. Failures travel as exceptions, and some gain
 * context telling what was already built or saved.
 */
#include "commands/package/package_flows.hpp"

#include <array>

#include <fmt/format.h>

#include "client/endpoints/eff_endpoints.hpp"
#include "commands/flight/required_flight.hpp"
#include "commands/output/streams.hpp"
#include "commands/output/tables.hpp"
#include "config/default_actor.hpp"
#include "core/error_links.hpp"
#include "core/file_writer.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/record.hpp"
#include "text-fmt/absent_mark.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/time_text.hpp"
#include "views/eff_build_texts.hpp"
#include "views/skipped_texts.hpp"

namespace kelvra {
namespace {


// Rows are filled by position, so the member order must match the values pushed in
// ready_flights_flow; as all are strings, a mix-up would compile and put values under wrong
// captions.
struct ReadyFlightTableRow {
    std::string flight, std, ready, failing, warnings, active, stale;
    static constexpr std::array<Column<ReadyFlightTableRow>, 7> columns() {
        return {{{"Flight", &ReadyFlightTableRow::flight},
                 {"STD", &ReadyFlightTableRow::std},
                 {"Ready", &ReadyFlightTableRow::ready},
                 {"Failing", &ReadyFlightTableRow::failing},
                 {"Warnings", &ReadyFlightTableRow::warnings},
                 {"Active", &ReadyFlightTableRow::active},
                 {"Stale", &ReadyFlightTableRow::stale}}};
    }
};

// Filled by position as well, in list_packages_flow.
struct PackageTableRow {
    std::string package, state, built, file;
    static constexpr std::array<Column<PackageTableRow>, 4> columns() {
        return {{{"Package", &PackageTableRow::package},
                 {"State", &PackageTableRow::state},
                 {"Built", &PackageTableRow::built},
                 {"File", &PackageTableRow::file}}};
    }
};

// An empty list shows the absent mark instead of a blank cell; R7 and R10 give "R7, R10".
std::string joined_or_none(const std::vector<std::string>& items) {
    if (items.empty()) return std::string(kAbsent);
    return join_texts(items, ", ", [](const std::string& item) { return terminal_safe(item); });
}

// The route needs both ends: with `dep` set but `arr` absent, the name falls through to the
// canonical id.
std::string ready_flight_name(const EffReadyFlight& f) {
    if (f.flight_number) return terminal_safe(*f.flight_number);
    if (f.dep && f.arr) return terminal_safe(*f.dep) + "\u2192" + terminal_safe(*f.arr);
    return f.canonical_id.to_string();
}

// The line feed is joined here so that one sink call writes the whole document.
template <class T>
std::string pretty(const T& value) {
    return jio::write_record(value, jio::Layout::pretty) + "\n";
}

// An absent bound stays absent, so the endpoint call can tell it from a given one.
std::optional<std::string> optional_zone(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return ensure_zone(*text);
}

// Writes the outcome (JSON or text) and throws the not-ready failure after it.
void report_outcome(const GenerateOutcome& outcome, bool json, const ReportSinks& io) {
    // An outcome that is neither Built nor NotReady prints nothing in JSON mode.
    if (json) {
        if (const auto* built = std::get_if<GenerateOutcome::Built>(&outcome.value))
            io.out(pretty(built->package));
        else if (const auto* refused = std::get_if<GenerateOutcome::NotReady>(&outcome.value))
            io.out(serialize_readiness_report(refused->readiness) + "\n");
    }
    // Made in JSON mode too, because its error decides how the command ends; only the text is left
    // out there.
    auto report = report_generate_outcome(outcome, io.colour);
    if (!json) io.out(report.text);
    if (report.error) throw *report.error;
}

// A build's waiter tells each event of the stream it could not read among the notes.
SkippedEventSink skipped_warnings(const ReportSinks& io) {
    // The returned sink keeps a reference to `io`, so the ReportSinks must outlive the wait it is
    // handed to. Errors that skipped_stream_event does not recognise leave no note.
    return [&io](const std::exception_ptr& error) {
        if (const auto skipped = skipped_stream_event(error)) io.err(skipped_warning(skipped->skipped));
    };
}

// Prints what follows a saved file; a failure there still says where the file is.
template <class Print>
void reporting_saved(std::string_view path, Print print) {
    try {
        print();
    } catch (...) {
        // Called inside the handler so that the original exception is nested under the context and
        // not lost.
        std::throw_with_nested(Context(fmt::format("the package was saved to {} but not reported", path)));
    }
}

}  // namespace

std::string saved_line(std::uint64_t bytes, std::string_view path) {
    return fmt::format("Saved {} KB to {}\n", size_in_kb(bytes), terminal_safe(path));
}

void check_package_flow(const HubClient& client, bool json, const FlightRef& id, const ReportSinks& io) {
    // The lookup gets the notes sink, so whatever it writes goes among the notes and not into the
    // report.
    const auto flight = require_flight_id(client, id, io.err);
    const auto report = get_readiness(client, flight);
    io.out(json ? serialize_readiness_report(report) + "\n" : print_readiness(report, io.colour));
}

void ready_flights_flow(const HubClient& client, bool json, const std::optional<std::string>& from,
                        const std::optional<std::string>& to, const ReportSinks& io) {
    const auto list = list_eff_ready(client, optional_zone(from), optional_zone(to));
    // JSON returns before the empty test, so an empty window still gives a document and not the
    // sentence below.
    if (json) return io.out(pretty(list));
    if (list.flights.empty()) return io.out("No flights in the window.\n");
    std::vector<ReadyFlightTableRow> rows;
    for (const auto& f : list.flights)
        rows.push_back({ready_flight_name(f), format_utc_minute(f.std), f.ready ? "\u2713" : "\u2717",
                        joined_or_none(f.failing), joined_or_none(f.warnings), f.has_active_package ? "yes" : "no",
                        f.stale ? "yes" : "no"});
    io.out(render_rows(rows) + "\n");
}

void generate_package_flow(const HubClient& client, bool json, const GenerateRequest& request, const ReportSinks& io,
                           const BuildWaitTimings& timings) {
    const auto flight = require_flight_id(client, request.id, io.err);
    std::optional<OverrideRequest> overrides;
    // Overrides go out only with a reason and at least one rule. The name comes from --by, else
    // from default_by, else it stays absent; default_by may hold no function, so it is tested
    // before the call.
    if (request.reason && !request.overrides.empty())
        overrides = OverrideRequest{request.overrides, *request.reason, request.by ? request.by : request.default_by ? request.default_by() : std::nullopt};
    auto outcome = generate_eff(client, flight, request.format, overrides, false);
    if (const auto* accepted = std::get_if<GenerateOutcome::Accepted>(&outcome.value)) {
        const std::string job = accepted->accepted.job_id.to_string();
        // This path ends without report_outcome: the build is unfinished, and leaving it to the
        // hub counts as success.
        if (request.no_wait) {
            if (json) return io.out(pretty(accepted->accepted));
            return io.out(fmt::format("Building on the hub (job {}).\nRun the same command again to follow it; the "
                                      "package appears in `kelvra package list` once built.\n",
                                      job));
        }
        // Sent as a note so that in JSON mode the report sink receives the document alone.
        io.err(fmt::format("The hub is still building the package (job {}); waiting for it...\n", job));
        // `accepted` points into `outcome`, so it must not be used after this assignment. Its job
        // id is read before the new value is stored.
        outcome = wait_eff_job(client, flight, accepted->accepted.job_id, timings, skipped_warnings(io));
    }
    report_outcome(outcome, json, io);
}

void generate_batch_flow(const HubClient& client, bool json, const BatchRequest& request, const ReportSinks& io,
                         const BuildWaitTimings& timings) {
    const auto batch = start_eff_batch(client, request.format, optional_zone(request.from), optional_zone(request.to));
    if (!request.wait) return io.out(json ? pretty(batch) : batch_line(batch));
    // In JSON mode the start of the batch is not printed when waiting, so that it and the progress
    // do not become two documents.
    if (!json) io.out(batch_line(batch));
    const auto progress = follow_eff_batch(client, batch, timings, skipped_warnings(io));
    if (!progress) return;  // an empty batch whose progress the hub no longer has
    io.out(json ? pretty(*progress) : batch_summary(*progress));
    // Thrown after the summary is out, so a batch with failed builds is still reported in full.
    if (auto failure = batch_failure(*progress)) throw *failure;
}

void list_packages_flow(const HubClient& client, bool json, const FlightRef& id, const ReportSinks& io) {
    const auto flight = require_flight_id(client, id, io.err);
    const auto packages = list_packages(client, flight);
    // As with the ready list, JSON comes first so that no packages still gives a document.
    if (json) return io.out(pretty(packages));
    if (packages.empty()) return io.out("No packages built for this flight.\n");
    std::vector<PackageTableRow> rows;
    for (const auto& p : packages)
        rows.push_back({p.id.to_string(), terminal_safe(p.package_state), format_utc_minute(p.created_at),
                        p.file_name ? terminal_safe(*p.file_name) : std::string(kAbsent)});
    io.out(render_rows(rows) + "\n");
}

void download_package_flow(const HubClient& client, const FlightRef& id, const std::optional<Uuid>& package,
                           const std::optional<std::string>& output, const ReportSinks& io) {
    const auto flight = require_flight_id(client, id, io.err);
    const Uuid package_id = package ? *package : get_latest_package(client, flight).id;
    const auto file = download_package(client, flight, package_id);
    // The returned path is the one to report, since `output` may be absent or name a directory.
    const auto path = save_downloaded_file(output, file.file_name, file.bytes);
    reporting_saved(path, [&] { io.out(saved_line(file.bytes.size(), path)); });
}

void eff_flow(const HubClient& client, const EffRequest& request, const ReportSinks& io,
              const BuildWaitTimings& timings) {
    if (request.mass_unit)
        io.err("note: --mass-unit changes nothing any more: the package's masses are in the plan's own unit (kg or "
               "lb)\n");
    const auto flight = require_flight_id(client, request.id, io.err);
    // No overrides are sent from here, so a flight that is not ready leaves through the `!built`
    // branch.
    const auto outcome =
        generate_and_wait(client, flight, request.format, std::nullopt, false, timings, skipped_warnings(io));
    const auto* built = std::get_if<GenerateOutcome::Built>(&outcome.value);
    if (!built) return report_outcome(outcome, false, io);  // not ready: the report, then its failure
    // The hub has built the package: an output that fails must not cost the file, so a
    // failed report waits until the file is saved.
    std::exception_ptr report_failure;
    try {
        report_outcome(outcome, false, io);
    } catch (...) {
        // Holding the exception_ptr keeps the failure alive beyond this handler until it is
        // rethrown below.
        report_failure = std::current_exception();
    }
    DownloadedPackage file;
    try {
        file = download_package(client, flight, built->package.package_id);
    } catch (...) {
        // The package exists on the hub even when the download fails, so the error names its id,
        // which `package download` accepts.
        std::throw_with_nested(Context(fmt::format("package {} was built", built->package.package_id.to_string())));
    }
    std::string path;
    if (request.output) {
        write_file_replacing(*request.output, file.bytes);
        path = *request.output;
    } else {
        path = free_output_path(".", file.file_name, file.bytes).string();
    }
    reporting_saved(path, [&] {
        // Rethrown inside reporting_saved so that the earlier failure gains the context naming the
        // saved file; the "Saved" line is then skipped.
        if (report_failure) std::rethrow_exception(report_failure);
        io.out(saved_line(file.bytes.size(), path));
    });
}

}  // namespace kelvra
