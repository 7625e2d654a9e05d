/*
 * Starts the background jobs that fetch the exception board's data and send it back as UI
 * messages. A pane's loader marks its slot as loading, takes the request number from that, and
 * copies whatever the query needs into the job, so the job itself does not read AppState. The
 * message repeats the request number and what was asked for, which lets the receiving side drop
 * answers that came too late. spawn_exception_job is the common path for results and errors.
 */
#include "tui/exceptions/exception_loaders.hpp"

#include <exception>
#include <utility>

#include "client/endpoints/evidence_endpoints.hpp"
#include "client/endpoints/exception_endpoints.hpp"
#include "text-fmt/time_text.hpp"
#include "tui/board_rows.hpp"
#include "tui/effects.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"

namespace kelvra {
namespace {

// The flights list is asked for one page of this size and no further one, so it can hold fewer
// flights than the total the hub reports.
constexpr std::int64_t kExceptionsPerPage = 200;
constexpr std::uint32_t kEvidencePerPage = 500;

std::optional<std::string> bound_text(const std::optional<UtcTime>& t) {
    if (!t) return std::nullopt;
    return format_utc_instant(*t);
}

// Oldest first, as the hub sends them; the first failed page fails the whole history.
std::vector<EvidenceEvent> fetch_history(const HubClient& client, const Uuid& exception) {
    std::vector<EvidenceEvent> events;
    EvidenceQuery query;
    query.limit = kEvidencePerPage;
    query.subject_id = exception;
    // At 500 events a page, four pages end the loop after at most 2000 events, even when the hub
    // has more.
    for (int page = 0; page < kHistoryPages; ++page) {
        EvidencePage answer = list_evidence(client, query);
        for (auto& e : answer.events) events.push_back(std::move(e));
        if (!answer.has_more) break;
        // Only the start moves on; the limit and the subject stay the same for each page.
        query.since = answer.next_since;
    }
    return events;
}

// Message needs a result member with value and error; fetch gets the client, and what it returns
// becomes the value. The lambda is mutable because it gives up its client and moves the message
// out.
template <class Message, class Fetch>
void spawn_exception_job(Effects& fx, std::string_view name, std::shared_ptr<const HubClient> client,
                         UiSender sender, Message message, Fetch fetch) {
    fx.spawn(name, [client = std::move(client), sender = std::move(sender), message = std::move(message),
                    fetch = std::move(fetch)]() mutable {
        // A failure travels in the same message as a success. Without an answer in both cases the
        // slot would stay loading.
        try {
            message.result.value = fetch(*client);
        } catch (...) {
            message.result.error = std::current_exception();
        }
        // Released before the send, so this job no longer holds the client when the UI handles the
        // message.
        client.reset();
        sender.send(UiMessage{std::move(message)});
    });
}

const std::vector<FlightExceptionRow>* loaded_detail(const AppState& s) {
    if (s.exceptions.detail.state != SlotState::Loaded || !s.exceptions.detail.value) return nullptr;
    return s.exceptions.detail.value.get();
}

}  // namespace

// The list belongs to no single flight, so the slot is marked without a target. The window is
// worked out from the current time on each call, so a reload also moves the window forward.
void load_exception_flights(AppState& s) {
    const RequestNo request = mark_slot_loading(s.exceptions.flights, std::nullopt);
    const HorizonWindow window = horizon_window(s.exceptions.horizon, s.effects->utc_now());
    spawn_exception_job(
        *s.effects, "tui-exception-flights", s.client, s.ui_sender,
        ExceptionFlightsLoaded{{}, exception_view(s), request},
        [from = bound_text(window.start), to = bound_text(window.end), unacknowledged = !s.exceptions.show_all](
            const HubClient& c) { return list_exception_flights(c, unacknowledged, from, to, kExceptionsPerPage); });
}

void load_exception_detail(AppState& s) {
    const auto& flights = s.exceptions.flights;
    if (flights.state != SlotState::Loaded || !flights.value || s.exceptions.selected >= flights.value->size()) return;
    const Uuid id = (*flights.value)[s.exceptions.selected].canonical_id;
    const FlightTarget target{id};
    // Moving back and forth over the same flight starts no second job, while a failed detail may
    // be tried again.
    if (s.exceptions.detail.awaited == target && s.exceptions.detail.state != SlotState::Failed) return;
    const RequestNo request = mark_slot_loading(s.exceptions.detail, target);
    spawn_exception_job(*s.effects, "tui-exception-detail", s.client, s.ui_sender,
                        ExceptionDetailLoaded{id, {}, s.exceptions.show_all, request},
                        [id, unacknowledged = !s.exceptions.show_all](const HubClient& c) {
                            return list_flight_exceptions(c, id, unacknowledged);
                        });
}

bool load_exception_history(AppState& s) {
    if (!s.exceptions.open || !s.exceptions.history_view) return false;
    const auto* rows = loaded_detail(s);
    if (!rows || rows->empty()) return false;
    // The cursor may still come from a longer list, so it is clamped to the last row; the empty
    // check above keeps size() - 1 from wrapping around.
    const Uuid id = (*rows)[std::min(s.exceptions.history_cursor, rows->size() - 1)].id;
    // The target holds an exception's id here, not a flight's.
    const FlightTarget target{id};
    if (s.exceptions.history.awaited == target) return false;
    const RequestNo request = mark_slot_loading(s.exceptions.history, target);
    spawn_exception_job(*s.effects, "tui-exception-history", s.client, s.ui_sender,
                        ExceptionHistoryLoaded{id, {}, request},
                        [id](const HubClient& c) { return fetch_history(c, id); });
    return true;
}

void refresh_exceptions_after_events(AppState& s) {
    if (s.exceptions.open) load_exception_flights(s);
}

// No slot is marked and the message carries no request number, so each answer is applied when it
// arrives. The value is the number of exceptions acknowledged.
void spawn_ack_flight_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, Uuid flight,
                          std::optional<std::string> acknowledged_by) {
    spawn_exception_job(fx, "tui-ack-flight", std::move(client), std::move(sender), FlightAcknowledged{},
                        [flight, by = std::move(acknowledged_by)](const HubClient& c) {
                            return acknowledge_flight_exceptions(c, flight, by);
                        });
}

}  // namespace kelvra
