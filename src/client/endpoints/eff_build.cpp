/*
 * Starts EFF builds on the hub and follows them to their end, for one flight or for a batch. The
 * following loops poll the hub and, between polls, block in a BuildWaiter, which a detached reader
 * thread can wake through a bounded queue. Waiter and thread share the Channel, guarded by its
 * mutex, and each tells the other through a flag that it has stopped. An event only shortens a
 * wait: the state itself is read by the next poll, so losing the stream changes the pace of a loop
 * and not its result.
 */
#include "client/endpoints/eff_build.hpp"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "client/event_stream.hpp"
#include "client/event_stream_request.hpp"
#include "client/hub_errors.hpp"
#include "client/request_recipe.hpp"
#include "core/error_links.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra {

// What the reader thread hands over: an event (with its payload's "batch_id" when that
// is a text), a keep-alive comment, an event that could not be read, or a failed read.
struct WaiterItem {
    // Skipped leaves the waiter listening; Error makes it drop the channel.
    enum class Kind { Event, Comment, Skipped, Error };
    Kind kind = Kind::Event;
    std::optional<std::string> batch_id;
    std::exception_ptr error;  // what the read of a skipped event threw
};

// Held by shared_ptr on both sides, so whichever of waiter and reader ends last frees it. `mutex`
// guards the queue and both flags. The one condition variable serves both directions: an item
// added, an item taken, the reader stopped, the waiter gone.
struct BuildWaiter::Channel {
    // A full queue holds the reader back instead of dropping events: with 16 items queued, the
    // 17th waits until await_build_event takes one or the waiter goes away.
    static constexpr std::size_t kCapacity = 16;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<WaiterItem> items;
    bool closed = false;         // the reader has stopped
    bool receiver_gone = false;  // the waiter has dropped its end
};

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string flight_path(const Uuid& flight_id) { return "/v1/flights/" + flight_id.to_string(); }

// The body is read outside the try, so a failed read keeps its own error and only a decoding
// failure is rethrown with the answer's URL.
template <class T>
T decode_body(HttpAnswer& answer) {
    const std::string body = recipe_detail::read_success_body(answer);
    try {
        return jio::read_record<T>(body);
    } catch (...) {
        recipe_detail::rethrow_as_decode_error(answer.display_url());
    }
}

// StreamEnd must be sorted out before this call, as std::get throws on anything but an
// EventRecord. Whatever is thrown here is caught in the reader loop and becomes a Skipped item
// while the stream is unfinished.
WaiterItem item_of(const StreamItem& read) {
    WaiterItem item;
    if (std::holds_alternative<StreamComment>(read)) {
        item.kind = WaiterItem::Kind::Comment;
        return item;
    }
    const nlohmann::json payload = jio::read_json(std::get<EventRecord>(read).payload.text());
    // An event without a text "batch_id" is still queued, but its empty optional never equals the
    // awaited id.
    if (payload.is_object()) {
        const auto found = payload.find("batch_id");
        if (found != payload.end() && found->is_string()) item.batch_id = found->get<std::string>();
    }
    return item;
}

// The body of the reader thread; nothing escapes it.
void wait_for_build_event(std::unique_ptr<EventStream> stream,
                          std::shared_ptr<BuildWaiter::Channel> channel) noexcept {
    try {
        // Linux allows 15 characters in a thread name, which is exactly this text; a longer one
        // would be refused and the thread would keep its old name.
        pthread_setname_np(pthread_self(), "kelvra-build-wa");
        for (;;) {
            WaiterItem item;
            try {
                const StreamItem read = read_next_event(*stream);
                if (std::holds_alternative<StreamEnd>(read)) break;
                item = item_of(read);
            } catch (...) {
                // One event that cannot be read is passed over; only a broken stream ends
                // the listening.
                item.kind = stream->finished() ? WaiterItem::Kind::Error : WaiterItem::Kind::Skipped;
                item.error = std::current_exception();
            }
            // Locked only after the blocking read, so the waiter can use the channel while this
            // thread waits for the hub.
            std::unique_lock lock(channel->mutex);
            channel->changed.wait(lock, [&] {
                return channel->receiver_gone || channel->items.size() < BuildWaiter::Channel::kCapacity;
            });
            if (channel->receiver_gone) break;
            channel->items.push_back(std::move(item));
            channel->changed.notify_all();
        }
    } catch (...) {
        // falls through to closing: the waiter then pauses instead of listening
    }
    // The stream is released before the lock is taken, so closing it does not hold up the waiter.
    // Each way out of the loop comes through here; without `closed`, a waiter on an empty queue
    // would listen for its full max_wait.
    stream.reset();
    std::lock_guard lock(channel->mutex);
    channel->closed = true;
    channel->changed.notify_all();
}

