#pragma once
// Where a flight document (OFP, ATC plan, loadsheet, weather report) comes from.
#include <optional>
#include <string>

#include "json-io/record.hpp"
#include "values/utc_time.hpp"

namespace kelvra {

struct DocumentSource {
    std::string name;  // planning system: "halvo", "tirna"
    std::string id;    // that system's id of the flight
    std::optional<UtcTime> revision;  // the document's last change
    std::optional<std::string> version;
    static const jio::Table& json_table();
};

}  // namespace kelvra
