#pragma once
// The WX tab: the flight's weather report and, on demand, the SIGMETs of its FIRs.
#include <memory>
#include <string>
#include <string_view>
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

std::vector<Line> weather_tab_lines(const AppState& state);

// A labelled block with a hanging indent: "    " and the label in 6 columns, then the text
// wrapped at `width`, further lines 10 columns in.
void labelled_wrap(std::vector<Line>& lines, std::string_view label, std::string_view text, std::size_t width);

// "tui-wx": the flight's weather report.
void spawn_weather_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       RequestNo request);
// "tui-sigmets": the SIGMETs of `firs`, for `target`.
void spawn_sigmets_job(Effects& fx, std::shared_ptr<const HubClient> client, UiSender sender, FlightTarget target,
                       RequestNo request, std::vector<std::string> firs);

// The SIGMETs of the loaded weather report's first 20 FIRs, or the slot failed with why not.
void load_sigmets(AppState& state);

struct FlightWeatherReport;
struct Sigmet;

struct WxTab {
    Slot<FlightWeatherReport> weather;
    Slot<std::vector<Sigmet>> sigmets;
    bool show_sigmets = false;
};

extern const TabSpec wx_tab;

}  // namespace kelvra