// Pads a wait to at least `pause`, counted from `start`: with a pause of 2000 ms and 500 ms
// already used it sleeps 1500 ms, and after 2000 ms or more it returns at once.
void sleep_rest(milliseconds pause, Clock::time_point start) {
    const auto until = start + pause;
    if (Clock::now() < until) std::this_thread::sleep_until(until);
}

}  // namespace

// The one reason is repeated for each rule: rules A and B with reason "x" and no requester give
// {"overrides":[{"reason":"x","rule":"A"},{"reason":"x","rule":"B"}],"requested_by":null}.
std::optional<std::string> generate_request_body(const std::optional<OverrideRequest>& overrides,
                                                 bool without_briefing_pdf) {
    nlohmann::json body = nlohmann::json::object();
    if (overrides) {
        auto& list = body["overrides"] = nlohmann::json::array();
        for (const auto& rule : overrides->rules) list.push_back({{"reason", overrides->reason}, {"rule", rule}});
        body["requested_by"] = overrides->requested_by ? nlohmann::json(*overrides->requested_by) : nlohmann::json();
    }
    if (without_briefing_pdf) body["source_briefing_pdf"] = false;
    // With neither overrides nor the PDF switched off there is no body at all, rather than an
    // empty object.
    if (body.empty()) return std::nullopt;
    return jio::write_json(body, jio::Layout::compact);
}

GenerateOutcome generate_eff(const HubClient& client, const Uuid& flight_id, const std::optional<std::string>& format,
                             const std::optional<OverrideRequest>& overrides, bool without_briefing_pdf) {
    HubRequest request;
    request.method = "POST";
    request.path = flight_path(flight_id) + "/eff/generate";
    request.query.emplace_back("wait", "20");
    if (format) request.query.emplace_back("format", *format);
    request.json_body = generate_request_body(overrides, without_briefing_pdf);
    request.limit = client.limits().package_build;
    auto answer = client.send(request);
    const auto status = answer->status();
    // Tested ahead of the general success case: 202 is a 2xx too, but its body describes a job and
    // not a package.
    if (status == 202) return {GenerateOutcome::Accepted{decode_body<EffGenerateAccepted>(*answer)}};
    if (status == 409) {
        std::string body;
        try {
            // Kept as text because it may be used twice: as a readiness record and, failing that,
            // for the hub's error.
            body = answer->read_all();
        } catch (...) {
            std::throw_with_nested(Context("reading the hub's 409 answer"));
        }
        try {
            auto refusal = jio::read_record<EffNotReady>(body);
            // Any other `error` value leaves the try without an exception and ends at the same
            // throw as a body that does not decode.
            if (refusal.error == "eff_not_ready") return {GenerateOutcome::NotReady{std::move(refusal.readiness)}};
        } catch (const std::exception&) {
            // not a readiness refusal: reported as the hub's error below
        }
        throw api_error_from_response(409, lossy_utf8(body));
    }
    if (is_success(status)) return {GenerateOutcome::Built{decode_body<GeneratedPackage>(*answer)}};
    throw_failed_answer(*answer);
}

EffJobStatus get_eff_job(const HubClient& client, const Uuid& flight_id, const Uuid& job_id) {
    return get_json<EffJobStatus>(client, flight_path(flight_id) + "/eff/jobs/" + job_id.to_string());
}

