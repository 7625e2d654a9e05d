// `--json` output: one pretty document and a line feed, records in declared order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "commands/output/json_output.hpp"
#include "commands/output/json_value_output.hpp"
#include "support/memory_io.hpp"

namespace kelvra {
namespace {

// The members are deliberately out of alphabetical order, so output that sorted them would fail
// the comparison below.
struct Leg {
    std::string to;
    std::optional<std::string> via;
    double fuel_kg = 0;
    std::optional<UtcTime> off_block;
    // The members and the table have static storage, so the returned reference stays valid after
    // the call.
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {
            jio::required<&Leg::to>("to"),
            jio::optional<&Leg::via>("via"),
            jio::required<&Leg::fuel_kg>("fuel_kg"),
            jio::optional<&Leg::off_block>("off_block"),
        };
        static constexpr auto table = jio::strict("Leg", members);
        return table;
    }
};

TEST(JsonOutput, RecordsInDeclaredOrderWithNullsAndNormalisedNumbers) {
    // The first leg has a whole number of kilograms, which must print as 12345.0, and a Unix time
    // that reads 2024-03-01T09:05:59Z. The second has a line feed and quotes that need escaping.
    // Absent optionals are printed as null, not left out.
    const std::vector<Leg> legs = {
        {"LFPG", std::nullopt, 12345, UtcTime::from_unix(1709283959)},
        {"EDDF\n\"x\"", "DVR", 0.1, std::nullopt},
    };
    EXPECT_EQ(test::stdout_of([&](Io& io) { print_json(io, legs); }),
              "[\n"
              "  {\n"
              "    \"to\": \"LFPG\",\n"
              "    \"via\": null,\n"
              "    \"fuel_kg\": 12345.0,\n"
              "    \"off_block\": \"2024-03-01T09:05:59Z\"\n"
              "  },\n"
              "  {\n"
              "    \"to\": \"EDDF\\n\\\"x\\\"\",\n"
              "    \"via\": \"DVR\",\n"
              "    \"fuel_kg\": 0.1,\n"
              "    \"off_block\": null\n"
              "  }\n"
              "]\n");
    // An empty list stays on one line, with no break between the brackets.
    EXPECT_EQ(test::stdout_of([](Io& io) { print_json(io, std::vector<Leg>{}); }), "[]\n");
}

TEST(JsonOutput, AssembledObjectsSortTheirMembers) {
    // nlohmann::json keeps object members in a map sorted by key, so "phase", written first here,
    // is printed last. Empty arrays and objects stay on one line, and 3.0 keeps its decimal
    // because it is held as a double.
    const nlohmann::json status = {{"phase", "taxi"}, {"flight_id", nullptr}, {"delay_min", 3.0},
                                   {"changes", nlohmann::json::array()}, {"extra", nlohmann::json::object()}};
    EXPECT_EQ(test::stdout_of([&](Io& io) { print_json_value(io, status); }),
              "{\n"
              "  \"changes\": [],\n"
              "  \"delay_min\": 3.0,\n"
              "  \"extra\": {},\n"
              "  \"flight_id\": null,\n"
              "  \"phase\": \"taxi\"\n"
              "}\n");
}

}  // namespace
}  // namespace kelvra
