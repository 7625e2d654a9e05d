// A hub list item as a board row: plan status codes and the 32-bit halvo range.
#include <gtest/gtest.h>

#include "client/endpoints/flight_endpoints.hpp"
#include "json-io/record.hpp"
#include "models/flight/flight_list.hpp"
#include "tui/board_flight.hpp"

namespace kelvra {
namespace {

// A plan_status text is matched letter for letter: "Released" with a capital is unknown and gives
// Planned, even beside released:true. The released flag counts only when plan_status is null or
// absent.
TEST(BoardRow, PlanStatusAndHalvoRange) {
    struct Case {
        const char* item;
        BoardPlanStatus status;
        std::optional<std::int32_t> halvo;
    } cases[] = {
        {R"({"plan_status":"Released","released":true})", BoardPlanStatus::Planned, std::nullopt},
        {R"({"plan_status":"planned","released":true})", BoardPlanStatus::Planned, std::nullopt},
        {R"({"plan_status":null,"released":true})", BoardPlanStatus::Released, std::nullopt},
        {R"({"released":false})", BoardPlanStatus::Planned, std::nullopt},
        {R"({"plan_status":"modified","halvo_id":-5})", BoardPlanStatus::Modified, -5},
        {R"({"plan_status":"recalculated","halvo_id":3000000000})", BoardPlanStatus::Recalculated, std::nullopt},
        {R"({"plan_status":"","halvo_id":2147483647})", BoardPlanStatus::Planned, 2147483647},
    };
    for (const auto& c : cases) {
        std::string json = c.item;
        // Position 1 is just behind the opening brace. The inserted text ends in a comma, so each
        // item needs at least one member of its own to stay valid JSON.
        json.insert(1, R"("id":"00000000-0000-4000-8000-000000000000","phase":"x",)");
        // The search includes the quotes and is case-sensitive, so the value "Released" does not
        // pass for the key, and an item that sets the key does not get it twice.
        if (json.find("\"released\"") == std::string::npos) json.insert(1, R"("released":false,)");
        const auto row = board_row_from_item(jio::read_record<CanonicalFlightListItem>(json));
        EXPECT_EQ(row.plan_status, c.status) << c.item;
        // 3000000000 is above 2147483647, so it is dropped rather than wrapped to a wrong number;
        // the limit itself and negative values are kept.
        EXPECT_EQ(row.halvo_id, c.halvo) << c.item;
        EXPECT_EQ(row.phase, "x");
    }
}

TEST(BoardRow, WindowBecomesRowsWithItsCounts) {
    WindowFlights window;
    window.total = 7;
    window.truncated = true;
    window.flights.push_back(jio::read_record<CanonicalFlightListItem>(
        R"({"id":"00000000-0000-4000-8000-000000000001","released":true,"phase":"airborne","flight_number":"ZZ1",
            "dep":"EDDF","dest":"LOWW","std":"2026-06-15T06:30:00Z","sta":"2026-06-15T08:00:00Z",
            "exceptions_critical":2,"exceptions_warn":1})"));
    const auto list = board_list_from(window);
    // The total is taken over from the window, not counted: it stays 7 although one flight is
    // listed.
    EXPECT_EQ(list.total, 7);
    EXPECT_TRUE(list.truncated);
    ASSERT_EQ(list.rows.size(), 1u);
    const auto& row = list.rows[0];
    EXPECT_EQ(row.flight_number, "ZZ1");
    ASSERT_TRUE(row.id);
    ASSERT_TRUE(row.std);
    EXPECT_EQ(row.id->to_string(), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(row.dep, "EDDF");
    EXPECT_EQ(row.dest, "LOWW");
    EXPECT_EQ(row.phase, "airborne");
    // The item has no plan_status, so released:true decides.
    EXPECT_EQ(row.plan_status, BoardPlanStatus::Released);
    EXPECT_EQ(row.exceptions_critical, 2);
    EXPECT_EQ(row.std->to_rfc3339(), "2026-06-15T06:30:00Z");
    EXPECT_FALSE(row.eff_mark);
}

}  // namespace
}  // namespace kelvra