// Polls at once, then again after each wait. "refused", "failed" and "built" end the loop; any
// other state, even an unknown one, counts as still building until the limit.
GenerateOutcome wait_eff_job(const HubClient& client, const Uuid& flight_id, const Uuid& job_id,
                             const BuildWaitTimings& timings, const SkippedEventSink& skipped) {
    const auto deadline = Clock::now() + timings.job_limit;
    // Created before the first poll, so once the stream is open a build that ends between that
    // poll and the wait is found in the queue. The job id is what an event's "batch_id" is
    // compared with, and the minimum pause of 0 lets a match lead straight to the next poll.
    auto waiter = spawn_build_waiter(client, job_id, milliseconds(0), timings, skipped);
    const std::string job = job_id.to_string();
    for (;;) {
        auto status = get_eff_job(client, flight_id, job_id);
        if (status.state == "refused") {
            if (status.readiness) return {GenerateOutcome::NotReady{std::move(*status.readiness)}};
            throw std::runtime_error(fmt::format("the hub refused job {} without a report", job));
        }
        if (status.state == "failed")
            throw std::runtime_error(
                fmt::format("the build failed: {}", status.error ? collapse_ws(*status.error) : "no detail"));
        if (status.state == "built") {
            if (status.package) return {GenerateOutcome::Built{std::move(*status.package)}};
            throw std::runtime_error(fmt::format("the hub built job {} but sent no package", job));
        }
        // Gives up as soon as another poll interval would pass the deadline: with the defaults of
        // 300000 and 2000 ms, no wait begins later than 298000 ms after the start. A wait already
        // begun is not cut short by the limit.
        if (Clock::now() + timings.poll_interval > deadline) {
            // The cast truncates: 300000 ms reads as 5 minutes, 90000 ms as 1.
            const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(timings.job_limit).count();
            throw std::runtime_error(fmt::format(
                "the hub still builds the package after {} minutes (job {}); generating again follows the same build",
                minutes, job));
        }
        waiter->await_build_event();
    }
}

GenerateOutcome generate_and_wait(const HubClient& client, const Uuid& flight_id,
                                  const std::optional<std::string>& format,
                                  const std::optional<OverrideRequest>& overrides, bool without_briefing_pdf,
                                  const BuildWaitTimings& timings, const SkippedEventSink& skipped) {
    auto outcome = generate_eff(client, flight_id, format, overrides, without_briefing_pdf);
    if (const auto* accepted = std::get_if<GenerateOutcome::Accepted>(&outcome.value))
        return wait_eff_job(client, flight_id, accepted->accepted.job_id, timings, skipped);
    return outcome;
}

EffBatchAccepted start_eff_batch(const HubClient& client, const std::optional<std::string>& format,
                                 const std::optional<std::string>& from, const std::optional<std::string>& to) {
    auto text_or_null = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
    const nlohmann::json body = {{"format", text_or_null(format)}, {"from", text_or_null(from)}, {"to", text_or_null(to)}};
    HubRequest request;
    request.method = "POST";
    request.path = "/v1/flights/eff/generate";
    request.json_body = jio::write_json(body, jio::Layout::compact);
    return send_request<EffBatchAccepted>(client, request);
}

EffBatchProgress get_eff_batch(const HubClient& client, const Uuid& batch_id) {
    return get_json<EffBatchProgress>(client, "/v1/flights/eff/batches/" + batch_id.to_string());
}

std::optional<EffBatchProgress> follow_eff_batch(const HubClient& client, const EffBatchAccepted& batch,
                                                 const BuildWaitTimings& timings, const SkippedEventSink& skipped) {
    const bool empty = batch.queued == 0 && batch.skipped == 0 && batch.refused == 0;
    // Unlike a job's 0, the batch pause is a floor: even when a matching event comes at once, the
    // next poll follows no sooner than 2000 ms after the wait began, by default.
    auto waiter = spawn_build_waiter(client, batch.batch_id, timings.batch_pause, timings, skipped);
    // There is no time limit here; the loop ends when the hub says done or when a poll fails.
    for (;;) {
        std::optional<EffBatchProgress> progress;
        try {
            progress = get_eff_batch(client, batch.batch_id);
        } catch (...) {
            if (empty) return std::nullopt;
            throw;
        }
        if (progress->done) return progress;
        waiter->await_build_event();
    }
}

