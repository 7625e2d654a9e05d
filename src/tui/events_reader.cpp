/*
 * Runs one connection of the hub's event stream and turns every way it can end into a single
 * ReaderReport. Reader::run opens the stream, then loops: read an item, note its id, send the news
 * to the UI. The id noted last goes into the report, so a later connection can resume from it. The
 * generation given at the start is compared with the watcher's shared one between steps, and a
 * difference ends the reader without further news.
 */
#include "tui/events_reader.hpp"

#include <pthread.h>

#include <nlohmann/json.hpp>

#include <exception>

#include "client/event_stream_request.hpp"
#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "json-io/json_value.hpp"
#include "views/skipped_texts.hpp"

namespace kelvra {
namespace {

using Clock = std::chrono::steady_clock;

class Reader {
public:
    // s_ is declared before last_id_, so it is already filled when last_id_ is read from it;
    // reading from start here would read a moved-from object.
    explicit Reader(ReaderStart start) : s_(std::move(start)), last_id_(s_.last_event_id) {}

    ReaderReport run() {
        std::optional<EventStream> stream;
        try {
            stream.emplace(open_event_stream(*s_.client, s_.last_event_id, std::nullopt));
        } catch (...) {
            return report(ReaderOpenFailed{is_permanent_open_failure(std::current_exception())});
        }
        // Counted from here, connected_for leaves out the time spent opening.
        opened_ = Clock::now();
        // Opening can take long enough for the UI to switch tenant or hub, so the generation is
        // compared before Connected is sent.
        if (!current()) return ended();
        if (!s_.ui->send(StreamNews::connected())) return ui_refused();
        for (;;) {
            StreamItem item;
            try {
                item = read_next_event(*stream);
            } catch (...) {
                if (!current()) return ended();
                // A finished stream gives nothing more; on any other error the loop goes on to the
                // next item.
                if (stream->finished()) return ended();
                // An event that cannot be read is skipped, told once, and the next connection
                // resumes after it: resuming before it would meet it again, forever.
                if (auto skipped = skipped_stream_event(std::current_exception())) {
                    if (skipped->resume_id) last_id_ = *skipped->resume_id;
                    if (!s_.ui->send(StreamNews::unreadable(std::move(skipped->skipped)))) return ui_refused();
                }
                continue;
            }
            if (std::holds_alternative<StreamEnd>(item)) return ended();
            if (!current()) return ended();
            if (auto* event = std::get_if<EventRecord>(&item)) {
                // The id moves on before the news is built and sent, so an error in between still
                // reports this event as read.
                last_id_ = event->id;
                StreamNews news = StreamNews::event(std::move(event->type), flight_id_of_payload(event->payload));
                if (!s_.ui->send(std::move(news))) return ui_refused();
            }
        }
    }

    ReaderReport ended() const { return report(ReaderEnded{Clock::now() - opened_}); }

private:
    bool current() const { return s_.watcher->generation.load() == s_.generation; }

    // A refusal after the generation moved on counts as an ordinary end, not as a closed UI.
    ReaderReport ui_refused() const { return current() ? report(ReaderUiClosed{}) : ended(); }

    ReaderReport report(ReaderOutcome outcome) const { return ReaderReport{last_id_, outcome, s_.generation}; }

    ReaderStart s_;
    std::optional<std::int64_t> last_id_;
    // Set at construction too, so that ended() has a start time even when run() threw before the
    // stream was open.
    Clock::time_point opened_ = Clock::now();
};

}  // namespace

bool is_permanent_open_failure(const std::exception_ptr& error) {
    if (find_error_link<UnknownEndpoint>(error)) return true;
    // Other statuses, such as 500, and errors without an ApiError give false.
    if (const auto api = find_error_link<ApiError>(error)) {
        const auto status = api->status();
        return status == 401 || status == 403 || status == 404;
    }
    return false;
}

std::optional<Uuid> flight_id_of_payload(const jio::RawJson& raw) {
    const nlohmann::json payload = jio::read_json(raw);
    if (!payload.is_object()) return std::nullopt;
    const auto it = payload.find("canonical_id");
    if (it == payload.end() || !it->is_string()) return std::nullopt;
    return Uuid::parse(it->get_ref<const std::string&>());
}

void run_events_reader(ReaderStart start) noexcept {
    // Copied before start is moved away, because the sink must outlive the Reader that takes the
    // rest.
    auto reports = start.reports;
    std::optional<ReaderReport> report;
    {
        // Declared outside the try so that the handler can still ask it for the last id.
        Reader reader(std::move(start));
        try {
            report = reader.run();
        } catch (...) {
            report = reader.ended();
        }
    }  // the stream, the client and the UI queue are released before the report goes
    try {
        if (reports) reports->send(std::move(*report));
    } catch (...) {
        // the watcher is gone; nothing else can be told
    }
}

std::thread spawn_events_reader(ReaderStart start) {
    return std::thread([start = std::move(start)]() mutable {
        // The system keeps 15 bytes of a thread name.
        pthread_setname_np(pthread_self(), "kelvra-events-r");
        run_events_reader(std::move(start));
    });
}

}  // namespace kelvra
