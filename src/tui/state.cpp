/*
 * Answers the questions the rest of the board asks of its state: which flight a row stands for,
 * which row is selected, and whether something is in progress. A flight's key and its target are
 * derived with the same precedence, so they name the same flight. The request numbers given out
 * here let a slot tell its newest answer from late ones.
 */
#include "tui/state.hpp"

#include <array>
#include <atomic>

#include "tui/stream/watcher.hpp"
#include "tui/messages.hpp"
#include "tui/tabs/tab_table.hpp"

namespace kelvra {
namespace {

struct HorizonNames {
    Horizon horizon;
    std::string_view name, label;
};
// The rows must stand in the order of the Horizon values, because horizon_name and horizon_label
// index by the value itself; only horizon_from_name searches.
constexpr std::array<HorizonNames, 4> kHorizonNames{{{Horizon::Next6h, "next6h", "Next 6h"},
                                                     {Horizon::Next12h, "next12h", "Next 12h"},
                                                     {Horizon::Today, "today", "Today"},
                                                     {Horizon::All, "all", "All"}}};

}  // namespace

// The UUID wins when a row has both. A row that gains a UUID later therefore changes its key, and
// a mark stored under its number no longer matches.
std::optional<FlightKey> flight_key_of(const BoardFlightRow& row) {
    if (row.id) return FlightKey{*row.id};
    if (row.halvo_id) return FlightKey{*row.halvo_id};
    return std::nullopt;
}

// The number travels as text here, 42 as "42", while the key keeps it as an integer.
std::optional<FlightTarget> flight_target_of(const BoardFlightRow& row) {
    if (row.id) return FlightTarget{*row.id};
    if (row.halvo_id) return FlightTarget{std::to_string(*row.halvo_id)};
    return std::nullopt;
}

RequestNo new_request_number() {
    // One sequence for every slot and every state: a slot emptied or rebuilt (its newest
    // number 0, or a fresh one) can never match an answer still on its way.
    static std::atomic<RequestNo> last{0};
    // Incrementing before returning makes the first number 1, leaving 0 for "no request"; the
    // atomic keeps numbers unique across threads.
    return ++last;
}

std::string target_label(const FlightTarget& target) {
    if (const auto* id = std::get_if<Uuid>(&target.value)) return "flight " + id->to_string();
    return "HALVO flight " + std::get<std::string>(target.value);
}

std::string_view horizon_name(Horizon h) { return kHorizonNames[static_cast<std::size_t>(h)].name; }

std::string_view horizon_label(Horizon h) { return kHorizonNames[static_cast<std::size_t>(h)].label; }

std::optional<Horizon> horizon_from_name(std::string_view name) {
    for (const auto& n : kHorizonNames)
        if (n.name == name) return n.horizon;
    return std::nullopt;
}

// Both ends come from one call, so they belong to the same queue.
AppState::AppState() {
    auto ends = make_ui_queue();
    ui_sender = std::move(ends.sender);
    ui_receiver = std::move(ends.receiver);
}
AppState::~AppState() = default;
AppState::AppState(AppState&&) noexcept = default;
AppState& AppState::operator=(AppState&&) noexcept = default;

Popup info_popup(std::string title, std::string text) { return Popup{std::move(title), std::move(text), Popup::Kind::Info}; }

Popup error_popup(std::string title, std::string text) {
    return Popup{std::move(title), std::move(text), Popup::Kind::Error};
}

// Goes through two lists: with `board_rows` {4, 2} and row 1 selected, the result is `flights[2]`.
// The pointer leads into the vector, so it must not be kept across a change of the list.
const BoardFlightRow* selected_flight(const AppState& state) {
    if (!state.flight_list.loaded() || state.selected_row >= state.board_rows.size()) return nullptr;
    const std::size_t index = state.board_rows[state.selected_row];
    if (index >= state.flight_list.flights.size()) return nullptr;
    return &state.flight_list.flights[index];
}

std::optional<FlightTarget> selected_target(const AppState& state) {
    const BoardFlightRow* row = selected_flight(state);
    return row ? flight_target_of(*row) : std::nullopt;
}

// The prompts are optionals, so one that is open but still empty counts as busy too.
bool state_is_busy(const AppState& s) {
    return s.flight_list.loading() || any_tab_busy(s) || s.exceptions.flights.loading() ||
           s.exceptions.history.loading() || s.list_refreshing || s.prompts.search || s.prompts.jump || s.note.prompt ||
           s.eff.override_prompt;
}

}  // namespace kelvra
