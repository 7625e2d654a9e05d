#include "tui/tenant_switch.hpp"

#include "client/url_origin.hpp"
#include "core/program_name.hpp"
#include "tui/actions.hpp"
#include "tui/effects.hpp"
#include "tui/stream/stream_refresh.hpp"

namespace kelvra {

void open_tenant_chooser(AppState& s) {
    if (const auto* error = std::get_if<std::string>(&s.prompts.tenant_choices)) {
        s.popup = Popup{"Tenant", "Could not load profiles: " + *error, Popup::Kind::Error};
        return;
    }
    if (std::get<std::vector<TenantChoice>>(s.prompts.tenant_choices).empty()) {
        s.popup = Popup{"Tenant", "No profiles configured — run `" + program_name() + " profile add`",
                        Popup::Kind::Error};
        return;
    }
    s.prompts.tenant_chooser_open = true;
}

namespace {

// Nothing the previous tenant's hub said may feed a row, a card or a figure of the next one:
// the exception board's panes (a search hit reads its counts there), the change marks, the
// header's figures and the list's cut. reload_board empties the rest.
void forget_tenant_data(AppState& s) {
    ExceptionBoardState& board = s.exceptions;
    board.flights.clear();
    board.detail.clear();
    board.history.clear();
    board.flights_total = 0;
    board.selected = board.history_top = board.history_cursor = 0;
    board.ack_armed = false;
    board.ack_armed_flight.reset();
    board.status.reset();
    s.marks.unseen.clear();
    s.marks.last_seen.reset();
    s.marks.recent_changes.clear();
    s.header.info.reset();
    s.header.requests.forget();
    s.list_cut = false;
    s.list_total = 0;
    s.eff_board.pending_build.reset();
}

}  // namespace

void choose_tenant(AppState& s, std::uint8_t digit) {
    const auto* choices = std::get_if<std::vector<TenantChoice>>(&s.prompts.tenant_choices);
    if (!choices || digit < 1 || digit > choices->size()) return;
    const TenantChoice choice = (*choices)[digit - 1];
    // Built before anything changes: a client that cannot start ends the board as it is.
    std::shared_ptr<const HubClient> client = s.effects->new_client(choice.base_url, choice.api_key);

    const WebAppTarget web = resolve_web_app_url(choice.web_app_url, s.effects->env("KELVRA_WEB_APP_URL"), choice.base_url);
    s.web_app = WebAppLink{web.url, web.key_allowed};
    s.client = std::move(client);
    // Jobs of the previous tenant still hold the old sender; their results die with its queue.
    auto ends = make_ui_queue();
    s.ui_sender = std::move(ends.sender);
    s.ui_receiver = std::move(ends.receiver);
    switch_stream_tenant(s);  // the watcher reconnects with the new key, from the start
    s.ofp.refreshing = false;
    s.ofp.refresh_for.reset();
    s.eff_board.package_building = false;
    s.status_line.reset();

    s.stream.live = false;
    s.stream.refresh_deadline.reset();
    s.stream.pending = PendingRefresh{};
    s.header.hub_version_warned = false;
    s.ntm.flight_unavailable = false;

    s.profile_name = choice.name;
    s.prompts.tenant_chooser_open = false;
    forget_tenant_data(s);
    reload_board(s);
}

}  // namespace kelvra
