#include "models/flight/ofp_parts.hpp"

namespace kelvra {

using namespace jio;

const Table<OfpTimes>& OfpTimes::json_table() {
    static const auto table = lenient<OfpTimes>("OfpTimes", {
        optional("std", &OfpTimes::std),
        optional("sta", &OfpTimes::sta),
        optional("eta", &OfpTimes::eta),
        optional("block_minutes", &OfpTimes::block_minutes),
    });
    return table;
}

const Table<FuelFigure>& FuelFigure::json_table() {
    static const auto table = lenient<FuelFigure>("FuelFigure", {
        optional("mass", &FuelFigure::mass),
        optional("minutes", &FuelFigure::minutes),
    });
    return table;
}

const Table<AdditionalFuel>& AdditionalFuel::json_table() {
    static const auto table = lenient<AdditionalFuel>("AdditionalFuel", {
        optional("reason", &AdditionalFuel::reason),
        optional("mass", &AdditionalFuel::mass),
        optional("minutes", &AdditionalFuel::minutes),
    });
    return table;
}

const Table<OfpFuel>& OfpFuel::json_table() {
    static const auto table = lenient<OfpFuel>("OfpFuel", {
        required("trip", &OfpFuel::trip),
        required("contingency", &OfpFuel::contingency),
        required("alternate", &OfpFuel::alternate),
        required("final_reserve", &OfpFuel::final_reserve),
        required("holding", &OfpFuel::holding),
        required("extra", &OfpFuel::extra),
        required("taxi", &OfpFuel::taxi),
        required("minimum", &OfpFuel::minimum),
        required("block", &OfpFuel::block),
        required("takeoff", &OfpFuel::takeoff),
        required("landing", &OfpFuel::landing),
        required("additional", &OfpFuel::additional),
    });
    return table;
}

const Table<MassFigure>& MassFigure::json_table() {
    static const auto table = lenient<MassFigure>("MassFigure", {
        optional("planned", &MassFigure::planned),
        optional("limit", &MassFigure::limit),
        optional("structural_limit", &MassFigure::structural_limit),
    });
    return table;
}

const Table<OfpWeights>& OfpWeights::json_table() {
    static const auto table = lenient<OfpWeights>("OfpWeights", {
        required("zero_fuel", &OfpWeights::zero_fuel),
        required("takeoff", &OfpWeights::takeoff),
        required("landing", &OfpWeights::landing),
        required("ramp", &OfpWeights::ramp),
        optional("dry_operating", &OfpWeights::dry_operating),
    });
    return table;
}

const Table<OfpLoad>& OfpLoad::json_table() {
    static const auto table = lenient<OfpLoad>("OfpLoad", {
        optional("passengers", &OfpLoad::passengers),
        optional("cargo", &OfpLoad::cargo),
        optional("traffic_load", &OfpLoad::traffic_load),
        optional("underload", &OfpLoad::underload),
    });
    return table;
}

const Table<OfpRoutePoint>& OfpRoutePoint::json_table() {
    using P = OfpRoutePoint;
    static const auto table = lenient<P>("OfpRoutePoint", {
        optional("ident", &P::ident),
        optional("flight_level", &P::flight_level),
        optional("lat", &P::lat),
        optional("lon", &P::lon),
        optional("wind_component", &P::wind_component),
        optional("fuel_remaining", &P::fuel_remaining),
        optional("leg_distance_nm", &P::leg_distance_nm),
        optional("leg_minutes", &P::leg_minutes),
        optional("accumulated_distance_nm", &P::accumulated_distance_nm),
        optional("fir", &P::fir),
        optional("climb_descent", &P::climb_descent),
    });
    return table;
}

const Table<FirCost>& FirCost::json_table() {
    static const auto table = lenient<FirCost>("FirCost", {
        optional("fir", &FirCost::fir),
        optional("distance_nm", &FirCost::distance_nm),
        optional("cost", &FirCost::cost),
    });
    return table;
}

const Table<OverflightCosts>& OverflightCosts::json_table() {
    static const auto table = lenient<OverflightCosts>("OverflightCosts", {
        optional("currency", &OverflightCosts::currency),
        optional("total_overflight", &OverflightCosts::total_overflight),
        optional("total_terminal", &OverflightCosts::total_terminal),
        required("by_fir", &OverflightCosts::by_fir),
    });
    return table;
}

const Table<Procedure>& Procedure::json_table() {
    static const auto table = lenient<Procedure>("Procedure", {
        optional("name", &Procedure::name),
        optional("info", &Procedure::info),
    });
    return table;
}

const Table<OfpProcedures>& OfpProcedures::json_table() {
    static const auto table = lenient<OfpProcedures>("OfpProcedures", {
        optional("sid", &OfpProcedures::sid),
        optional("star", &OfpProcedures::star),
    });
    return table;
}

const Table<OfpAirport>& OfpAirport::json_table() {
    static const auto table = lenient<OfpAirport>("OfpAirport", {
        optional("role", &OfpAirport::role),
        optional("icao", &OfpAirport::icao),
        optional("iata", &OfpAirport::iata),
        optional("name", &OfpAirport::name),
        optional("distance_nm", &OfpAirport::distance_nm),
        optional("minutes", &OfpAirport::minutes),
        optional("fuel", &OfpAirport::fuel),
        optional("elevation_ft", &OfpAirport::elevation_ft),
        optional("runway_length", &OfpAirport::runway_length),
    });
    return table;
}

const Table<OfpCrewMember>& OfpCrewMember::json_table() {
    static const auto table = lenient<OfpCrewMember>("OfpCrewMember", {
        optional("role", &OfpCrewMember::role),
        optional("name", &OfpCrewMember::name),
        optional("initials", &OfpCrewMember::initials),
    });
    return table;
}

}  // namespace kelvra