BuildWaiter::BuildWaiter(std::shared_ptr<Channel> channel, milliseconds min_pause, const Uuid& awaited_id,
                         const BuildWaitTimings& timings, SkippedEventSink skipped)
    : channel_(std::move(channel)),
      min_pause_(min_pause),
      poll_interval_(timings.poll_interval),
      max_wait_(timings.max_wait),
      awaited_id_(awaited_id.to_string()),
      skipped_(std::move(skipped)) {}

BuildWaiter::~BuildWaiter() { drop_channel(); }

// A second call does nothing, so the destructor may follow an earlier drop. The notify wakes a
// reader blocked on a full queue, which then sees the flag and ends.
void BuildWaiter::drop_channel() {
    if (!channel_) return;
    {
        std::lock_guard lock(channel_->mutex);
        channel_->receiver_gone = true;
        channel_->changed.notify_all();
    }
    // Reset outside the locked block: if the reader has already ended, this is the last reference,
    // and the mutex must not be destroyed while it is held.
    channel_.reset();
}

// Loops because comments, skipped events and other builds' events do not end the wait. Each round
// listens only for what is left of max_wait since `start`, so a busy stream does not restart the
// clock.
void BuildWaiter::await_build_event() {
    const auto start = Clock::now();
    while (channel_) {
        const auto used = Clock::now() - start;
        // Clamped at zero: after 29000 of 30000 ms there are 1000 left, and once the time is used
        // up the wait only checks the queue without blocking, so items already there are still
        // handled.
        const auto left = used < max_wait_ ? max_wait_ - used : Clock::duration::zero();
        std::unique_lock lock(channel_->mutex);
        channel_->changed.wait_for(lock, left, [&] { return !channel_->items.empty() || channel_->closed; });
        // The queue is looked at before `closed`, so events that came in before the reader stopped
        // still count.
        if (channel_->items.empty()) {
            if (!channel_->closed) return;  // listened long enough
            // drop_channel locks this same mutex, which is not recursive, and may then free it, so
            // the lock has to go first.
            lock.unlock();
            drop_channel();
            break;
        }
        WaiterItem item = std::move(channel_->items.front());
        channel_->items.pop_front();
        channel_->changed.notify_all();
        // Unlocked before the item is handled, so the reader can refill the queue while the sink
        // runs or this thread sleeps.
        lock.unlock();
        if (item.kind == WaiterItem::Kind::Comment) continue;
        if (item.kind == WaiterItem::Kind::Skipped) {
            if (skipped_) skipped_(item.error);
            continue;
        }
        if (item.kind == WaiterItem::Kind::Error) {
            // The stream is not opened again: channel_ stays null, so this wait and the later ones
            // are plain pauses.
            drop_channel();
            break;
        }
        if (item.batch_id == awaited_id_) {
            sleep_rest(min_pause_, start);
            return;
        }
    }
    // Reached only without a channel. A job's minimum is 0, so poll_interval steps in; otherwise
    // the loop would poll without a break. Time spent listening counts: if the stream broke after
    // 1500 ms, a 2000 ms pause sleeps 500 more.
    sleep_rest(min_pause_.count() != 0 ? min_pause_ : poll_interval_, start);
}

std::unique_ptr<BuildWaiter> spawn_build_waiter(const HubClient& client, const Uuid& awaited_id,
                                                milliseconds min_pause, const BuildWaitTimings& timings,
                                                const SkippedEventSink& skipped) {
    std::shared_ptr<BuildWaiter::Channel> channel;
    try {
        auto stream = std::make_unique<EventStream>(open_event_stream(client, std::nullopt, "eff.build_finished"));
        channel = std::make_shared<BuildWaiter::Channel>();
        // The thread owns the stream and its own reference to the channel, so it can outlive the
        // waiter without being joined.
        std::thread(wait_for_build_event, std::move(stream), channel).detach();
    } catch (...) {
        // The channel already exists when starting the thread fails. Kept, it would have no reader
        // to fill or close it, and each wait would last the full max_wait.
        channel.reset();  // no stream, or no thread: plain pauses
    }
    return std::make_unique<BuildWaiter>(std::move(channel), min_pause, awaited_id, timings, skipped);
}

}  // namespace kelvra
