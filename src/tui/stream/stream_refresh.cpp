/*
 * Gathers the news of the hub's event stream and turns bursts of events into few reloads. Followed
 * events set flags in `pending` and, if none is running, a deadline; run_debounced_refresh takes
 * all flags at once when that time has passed. The watcher reaches the state through a shared
 * link, which is pointed at the new client when the tenant changes.
 */
#include "tui/stream/stream_refresh.hpp"

#include <algorithm>
#include <string_view>

#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/stream/watcher.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

constexpr auto kDebounce = std::chrono::seconds(2);

// Which reloads an event type asks for; false for a prefix the board does not follow.
bool mark_pending(PendingRefresh& p, std::string_view type) {
    // A type without a dot is taken whole, since substr accepts npos as its length.
    const std::string_view prefix = type.substr(0, type.find('.'));
    if (prefix == "flight") {
        p.flights = p.header = true;
    } else if (prefix == "sync") {
        p.header = true;
    } else if (prefix == "notam" || prefix == "exception") {
        p.header = p.exceptions = true;
    } else if (prefix == "eff") {
        p.eff = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void apply_stream_news(AppState& s, StreamNews news, MonoTime now) {
    switch (news.kind) {
        case StreamNews::Kind::Connected: s.stream.live = true; return;
        case StreamNews::Kind::Lost: s.stream.live = false; return;
        // What it was is unknown, so like an event of a type not followed it reloads nothing.
        case StreamNews::Kind::Skipped: s.status_line = skipped_line(news.skipped); return;
        case StreamNews::Kind::Event: break;
    }
    // An event that is not followed sets no deadline either.
    if (!mark_pending(s.stream.pending, news.event_type)) return;
    auto& flights = s.stream.pending.eff_flights;
    const bool eff = std::string_view(news.event_type).substr(0, news.event_type.find('.')) == "eff";
    // An "eff" event without a flight still asks for the reload but adds no id.
    if (eff && news.flight_id &&
        std::find(flights.begin(), flights.end(), *news.flight_id) == flights.end())
        flights.push_back(*news.flight_id);
    // Later events do not move the deadline: with events at 0, 1 and 1.9 seconds the reload is due
    // at 2, so a steady stream cannot put it off for ever.
    if (!s.stream.refresh_deadline) s.stream.refresh_deadline = now + kDebounce;
}

bool run_debounced_refresh(AppState& s, MonoTime now) {
    if (!s.stream.refresh_deadline || *s.stream.refresh_deadline > now) return false;
    // Taken and reset before the reloads start, so whatever is marked from here on belongs to the
    // next round.
    const PendingRefresh taken = std::exchange(s.stream.pending, PendingRefresh{});
    s.stream.refresh_deadline.reset();
    if (taken.flights) refresh_flights(s);
    if (taken.header) start_header_info(s);
    // With the exception board closed the flag is simply dropped.
    if (taken.exceptions && s.exceptions.open) refresh_exceptions_after_events(s);
    if (taken.eff) refresh_eff_after_events(s, taken.eff_flights);
    return true;
}

void start_stream_watcher(AppState& s) {
    auto link = std::make_shared<WatcherLink>(s.client, s.ui_sender);
    // A failed start is reported through the queue as a lost connection, so it is handled like
    // other stream news.
    if (!s.effects->start_watcher(link)) s.ui_sender.send(UiMessage{StreamNewsMessage{StreamNews::lost()}});
    s.stream.watcher_link = std::move(link);
}

// `client` must already be the new tenant's, as the link is given it here. The stream counts as
// not live until a Connected arrives.
void switch_stream_tenant(AppState& s) {
    if (s.stream.watcher_link) s.stream.watcher_link->switch_to(s.client, s.ui_sender);
    s.stream.live = false;
    s.stream.pending.eff_flights.clear();
    s.stream.refresh_deadline.reset();
}

}  // namespace kelvra
