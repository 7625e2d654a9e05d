/*
 * Carries an OFP refresh through its two answers, and turns saved notes and SIGMET requests into
 * slot states and new jobs. When a refresh has succeeded, apply_ofp_refreshed takes a snapshot of
 * the old plan, clears the detail slots and asks for the plan again; finish_ofp_refresh compares
 * the two when that plan arrives. The flag, the flight and the snapshot in the state link these
 * steps and have to end together. Failures show as a popup or as a failed slot.
 */
#include "tui/live/detail_results.hpp"

#include "core/error_chain.hpp"
#include "tui/effects.hpp"
#include "tui/jobs.hpp"
#include "tui/live/stream_refresh.hpp"
#include "tui/parts/ofp_changes.hpp"
#include "tui/selection.hpp"

namespace kelvra {
namespace {

constexpr std::size_t kMostSigmetFirs = 20;

// With no awaited flight, store_flight_result refuses an answer still under way, so it cannot
// overwrite this reason.
template <class T>
void fail_unawaited(Slot<T>& slot, std::string why) {
    slot.state = SlotState::Failed;
    slot.value.reset();
    slot.error = std::move(why);
    slot.awaited.reset();
    ++slot.generation;
}

// Looks only at the outermost message. On a match the fixed text replaces it whole; other errors
// keep their wording behind a prefix.
std::string refresh_failure_text(const std::exception_ptr& error) {
    const std::string message = error_outer_message(error);
    if (message.find("Refresh/recalc failed") != std::string::npos)
        return "Cannot refresh OFP — HALVO refused the request. Possible causes: flight locked by planner, OFP "
               "finalised, insufficient permissions, or flight already departed.";
    return "Refresh failed: " + message;
}

// finish_ofp_refresh clears the same three fields itself, because it still needs the snapshot.
void end_ofp_refresh(AppState& s) {
    s.ofp_refreshing = false;
    s.ofp_refresh_for.reset();
    s.ofp_before_refresh.reset();
}

}  // namespace

Popup info_popup(std::string title, std::string text) { return Popup{std::move(title), std::move(text), Popup::Kind::Info}; }

Popup error_popup(std::string title, std::string text) {
    return Popup{std::move(title), std::move(text), Popup::Kind::Error};
}

// A save error pops up whichever flight is selected. A success does not use the returned row but
// starts a job that reads the notes again.
void apply_note_saved(AppState& s, const FlightTarget& target, Outcome<FlightNoteRow>& result) {
    if (result.error) {
        s.popup = error_popup("Note", "Failed to save note: " + error_outer_message(result.error));
        return;
    }
    if (selected_target(s) != target) return;  // read again when that flight is selected
    mark_slot_loading(s.notes_slot, target);
    spawn_notes_job(*s.effects, s.client, s.ui_sender, target);
}

// If A's answer arrives while B is shown and B's own refresh is pending, ofp_refresh_for holds B
// and the flag stays up; if it holds A or nothing, the refresh ends here.
void apply_ofp_refreshed(AppState& s, const FlightTarget& target, Outcome<RefreshOutcome>& result) {
    if (selected_target(s) != target) {
        // Left standing, the flag would pop "OFP refreshed." over whichever flight loads next;
        // but a refresh since asked for the flight shown is not this answer's to end.
        if (!s.ofp_refresh_for || *s.ofp_refresh_for == target) end_ofp_refresh(s);
        // Its "Refreshing…" text would otherwise stand for good over another flight.
        if (s.status_line == "Refreshing OFP for " + target_label(target) + "…") s.status_line.reset();
        return;
    }
    s.status_line.reset();
    if (result.error) {
        end_ofp_refresh(s);
        s.popup = error_popup("Refresh", refresh_failure_text(result.error));
        return;
    }
    refresh_eff_after_ofp_refresh(s, target);
    // Taken before the slots are cleared, as the old plan is gone afterwards; without a loaded
    // plan it stays null and no changes are listed later.
    std::shared_ptr<const OfpSnapshot> before;
    if (s.ofp_slot.state == SlotState::Loaded && s.ofp_slot.value)
        before = std::make_shared<const OfpSnapshot>(ofp_snapshot(*s.ofp_slot.value));
    clear_detail_slots(s);
    // The refresh is not over yet: the flag makes finish_ofp_refresh act on the plan requested
    // below, and keeps refresh_ofp from asking again meanwhile.
    s.ofp_refreshing = true;
    s.ofp_refresh_for = target;
    s.ofp_before_refresh = std::move(before);
    // The EVT tab stays open, so its events are requested again below; from other tabs the view
    // moves to the OFP.
    if (s.tab != DetailTab::Evt) s.tab = DetailTab::Ofp;
    s.detail_flight = target;
    s.ofp_slot.state = SlotState::Loading;
    spawn_ofp_job(*s.effects, s.client, s.ui_sender, target);
    if (s.tab == DetailTab::Evt) {
        mark_slot_loading(s.events_slot, target);
        spawn_events_job(*s.effects, s.client, s.ui_sender, target);
    }
    const RefreshOutcome& outcome = *result.value;
    s.status_line = outcome.recalculated && outcome.previous_source_id
                        ? "OFP recalculated: HALVO " + *outcome.previous_source_id + " is now HALVO " +
                              outcome.source.id + " — loading changes…"
                        : "OFP refreshed — loading changes…";
}

void finish_ofp_refresh(AppState& s, const Outcome<OperationalFlightPlan>& result) {
    if (!s.ofp_refreshing) return;
    s.ofp_refreshing = false;
    s.ofp_refresh_for.reset();
    s.status_line.reset();
    // Moves the snapshot out, so the state holds none for a later refresh to pick up.
    const std::shared_ptr<const OfpSnapshot> before = std::exchange(s.ofp_before_refresh, nullptr);
    if (!result.value) {
        s.popup = error_popup("Refresh", "OFP refreshed, but couldn't load the updated detail: " +
                                             error_outer_message(result.error));
        return;
    }
    std::string text = "OFP refreshed.";
    if (before) {
        const auto lines = ofp_change_lines(*before, *result.value);
        if (lines.empty()) {
            text = "OFP refreshed — no changes detected.";
        } else {
            // The heading ends in a newline and each line starts with one, which leaves a blank
            // line between them.
            text = "OFP refreshed:\n";
            for (const auto& line : lines) text += "\n" + line;
        }
    }
    s.popup = info_popup("Refresh", std::move(text));
}

void load_sigmets(AppState& s) {
    const auto target = selected_target(s);
    if (!target) return fail_unawaited(s.sigmets_slot, "No flight selected");
    if (s.weather_slot.state != SlotState::Loaded || !s.weather_slot.value)
        return fail_unawaited(s.sigmets_slot, "Weather is not loaded yet");
    const auto& firs = s.weather_slot.value->firs;
    if (firs.empty()) return fail_unawaited(s.sigmets_slot, "This flight has no FIRs");
    // 35 FIRs give the first 20 codes and 3 give all 3; the minimum keeps the end iterator inside
    // the list.
    std::vector<std::string> codes(firs.begin(), firs.begin() + static_cast<std::ptrdiff_t>(std::min(firs.size(), kMostSigmetFirs)));
    mark_slot_loading(s.sigmets_slot, *target);
    spawn_sigmets_job(*s.effects, s.client, s.ui_sender, *target, std::move(codes));
}

}  // namespace kelvra
