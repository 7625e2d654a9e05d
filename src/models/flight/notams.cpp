#include "models/flight/notams.hpp"

namespace kelvra {

using namespace jio;

const Table<Notam>& Notam::json_table() {
    static const auto table = lenient<Notam>("Notam", {
        optional("number", &Notam::number),
        optional("location", &Notam::location),
        optional("fir", &Notam::fir),
        optional("q_code", &Notam::q_code),
        optional("text", &Notam::text),
        optional("valid_from", &Notam::valid_from),
        optional("valid_to", &Notam::valid_to),
        optional("schedule", &Notam::schedule),
        optional("lower_limit", &Notam::lower_limit),
        optional("upper_limit", &Notam::upper_limit),
        optional("lower_level", &Notam::lower_level),
        optional("upper_level", &Notam::upper_level),
        optional("provider", &Notam::provider),
    });
    return table;
}

std::optional<int> match_notam_key(std::string_view name) {
    switch (name.size()) {
        case 3:
            if (name == "fir") return 2;
            break;
        case 4:
            if (name == "text") return 4;
            break;
        case 6:
            if (name == "number") return 0;
            if (name == "q_code") return 3;
            break;
        case 8:
            if (name == "location") return 1;
            if (name == "valid_to") return 6;
            if (name == "schedule") return 7;
            if (name == "provider") return 12;
            break;
        case 10:
            if (name == "valid_from") return 5;
            break;
        case 11:
            if (name == "lower_limit") return 8;
            if (name == "upper_limit") return 9;
            if (name == "lower_level") return 10;
            if (name == "upper_level") return 11;
            break;
        default: break;
    }
    return std::nullopt;
}

std::optional<int> match_assessed_notam_key(const unsigned char* name, std::size_t length) {
    return match_notam_key(std::string_view(reinterpret_cast<const char*>(name), length));
}

const Table<NotamLocation>& NotamLocation::json_table() {
    static const auto table = lenient<NotamLocation>("NotamLocation", {
        required("code", &NotamLocation::code),
        optional("fetched_at", &NotamLocation::fetched_at),
        required("age_seconds", &NotamLocation::age_seconds),
        required("refreshed", &NotamLocation::refreshed),
        required("stale", &NotamLocation::stale),
    });
    return table;
}

void serialize_notam_location(Writer& w, const NotamLocation& location) {
    write_value(w, location);
}

std::string format_age(std::int64_t seconds) {
    if (seconds < 60) return std::to_string(seconds < 0 ? 0 : seconds) + " s";
    if (seconds < 3600) return std::to_string(seconds / 60) + " min";
    return std::to_string(seconds / 3600) + " h " + std::to_string(seconds % 3600 / 60) + " min";
}

std::string freshness_label(const NotamLocation& location) {
    if (location.refreshed) return "refreshed";
    if (location.stale) return "STALE, " + format_age(location.age_seconds) + " old (refresh failed)";
    return format_age(location.age_seconds) + " old";
}

const Table<Notams>& Notams::json_table() {
    static const auto table = lenient<Notams>("Notams", {
        required("source", &Notams::source),
        optional("served_from", &Notams::served_from),
        required("locations", &Notams::locations),
        required("notams", &Notams::notams),
    });
    return table;
}

const Table<NotamBriefingRow>& NotamBriefingRow::json_table() {
    using R = NotamBriefingRow;
    static const auto table = strict<R>("NotamBriefingRow", {
        required("id", &R::id),
        required("notam_ref", &R::notam_ref),
        optional("icao_ref", &R::icao_ref),
        optional("fir_ref", &R::fir_ref),
        required("raw_text", &R::raw_text),
        optional("valid_from", &R::valid_from),
        optional("valid_to", &R::valid_to),
        required("fetched_at", &R::fetched_at),
        required("source", &R::source),
    });
    return table;
}

}  // namespace kelvra
