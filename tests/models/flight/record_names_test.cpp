// Every flight-side record's type name, family and length text, as error messages show them.
#include <gtest/gtest.h>

#include <string>

#include "models/flight/airport.hpp"
#include "models/flight/atc_plan.hpp"
#include "models/flight/canonical_flight.hpp"
#include "models/flight/flight_data.hpp"
#include "models/flight/flight_list.hpp"
#include "models/flight/flight_list_response.hpp"
#include "models/flight/notam_briefing.hpp"
#include "models/flight/ofp.hpp"
#include "models/flight/source_flights.hpp"
#include "models/flight/weather.hpp"
#include "models/flight/weight_and_balance.hpp"

namespace kelvra {
namespace {

// Checks the names, the strict or lenient family and the length wording that the flight records'
// JSON tables feed into error messages. Each entry pairs an expected name with the table its
// record type hands out, and the helpers strict and lenient build the entries. One loop then
// compares every entry with its table and counts both families, and the totals are checked at the
// end. A last test covers the assessed NOTAM, which is read from objects only. A new record needs
// its entry and a raised total, and a new member in a strict record needs its count raised.
struct FlightRecordEntry {
    const char* name;
    // Held by reference, so json_table() must return an object that outlives the entries.
    const jio::Table& table;
    int strict_members;  // -1: lenient
};

// T can't be deduced from the arguments and must be spelled out in each call. The name is passed
// as text as well, because it is the expected value that the table's own name is compared with.
template <class T>
FlightRecordEntry strict(const char* name, int members) {
    return {name, T::json_table(), members};
}
// No member count is taken, as a lenient record accepts arrays that stop early and its length text
// isn't checked here.
template <class T>
FlightRecordEntry lenient(const char* name) {
    return {name, T::json_table(), -1};
}

TEST(FlightRecordNames, MatchTheListOfRecords) {
    const FlightRecordEntry entries[] = {
        strict<AirportResponse>("AirportResponse", 8),
        strict<AirportWeather>("AirportWeather", 4),
        strict<BlockTimeDurations>("BlockTimeDurations", 4),
        strict<CanonicalFlightDetail>("CanonicalFlightDetail", 28),
        strict<CanonicalFlightListItem>("CanonicalFlightListItem", 14),
        strict<DelayCode>("DelayCode", 2),
        strict<FlightHistoryRow>("FlightHistoryRow", 9),
        strict<FlightListResponse>("FlightListResponse", 2),
        strict<FlightPhaseResponse>("FlightPhaseResponse", 3),
        strict<FlightSource>("FlightSource", 4),
        strict<HistoryPagination>("HistoryPagination", 3),
        strict<HistoryResponse>("HistoryResponse", 2),
        strict<Metar>("Metar", 2),
        strict<NotamBriefingRow>("NotamBriefingRow", 9),
        strict<PlannedFuel>("PlannedFuel", 4),
        strict<PlannedWeights>("PlannedWeights", 2),
        strict<PostFlightData>("PostFlightData", 11),
        strict<PreFlightData>("PreFlightData", 7),
        strict<RoutePointRow>("RoutePointRow", 13),
        strict<RouteResponse>("RouteResponse", 2),
        strict<Sigmet>("Sigmet", 2),
        strict<SigmetList>("SigmetList", 1),
        strict<Taf>("Taf", 5),
        strict<ValueSource>("ValueSource", 1),

        lenient<AdditionalFuel>("AdditionalFuel"),
        lenient<AssessedNotam>("AssessedNotam"),
        lenient<AtcFlightPlan>("AtcFlightPlan"),
        lenient<AtcSupplementary>("AtcSupplementary"),
        lenient<CenteredMass>("CenteredMass"),
        lenient<CrewCount>("CrewCount"),
        lenient<DocumentSource>("DocumentSource"),
        lenient<DryOperating>("DryOperating"),
        lenient<ExcludedNotam>("ExcludedNotam"),
        lenient<FirCost>("FirCost"),
        lenient<FlightNotams>("FlightNotams"),
        lenient<FlightSearchHit>("FlightSearchHit"),
        lenient<FlightSearchResult>("FlightSearchResult"),
        lenient<FlightWeatherReport>("FlightWeatherReport"),
        lenient<FuelFigure>("FuelFigure"),
        lenient<MassFigure>("MassFigure"),
        lenient<Notam>("Notam"),
        lenient<NotamBriefingRules>("NotamBriefingRules"),
        lenient<NotamLocation>("NotamLocation"),
        lenient<NotamRelevance>("NotamRelevance"),
        lenient<NotamRevision>("NotamRevision"),
        lenient<NotamSection>("NotamSection"),
        lenient<Notams>("Notams"),
        lenient<OfpAirport>("OfpAirport"),
        lenient<OfpCrewMember>("OfpCrewMember"),
        lenient<OfpFuel>("OfpFuel"),
        lenient<OfpLoad>("OfpLoad"),
        lenient<OfpProcedures>("OfpProcedures"),
        lenient<OfpRoute>("OfpRoute"),
        lenient<OfpRoutePoint>("OfpRoutePoint"),
        lenient<OfpTimes>("OfpTimes"),
        lenient<OfpWeights>("OfpWeights"),
        lenient<OperationalFlightPlan>("OperationalFlightPlan"),
        lenient<OverflightCosts>("OverflightCosts"),
        lenient<PlanStatusChange>("PlanStatusChange"),
        lenient<Procedure>("Procedure"),
        lenient<RefreshOutcome>("RefreshOutcome"),
        lenient<SourceFlight>("SourceFlight"),
        lenient<SourceRef>("SourceRef"),
        lenient<WbFuel>("WbFuel"),
        lenient<WbPayload>("WbPayload"),
        lenient<WeightAndBalance>("WeightAndBalance"),
    };
    // Counted while looping, so that an entry moved from one helper to the other shows up in the
    // totals too.
    int strict_count = 0, lenient_count = 0;
    for (const auto& e : entries) {
        // Adds the record's name to each failure in this pass, since the checks below sit on the
        // same lines for all entries.
        SCOPED_TRACE(e.name);
        // The word struct is part of the type name, which is how messages such as "expected struct
        // NotamRelevance" come about.
        EXPECT_EQ(jio::type_name(e.table), std::string("struct ") + e.name);
        // The sign of the count tells the families apart, so a strict entry must never be given a
        // negative one. Lenient entries leave the loop here, before the count could be cast to an
        // unsigned type.
        if (e.strict_members < 0) {
            ++lenient_count;
            EXPECT_EQ(e.table.family, jio::Family::lenient);
            continue;
        }
        ++strict_count;
        EXPECT_EQ(e.table.family, jio::Family::strict);
        // The cast avoids comparing a signed with an unsigned number; the count is known not to be
        // negative at this point.
        EXPECT_EQ(jio::member_count(e.table), static_cast<std::size_t>(e.strict_members));
        const auto n = std::to_string(e.strict_members);
        // The wording switches to the singular for one member: SigmetList gives "struct SigmetList
        // with 1 element", while Metar gives "struct Metar with 2 elements".
        EXPECT_EQ(jio::length_text(e.table), std::string("struct ") + e.name + " with " + n +
                                           (e.strict_members == 1 ? " element" : " elements"));
    }
    // These totals catch an entry dropped from the list above, which the loop alone would pass
    // over in silence.
    EXPECT_EQ(strict_count, 24);
    EXPECT_EQ(lenient_count, 42);
}

TEST(FlightRecordNames, AssessedNotamIsReadFromTheObjectFormOnly) {
    EXPECT_TRUE(AssessedNotam::json_table().object_only);
    // The 21 are the 13 members of the NOTAM and the 8 of the assessment, with relevance counted
    // as one, because the NOTAM's members stand directly in the assessed object.
    EXPECT_EQ(jio::member_count(AssessedNotam::json_table()), 21u);
}

}  // namespace
}  // namespace kelvra
