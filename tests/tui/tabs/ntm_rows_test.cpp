/*
 * Checks how live NOTAM rows are judged and ordered for a flight, how their times are written, and
 * how typed code lists are parsed. The functions under test take values and return values, so no
 * app state or hub is set up and the tests can run in any order. Two small helpers build the
 * inputs: one a NOTAM with only the fields a case needs, the other a flight from EDDF to LOWW
 * between 06:00Z and 07:30Z. The status decided from these feeds the ordering, where both sort
 * functions must give the same result.
 */
#include <gtest/gtest.h>

#include "tui/board_fixture.hpp"
#include "tui/tabs/ntm_rows.hpp"

namespace kelvra {
namespace {

using test::at;

// A null pointer leaves its field unset, which differs from an empty string: an empty schedule is
// a schedule that is present but blank.
Notam notam_at(const char* location, const char* q_code, std::optional<UtcTime> from = {},
               std::optional<UtcTime> to = {}, const char* schedule = nullptr) {
    Notam n;
    if (location) n.location = location;
    if (q_code) n.q_code = q_code;
    n.valid_from = from;
    n.valid_to = to;
    if (schedule) n.schedule = schedule;
    return n;
}

LiveNotamContext flight_context(bool airports) {
    return {airports, "EDDF", "LOWW", at("2026-06-15T06:00:00Z"), at("2026-06-15T07:30:00Z")};
}

TEST(LiveNotamOrder, TimeStatusAtEachPlace) {
    const LiveNotamContext ctx = flight_context(true);
    struct Case {
        Notam notam;
        NotamTimeStatus expected;
    };
    // Both ends of a validity count as inside, so one second decides between Active and Outside.
    // At the departure the moment that counts is 06:00Z, at the destination 07:30Z; elsewhere an
    // overlap with the flight is enough, as for the start at 07:00Z. A schedule turns Active into
    // Scheduled unless it is empty.
    const Case cases[] = {
        {notam_at("EDDF", nullptr, at("2026-06-15T06:00:00Z")), NotamTimeStatus::Active},  // starts at STD
        {notam_at("EDDF", nullptr, at("2026-06-15T06:00:01Z")), NotamTimeStatus::Outside},
        {notam_at("LOWW", nullptr, {}, at("2026-06-15T07:30:00Z")), NotamTimeStatus::Active},  // ends at arrival
        {notam_at("LOWW", nullptr, {}, at("2026-06-15T07:29:59Z")), NotamTimeStatus::Outside},
        {notam_at("EDMM", nullptr, at("2026-06-15T07:00:00Z")), NotamTimeStatus::Active},  // en route: whole flight
        {notam_at("EDMM", nullptr, {}, {}, "DAILY 0600-0800"), NotamTimeStatus::Scheduled},
        {notam_at("EDMM", nullptr, {}, {}, ""), NotamTimeStatus::Active},
    };
    for (const Case& c : cases) EXPECT_EQ(notam_time_status(c.notam, ctx), c.expected) << *c.notam.location;
    // Without an arrival time even the departure NOTAM, which was Outside a moment ago, becomes
    // Unknown.
    LiveNotamContext no_times = ctx;
    no_times.arrival.reset();
    EXPECT_EQ(notam_time_status(cases[1].notam, no_times), NotamTimeStatus::Unknown);
}

TEST(LiveNotamOrder, DestinationDepartureElsewhereThenInsideThenHighImpact) {
    const std::vector<Notam> notams = {
        notam_at("EDMM", "QMRLC"),                                   // 0: elsewhere, high impact
        notam_at("EDDF", "QFAXX"),                                   // 1: departure, low impact
        notam_at(nullptr, "QMRLC"),                                  // 2: no location
        notam_at("LOWW", "QFAXX"),                                   // 3: destination, low impact
        notam_at("EDDF", "QMRLC", at("2026-06-16T00:00:00Z")),        // 4: departure, outside
        notam_at("EDDF", "QMRLC"),                                   // 5: departure, high impact
        notam_at("LOWW", "QFAXX"),                                   // 6: equal to 3
    };
    // Sorts pointers into the list and turns each back into its index by subtracting the start of
    // the array. That works because the list itself is never moved or resized.
    const auto order = [&](const LiveNotamContext& ctx, bool insertion) {
        std::vector<const Notam*> rows;
        for (const Notam& n : notams) rows.push_back(&n);
        if (insertion) insert_sort_notam_rows(rows, ctx);
        else sort_notam_rows(rows, ctx);
        std::vector<long> indexes;
        for (const Notam* r : rows) indexes.push_back(r - notams.data());
        return indexes;
    };
    // 3 and 6 are equal and must keep their input order. Within the departure, high impact (5)
    // precedes low (1), and 4 comes last because it starts a day late.
    const std::vector<long> airports = {3, 6, 5, 1, 4, 0, 2};
    EXPECT_EQ(order(flight_context(true), true), airports);
    EXPECT_EQ(order(flight_context(true), false), airports);
    // Another source: only time and impact; a departure NOTAM outside comes after en-route ones within.
    const std::vector<long> firs = {0, 2, 5, 1, 3, 6, 4};
    EXPECT_EQ(order(flight_context(false), true), firs);
    EXPECT_EQ(order(flight_context(false), false), firs);
}

TEST(DayTimeText, DayHourMinuteOrTheFallback) {
    // Seconds are dropped, not rounded, and an offset is converted to UTC: 23:59+02:00 is 21:59Z.
    // The 1969 time lies before the epoch, where its day must be rounded down to stay the 31st.
    EXPECT_EQ(day_time_text(at("2026-06-05T06:00:59Z"), ""), "05 06:00Z");
    EXPECT_EQ(day_time_text(at("2026-06-15T23:59:00+02:00"), ""), "15 21:59Z");
    EXPECT_EQ(day_time_text(at("1969-12-31T23:30:00Z"), ""), "31 23:30Z");
    EXPECT_EQ(day_time_text(std::nullopt, "PERM"), "PERM");
    EXPECT_EQ(day_time_text(std::nullopt, ""), "");
    EXPECT_EQ(day_time_text(at("2026-06-05T06:00:00Z"), "") + " → " + day_time_text(std::nullopt, "PERM"),
              "05 06:00Z → PERM");
}

using Lines = std::vector<std::string>;

TEST(ParseCodeList, SplitTrimUpperCaseAndFirstAppearance) {
    // Commas, spaces and tabs all separate, and runs of them give no empty codes. Duplicates are
    // found after upper-casing, so "eddf" and "EDDF" are one. Letters outside ASCII stay as they
    // are.
    const std::pair<const char*, Lines> cases[] = {
        {", ,,  ", {}},
        {"eddf,EDDF loww", {"EDDF", "LOWW"}},
        {" lowi\t, edmm ,,lowi", {"LOWI", "EDMM"}},
        {"eßx", {"EßX"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_code_list(text), expected) << text;
}

}  // namespace
}  // namespace kelvra
