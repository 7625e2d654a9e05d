/*
 * Starts the EFF requests as jobs on Effects, each answering with one message through its sender.
 * The jobs own their client, sender and arguments, so the caller need not outlive them. Whatever a
 * request throws is caught and sent as the message's error; the build job leaves that step to
 * spawn_flight_job. Readiness jobs return their request number unchanged, which lets the receiver
 * tell an outdated answer from the newest.
 */
#include "tui/eff/eff_jobs.hpp"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "client/endpoints/eff_build.hpp"
#include "client/endpoints/eff_endpoints.hpp"
#include "core/error_chain.hpp"
#include "core/file_writer.hpp"
#include "core/terminal_safe.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/effects.hpp"
#include "tui/flight_job.hpp"
#include "views/flight_readiness.hpp"

namespace kelvra {
namespace {

std::vector<EffReadyFlight> ready_between(const HubClient& client, const UtcTime& from, const UtcTime& to) {
    // Written with "+00:00", the form the readiness list is asked with.
    return list_eff_ready(client, from.to_rfc3339_offset(), to.to_rfc3339_offset()).flights;
}

std::string download_latest(const HubClient& client, const Uuid& id) {
    std::optional<EffPackageSummary> latest = latest_package_or_none(client, id);
    // Having no package is an ordinary answer, shown as text, not an error.
    if (!latest) return "No EFF package yet: [P] builds one";
    DownloadedPackage file = download_package(client, id, latest->id);
    const auto path = free_output_path(".", file.file_name, file.bytes);
    return saved_package_text(file.bytes.size(), path.string(), latest->package_state);
}

// A refusal comes back as a result holding the readiness, so it is told apart from a failure,
// which is thrown. A finished build is downloaded by the id it was just given, not by asking for
// the latest.
PackageBuildResult build_and_save(const HubClient& client, const Uuid& id,
                                  const std::optional<OverrideRequest>& overrides, bool without_briefing) {
    GenerateOutcome outcome = generate_and_wait(client, id, std::nullopt, overrides, without_briefing);
    if (auto* refused = std::get_if<GenerateOutcome::NotReady>(&outcome.value))
        return PackageBuildResult{std::move(refused->readiness)};
    // generate_and_wait follows an accepted build to its end, so it is built here.
    GeneratedPackage package = std::get<GenerateOutcome::Built>(std::move(outcome.value)).package;
    // By now the package exists on the hub, so a failed download has to say so; the context adds
    // the package id to the error.
    DownloadedPackage file = with_context(fmt::format("package {} was built", package.package_id.to_string()),
                                          [&] { return download_package(client, id, package.package_id); });
    const auto path = free_output_path(".", file.file_name, file.bytes);
    // package is moved last because the download above still needs its id.
    return PackageBuildResult{BuiltPackage{std::move(package), path.string()}};
}

}  // namespace

std::string saved_package_text(std::uint64_t bytes, const std::string& path, const std::string& package_state) {
    // Rounds up to whole KB: 1 byte shows as 1 KB, 1024 as 1 and 1025 as 2.
    std::string text = fmt::format("Saved {} KB to {}", (bytes + 1023) / 1024, path);
    // The state is text from the hub, so it passes through terminal_safe before it joins a line
    // meant for the screen.
    if (package_state != "active") text = fmt::format("{} (package {})", text, terminal_safe(package_state));
    return text;
}

void spawn_eff_ready_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, UtcTime from,
                         UtcTime to, RequestNo request) {
    fx.spawn("tui-eff-ready", [client = std::move(client), sender = std::move(sender), from, to, request]() mutable {
        EffReadyLoaded message;
        message.request = request;
        try {
            message.result.value = ready_between(*client, from, to);
        } catch (...) {
            message.result.error = std::current_exception();
        }
        // Dropped before the send, so once the message is out this job no longer keeps the client
        // alive.
        client.reset();
        sender.send(UiMessage{std::move(message)});
    });
}

// Asks for the minute that starts at the flight's time, such as 10:15:00 to 10:16:00. Other
// flights may leave in that minute, so the whole list is sent along with the id of the flight that
// was meant.
void spawn_eff_ready_one_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, Uuid flight,
                             UtcTime std_time, RequestNo request) {
    fx.spawn("tui-eff-ready-one",
             [client = std::move(client), sender = std::move(sender), flight, std_time, request]() mutable {
                 EffReadyFlightLoaded message{flight, {}, request};
                 try {
                     message.result.value = ready_between(*client, std_time, std_time.plus_seconds(60));
                 } catch (...) {
                     message.result.error = std::current_exception();
                 }
                 client.reset();
                 sender.send(UiMessage{std::move(message)});
             });
}

void spawn_eff_download_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                            FlightTarget target) {
    fx.spawn("tui-eff", [client = std::move(client), sender = std::move(sender), target = std::move(target)]() mutable {
        PackageDownloaded message;
        try {
            // hub_id_of is called inside the try, so if it throws, that also arrives as the
            // message's error.
            message.result.value = download_latest(*client, hub_id_of(target));
        } catch (...) {
            message.result.error = std::current_exception();
        }
        client.reset();
        sender.send(UiMessage{std::move(message)});
    });
}

void spawn_eff_generate_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                            FlightTarget target, std::optional<OverrideRequest> overrides, bool without_briefing) {
    // The lambda does just the work and returns its result. It holds its own overrides, since the
    // job may run after this call has returned.
    spawn_flight_job<PackageBuilt>(
        fx, "tui-eff-generate", std::move(client), std::move(sender), std::move(target),
        [overrides = std::move(overrides), without_briefing](const HubClient& c, const FlightTarget& t) {
            return build_and_save(c, hub_id_of(t), overrides, without_briefing);
        });
}

}  // namespace kelvra
