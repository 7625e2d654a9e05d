#pragma once
// The whole state of one run of the board: what was fetched, what is selected, which mode
// and prompt are open, and the ends of the UI queue. Only the main loop changes it.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tui/board_flight.hpp"
#include "tui/eff/eff_board_state.hpp"
#include "tui/exceptions/exception_board_state.hpp"
#include "tui/horizon.hpp"
#include "tui/slot.hpp"
#include "tui/stream/stream_state.hpp"
#include "tui/tabs/atc.hpp"
#include "tui/tabs/eff.hpp"
#include "tui/tabs/evt.hpp"
#include "tui/tabs/note.hpp"
#include "tui/tabs/ntm.hpp"
#include "tui/tabs/ofp.hpp"
#include "tui/tabs/wb.hpp"
#include "tui/tabs/wx.hpp"
#include "tui/ui_queue.hpp"
#include "values/utc_time.hpp"
#include "values/uuid.hpp"

namespace kelvra {

class HubClient;
class Effects;
class WatcherLink;
struct OperationalFlightPlan;
struct AtcFlightPlan;
struct WeightAndBalance;
struct StatusChangeEntry;
struct OfpSnapshotEntry;
struct FlightNoteRow;
struct FlightWeatherReport;
struct Sigmet;
struct FlightNotams;
struct Notams;
struct FlightReadiness;
struct NotamBody;
struct EffReadyFlight;

// The flights of the window or a search's hits: whichever was asked last lands.
struct FlightListSlot {
    SlotState state = SlotState::Empty;
    std::vector<BoardFlightRow> flights;
    std::string error;
    Requests requests;
    bool loaded() const { return state == SlotState::Loaded; }
    bool loading() const { return state == SlotState::Loading; }
};

struct Popup {
    enum class Kind : std::uint8_t { Info = 0, Error = 1 };
    std::string title;
    std::string text;
    Kind kind = Kind::Info;
};

Popup info_popup(std::string title, std::string text);
Popup error_popup(std::string title, std::string text);

struct TenantChoice {
    std::string name;
    std::string api_key;
    std::string base_url;
    std::optional<std::string> web_app_url;
};

// The board's own prompts: the search and jump texts being typed, and the tenant chooser with
// its choices or the reason there are none.
struct BoardPrompts {
    std::optional<std::string> search, jump;
    bool tenant_chooser_open = false;
    std::variant<std::vector<TenantChoice>, std::string> tenant_choices;
};

// A flight with changes the user has not looked at yet.
struct UnseenMark {
    std::int64_t critical_increase = 0;
    std::int64_t warning_increase = 0;
    std::optional<UtcTime> std_before;  // the earliest seen
    std::optional<UtcTime> std_after;   // the latest seen
    std::uint8_t bits = 0;              // change bits, OR-ed
    std::uint8_t plan_status = 4;       // the latest new plan status; 4 for none
    UtcTime marked_at;
};

// What changed on the board since the user looked, and whether to ring for it.
struct ChangeMarks {
    std::map<FlightKey, UnseenMark> unseen;
    std::optional<std::pair<FlightKey, UnseenMark>> last_seen;
    std::vector<std::pair<FlightKey, MonoTime>> recent_changes;
    bool alerts = false;
    bool bell_pending = false;
};

struct HeaderInfo {
    std::optional<std::int64_t> open_exceptions;
    std::optional<std::string> hub_version;
    std::optional<UtcTime> last_synced_at;
};

// The header line's figures, once fetched, and whether an old hub was already warned of.
struct HeaderState {
    std::optional<HeaderInfo> info;
    Requests requests;
    bool hub_version_warned = false;
};

struct WebAppLink {
    std::string url;
    bool key_allowed = false;
};

struct AppState {
    // Flight list and board.
    bool list_cut = false;
    std::int64_t list_total = 0;
    FlightListSlot flight_list;
    std::vector<std::size_t> board_rows;
    std::size_t selected_row = 0;
    std::size_t list_offset = 0;
    bool list_recenter = true;
    bool attention_only = false;
    Horizon horizon = Horizon::Next12h;
    bool sort_ascending = true;
    bool search_results = false;
    // The shown list is a search's hits (they carry no exception counts), until the window's
    // list replaces them; leaving search mode keeps them on screen until then.
    bool list_holds_hits = false;
    // The horizon and attention filter of before the search, brought back when search mode ends.
    std::optional<std::pair<Horizon, bool>> filter_before_search;
    bool list_refreshing = false;
    std::string last_jump_query;
    std::string window_from_text, window_to_text;

    // Selection, detail panel and its slots.
    DetailTab tab = DetailTab::Ofp;
    bool detail_focused = false;
    std::size_t detail_scroll = 0, detail_scroll_max = 0;
    std::uint16_t detail_inner_width = 80;
    std::optional<FlightTarget> detail_flight;
    std::optional<MonoTime> settle_deadline;

    // The tabs' own states.
    OfpTab ofp;
    AtcTab atc;
    NtmTab ntm;
    WbTab wb;
    EvtTab evt;
    NoteTab note;
    WxTab wx;
    EffTab eff;

    // The EFF packages and readiness marks of the board.
    EffBoardState eff_board;

    // The exception board.
    ExceptionBoardState exceptions;

    // Prompts, messages and modes.
    std::optional<Popup> popup;
    std::optional<std::string> status_line;
    BoardPrompts prompts;
    std::optional<std::string> profile_name;
    WebAppLink web_app;
    std::uint64_t tick = 0;
    bool ascii_mode = false;

    // Header, change marks and bell, and stream.
    HeaderState header;
    ChangeMarks marks;
    StreamState stream;

    // Queue, client and the world outside.
    UiReceiver ui_receiver;
    UiSender ui_sender;
    std::shared_ptr<const HubClient> client;
    Effects* effects = nullptr;

    AppState();
    ~AppState();
    AppState(AppState&&) noexcept;
    AppState& operator=(AppState&&) noexcept;
};

// The board flight of the selected row, when the list is loaded and the row is valid.
const BoardFlightRow* selected_flight(const AppState& state);

// The detail target of the selected flight.
std::optional<FlightTarget> selected_target(const AppState& state);

// Whether a frame must keep moving: a slot or list loading, or a text prompt open.
bool state_is_busy(const AppState& state);

}  // namespace kelvra
