#include "views/weather_labels.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace kelvra {

std::string airport_role_label(std::string_view role) {
    static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {"departure", "Departure"},
        {"destination", "Destination"},
        {"alternate_1", "Alternate 1"},
        {"alternate_2", "Alternate 2"},
        {"departure_alternate", "Departure alternate"},
        {"enroute_alternate", "En-route alternate"},
        {"planning_enroute_alternate", "Planning en-route alternate"},
        {"etops_suitable", "ETOPS suitable"},
        {"contingency_saving_airport", "Contingency saving airport"},
        {"contingency_saving_alternate", "Contingency saving alternate"},
        {"contingency_saving_enroute_alternate", "Contingency saving en-route alternate"},
    };
    for (const auto& [code, label] : kLabels)
        if (code == role) return std::string(label);
    std::string label(role);
    for (char& c : label)
        if (c == '_') c = ' ';
    return label;
}

nlohmann::json sigmets_to_json_value(const std::vector<Sigmet>& sigmets) {
    auto out = nlohmann::json::array();
    for (const auto& s : sigmets) out.push_back({{"fir", s.fir}, {"message", s.message}});
    return out;
}

}  // namespace kelvra
