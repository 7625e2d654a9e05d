#pragma once
// The EFF tab: the flight's readiness verdict and latest package, and the override prompt
// a build opens from it.
#include <memory>
#include <vector>
#include "tui-kit/widgets.hpp"
#include "tui/slot.hpp"
#include "tui/ui_queue.hpp"

namespace kelvra {

struct AppState;
struct TabSpec;
struct TabContent;
class Effects;

class HubClient;

// The EFF tab: the override prompt, readiness, the latest package and the hint.
std::vector<Line> eff_tab_lines(const AppState& state);

// "tui-eff-tab": the latest package (none on a 404) and the readiness report.
void spawn_eff_tab_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       RequestNo request);
// The EFF tab's slot loading for `target`, and its job.
void load_eff_tab(AppState& state, const FlightTarget& target);
// P on the EFF tab: opens the override prompt when only R7 and R10 fail, or says why the
// package cannot be built; true when it handled the key.
bool open_override_prompt(AppState& state);

struct FlightReadiness;

// The override prompt of an EFF build; its briefing choice decides whether Tab toggles.
struct OverridePrompt {
    std::string text;
    std::uint8_t briefing_choice = 2;
    std::vector<std::string> rules = {};  // the failed rule ids to override
};

struct EffTab {
    Slot<FlightReadiness> slot;
    std::optional<OverridePrompt> override_prompt;
};

extern const TabSpec eff_tab;

}  // namespace kelvra
