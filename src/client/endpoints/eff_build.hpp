#pragma once
// Building EFF packages on the hub: the build request, following a build job to its end,
// the batch build of a departure window, and the waiter that sleeps between two polls
// unless the event stream says a build has finished.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/hub_client.hpp"
#include "models/ops/eff_batches.hpp"
#include "models/ops/eff_generate_outcome.hpp"
#include "values/uuid.hpp"

namespace kelvra {

// A build although some blocking rules fail; the rule ids go to the hub as typed.
struct OverrideRequest {
    std::vector<std::string> rules;
    std::string reason;
    std::optional<std::string> requested_by;
};

// The waits of a build loop; tests shorten them.
struct BuildWaitTimings {
    std::chrono::milliseconds poll_interval{2000};  // a job's pause without a stream
    std::chrono::milliseconds max_wait{30000};      // the longest one wait listens
    std::chrono::milliseconds job_limit{300000};    // when following a job gives up
    std::chrono::milliseconds batch_pause{2000};    // a batch wait's shortest length
};

// Where a build loop tells an event of the stream that could not be read (what the read
// threw), on the loop's own thread. None passes it over: the board's own reader tells it.
using SkippedEventSink = std::function<void(const std::exception_ptr&)>;

// POST /v1/flights/{id}/eff/generate?wait=20[&format=] under the client's build limit.
// Gives Built (2xx), Accepted (202) or NotReady (409 "eff_not_ready"); anything else fails.
GenerateOutcome generate_eff(const HubClient& client, const Uuid& flight_id, const std::optional<std::string>& format,
                             const std::optional<OverrideRequest>& overrides, bool without_briefing_pdf);

// The body generate_eff sends, if any: members sorted, compact.
std::optional<std::string> generate_request_body(const std::optional<OverrideRequest>& overrides,
                                                 bool without_briefing_pdf);

// GET /v1/flights/{id}/eff/jobs/{job}.
EffJobStatus get_eff_job(const HubClient& client, const Uuid& flight_id, const Uuid& job_id);

// Follows a job until it is built, failed or refused; gives Built or NotReady. Gives up
// after the job limit with "the hub still builds the package after {} minutes ...".
GenerateOutcome wait_eff_job(const HubClient& client, const Uuid& flight_id, const Uuid& job_id,
                             const BuildWaitTimings& timings = {}, const SkippedEventSink& skipped = {});

// generate_eff, then wait_eff_job on an Accepted answer: never Accepted.
GenerateOutcome generate_and_wait(const HubClient& client, const Uuid& flight_id,
                                  const std::optional<std::string>& format,
                                  const std::optional<OverrideRequest>& overrides, bool without_briefing_pdf,
                                  const BuildWaitTimings& timings = {}, const SkippedEventSink& skipped = {});

// POST /v1/flights/eff/generate with {"format","from","to"}, each null when not given.
EffBatchAccepted start_eff_batch(const HubClient& client, const std::optional<std::string>& format,
                                 const std::optional<std::string>& from, const std::optional<std::string>& to);

// GET /v1/flights/eff/batches/{id}.
EffBatchProgress get_eff_batch(const HubClient& client, const Uuid& batch_id);

// Polls a batch until the hub reports it done, waiting between polls. A failed poll of a
// batch that queued, skipped and refused nothing gives nothing (there is nothing to follow).
std::optional<EffBatchProgress> follow_eff_batch(const HubClient& client, const EffBatchAccepted& batch,
                                                 const BuildWaitTimings& timings = {},
                                                 const SkippedEventSink& skipped = {});

// The wait between two polls of a job or batch. While the hub's event stream is open, a
// thread "kelvra-build-waiter" reads it into a queue of 16; a wait ends early on an event
// whose payload "batch_id" is the awaited id. Without a stream it is a plain pause. The
// reader thread is never waited for: it ends at its next item once the waiter is gone.
class BuildWaiter {
public:
    struct Channel;  // shared with the reader thread

    BuildWaiter(std::shared_ptr<Channel> channel, std::chrono::milliseconds min_pause, const Uuid& awaited_id,
                const BuildWaitTimings& timings, SkippedEventSink skipped);
    ~BuildWaiter();
    BuildWaiter(const BuildWaiter&) = delete;
    BuildWaiter& operator=(const BuildWaiter&) = delete;

    // One wait; returns when it is time to ask again.
    void await_build_event();
    bool streaming() const { return channel_ != nullptr; }

private:
    void drop_channel();

    std::shared_ptr<Channel> channel_;
    std::chrono::milliseconds min_pause_;
    std::chrono::milliseconds poll_interval_;
    std::chrono::milliseconds max_wait_;
    std::string awaited_id_;
    SkippedEventSink skipped_;
};

// Opens the stream filtered to "eff.build_finished" and starts the reader; any failure
// leaves a waiter without stream. Never fails.
std::unique_ptr<BuildWaiter> spawn_build_waiter(const HubClient& client, const Uuid& awaited_id,
                                                std::chrono::milliseconds min_pause,
                                                const BuildWaitTimings& timings = {},
                                                const SkippedEventSink& skipped = {});

}  // namespace kelvra
