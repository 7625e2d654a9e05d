#pragma once
// The NTM tab: the flight's NOTAMs by phase, or the live NOTAMs of its airports or FIRs
// (or of the codes typed); its loads, keys, actions and lines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "models/flight/notam_briefing.hpp"
#include "models/flight/notams.hpp"
#include "tui/outcome.hpp"
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

class HubClient;

// Loads the NTM tab's current source for the selected flight; `update` asks the hub to
// fetch the live NOTAMs again (maximum age 0).
void load_notams(AppState& state, bool update);

// "tui-notams-flight", "tui-notams-airport" and "tui-notams-fir".
void spawn_flight_notams_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                             RequestNo request, bool briefed);
void spawn_notams_airport_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                              std::vector<std::string> codes, bool update, FlightTarget target, RequestNo request);
void spawn_notams_fir_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender,
                          std::vector<std::string> codes, std::int32_t upper_level, bool update, FlightTarget target,
                          RequestNo request);

// The NTM tab's keys: source, update, filters, plan choice and the codes prompt.
void cycle_notam_source(AppState& state);
void update_notams(AppState& state);
void toggle_briefing_plan(AppState& state);
void open_codes_prompt(AppState& state);
void codes_input(AppState& state, char32_t ch);
void codes_backspace(AppState& state);
void codes_submit(AppState& state);

// A hub too old for the by-phase view moves the tab to the airport view once per tenant.
void apply_flight_notams(AppState& state, const FlightTarget& target, RequestNo request, Outcome<FlightNotams>& result);

// The NTM tab. Its body is kept in the state's cache between frames.
struct NotamBody {
    std::vector<Line> lines;
};
// "{phase word:<5}{code}  {age} old" or "... not fetched".
std::string notam_phase_label(std::string_view phase, std::string_view code, const std::optional<UtcTime>& fetched,
                              const UtcTime& now);
std::vector<Line> flight_notam_lines(const AppState& state, const UtcTime& now);
// The body of the current source: live NOTAMs of places, or the flight's by phase.
std::vector<Line> notam_tab_lines(const AppState& state, const UtcTime& now);
// The lines that stay above the scrolling body.
std::vector<Line> notam_header_lines(const AppState& state, const UtcTime& now);
// The body, from the cache when nothing it was built from changed.
std::shared_ptr<const NotamBody> notam_body(AppState& state, const UtcTime& now);
void draw_ntm_tab(Buffer& buf, const Rect& content, const Rect& panel, AppState& state, const UtcTime& now);

enum class NotamSource : std::uint8_t { Flight, Airport, Fir };
// Which airports the airport source shows when no codes were typed.
enum class AirportSide : std::uint8_t { All, Dep, Arr };

// The NTM tab's last body and the hash of what it was built from; the drawing keeps it.
struct NotamViewCache {
    int in_use = 0;
    std::uint64_t key = 0;
    std::shared_ptr<const NotamBody> lines;
};

struct NtmTab {
    NotamSource source = NotamSource::Flight;
    AirportSide airport_side = AirportSide::All;
    std::optional<std::vector<std::string>> codes;  // typed codes in place of the flight's
    std::optional<std::string> codes_prompt;
    Slot<Notams> area;
    Slot<FlightNotams> flight;
    NotamViewCache view_cache;
    bool flight_filter = false, briefed_plan = false, relevant_only = false;
    bool flight_unavailable = false;  // the hub is too old for the by-phase view
};

extern const TabSpec ntm_tab;

}  // namespace kelvra
