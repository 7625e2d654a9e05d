/*
 * Builds the complete output of `weather` and `sigmets` as strings, with no requests and no
 * printing. Text mode stacks the report, one block per airport, the FIR line and the SIGMET
 * blocks; JSON mode serialises the same data. The optional SIGMET list steers the ending: present
 * means fetched, even if empty, and absent means not asked for or no FIRs to ask about. The same
 * block formatter serves both commands.
 */
#include "commands/flight/weather_text.hpp"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "text-fmt/case_mapping.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/utf8.hpp"
#include "views/weather_labels.hpp"

namespace kelvra {
namespace {

// Trims before escaping, so white space around a message leaves no trace. Line feeds inside the
// text survive, and sigmet_block_text splits on them.
std::string safe_trimmed(std::string_view text) { return terminal_safe(utf8::trim(text)); }

std::string sigmet_block_text(const Sigmet& sigmet) {
    std::string out = "FIR " + terminal_safe(sigmet.fir) + "\n";
    // A carriage return before a line feed turns into a blank here and goes with the
    // trailing white space of its line.
    const std::string safe = safe_trimmed(sigmet.message);
    // A view into `safe`, which therefore has to stay a named local for as long as the loop runs.
    std::string_view message = safe;
    // Example: "A\r\nB" gives "  A" and "  B", each on its own line. The last line has no line
    // feed, so `end` is npos, substr takes the rest and the loop stops. An empty message yields
    // just the FIR line.
    while (!message.empty()) {
        const std::size_t end = message.find('\n');
        out += "  ";
        out += utf8::trim_end(message.substr(0, end));
        out += "\n";
        if (end == std::string_view::npos) break;
        message.remove_prefix(end + 1);
    }
    return out;
}


void append_airport(std::string& out, const AirportWeather& a) {
    out += "\n" + terminal_safe(airport_role_label(a.role)) + "  " + terminal_safe(a.icao) + "\n";
    if (a.metar) {
        out += "  METAR  " + safe_trimmed(a.metar->text);
        if (a.metar->observed_at) out += "  (observed " + terminal_safe(*a.metar->observed_at) + ")";
        out += "\n";
    } else {
        out += "  METAR  —\n";
    }
    // Leaving early is fine because the TAF is the last part of the block; anything added for
    // every airport must go above this point.
    if (!a.taf) {
        out += "  TAF    —\n";
        return;
    }
    out += "  TAF    ";
    if (a.taf->kind) out += terminal_safe(*a.taf->kind) + " ";
    out += safe_trimmed(a.taf->text) + "\n";
    // The period is shown only when both ends are known. The nine blanks match the width of "  TAF
    // ", so it starts under the forecast text.
    if (a.taf->valid_from && a.taf->valid_to) {
        out += "         valid " + terminal_safe(*a.taf->valid_from) + " → " + terminal_safe(*a.taf->valid_to) + "\n";
    }
}

}  // namespace

std::string weather_report_text(const FlightWeatherReport& report) {
    std::string out = "Weather for " + uppercase_simple(terminal_safe_line(report.source.name)) + " flight " +
                      terminal_safe_line(report.source.id) + "\n";
    for (const auto& airport : report.airports) append_airport(out, airport);
    if (!report.firs.empty()) {
        out += "\nFIRs along the route: " +
               join_texts(report.firs, " ", [](const std::string& fir) { return terminal_safe(fir); }) + "\n";
    }
    return out;
}

std::string sigmet_blocks_text(const std::vector<Sigmet>& sigmets) {
    if (sigmets.empty()) return "No SIGMETs in force for these FIRs.\n";
    // Each block already ends in a line feed, so the joining "\n" shows up as the empty line
    // between two blocks, with none after the last.
    return join_texts(sigmets, "\n", sigmet_block_text);
}

std::vector<std::string> weather_sigmet_firs(const FlightWeatherReport& report) {
    // Capping at the actual size keeps the end iterator inside the vector: 27 FIRs give 20, 3 give
    // 3, and none give an empty list.
    const std::size_t n = std::min(report.firs.size(), kWeatherSigmetFirLimit);
    return {report.firs.begin(), report.firs.begin() + static_cast<std::ptrdiff_t>(n)};
}

std::string weather_output(const FlightWeather& weather, bool sigmets_asked, bool json) {
    if (json) {
        nlohmann::json doc = nlohmann::json::object();
        // null says that no SIGMETs were fetched, so a JSON reader finds the member in either
        // case.
        doc["sigmets"] = weather.sigmets ? sigmets_to_json_value(*weather.sigmets) : nlohmann::json(nullptr);
        doc["weather"] = jio::to_json_value(weather.report);
        return jio::write_json(doc, jio::Layout::pretty) + "\n";
    }
    std::string out = weather_report_text(weather.report);
    if (weather.sigmets) {
        out += "\n";
        const std::size_t firs = weather.report.firs.size();
        // Says that the list was cut, e.g. "first 20 of 27 FIRs". It uses the same limit as
        // weather_sigmet_firs, so the two have to change together.
        if (firs > kWeatherSigmetFirLimit) {
            out += "(SIGMETs shown for the first " + std::to_string(kWeatherSigmetFirLimit) + " of " +
                   std::to_string(firs) + " FIRs)\n";
        }
        // Three endings are possible: the blocks when a list was fetched, the hint when the flag
        // was not given, and nothing more when it was given but the route has no FIRs.
        out += sigmet_blocks_text(*weather.sigmets);
    } else if (!sigmets_asked) {
        out += "\nAdd --sigmets to include the SIGMETs of these FIRs.\n";
    }
    return out;
}

std::string sigmets_output(const SigmetList& list, bool json) {
    if (json) return jio::write_record(list, jio::Layout::pretty) + "\n";
    return sigmet_blocks_text(list.sigmets);
}

}  // namespace kelvra
