/*
 * Binds the NOTAM types to their JSON member names and turns the age of stored NOTAMs into short
 * text. Each json_table builds its member list and table at compile time and returns a reference
 * to that static table, so the calls share no mutable state and can come in any order. The key
 * matchers return positions in Notam's member list, which ties their numbers to its order.
 */
#include "models/flight/notams.hpp"

namespace kelvra {

using namespace jio;

const Table& Notam::json_table() {
    // The position of an entry counts: match_notam_key returns it as a number, from 0 for "number"
    // to 12 for "provider". Adding, removing or moving an entry needs the same change there, and
    // the compiler does not check that the two agree.
    static constexpr Member members[] = {
        optional<&Notam::number>("number"),
        optional<&Notam::location>("location"),
        optional<&Notam::fir>("fir"),
        optional<&Notam::q_code>("q_code"),
        optional<&Notam::text>("text"),
        optional<&Notam::valid_from>("valid_from"),
        optional<&Notam::valid_to>("valid_to"),
        optional<&Notam::schedule>("schedule"),
        optional<&Notam::lower_limit>("lower_limit"),
        optional<&Notam::upper_limit>("upper_limit"),
        optional<&Notam::lower_level>("lower_level"),
        optional<&Notam::upper_level>("upper_level"),
        optional<&Notam::provider>("provider"),
    };
    static constexpr auto table = lenient("Notam", members);
    return table;
}

std::optional<int> match_notam_key(std::string_view name) {
    // Sorting by length first leaves at most four comparisons per name. A new name must stand
    // under the case of its exact length, or it can never match.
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
    // A name of a listed length that equals none of its candidates, such as "Text", also ends
    // here.
    return std::nullopt;
}

std::optional<int> match_assessed_notam_key(const unsigned char* name, std::size_t length) {
    // The view covers exactly `length` bytes without copying them, so the name needs no
    // terminating zero.
    return match_notam_key(std::string_view(reinterpret_cast<const char*>(name), length));
}

const Table& NotamLocation::json_table() {
    static constexpr Member members[] = {
        required<&NotamLocation::code>("code"),
        optional<&NotamLocation::fetched_at>("fetched_at"),
        required<&NotamLocation::age_seconds>("age_seconds"),
        required<&NotamLocation::refreshed>("refreshed"),
        required<&NotamLocation::stale>("stale"),
    };
    static constexpr auto table = lenient("NotamLocation", members);
    return table;
}

void serialize_notam_location(Writer& w, const NotamLocation& location) {
    write_value(w, location);
}

std::string format_age(std::int64_t seconds) {
    // The limits are exclusive: 59 gives "59 s", 60 gives "1 min" and 3600 gives "1 h 0 min".
    if (seconds < 60) return std::to_string(seconds < 0 ? 0 : seconds) + " s";
    if (seconds < 3600) return std::to_string(seconds / 60) + " min";
    // The remainder is taken before the division, and both divisions round down: 7385 is 2 h with
    // 185 s left, so "2 h 3 min". Hours are not turned into days: 90000 gives "25 h 0 min".
    return std::to_string(seconds / 3600) + " h " + std::to_string(seconds % 3600 / 60) + " min";
}

std::string freshness_label(const NotamLocation& location) {
    // Tested first, so a location with both flags set reads as refreshed and its age is not shown.
    if (location.refreshed) return "refreshed";
    if (location.stale) return "STALE, " + format_age(location.age_seconds) + " old (refresh failed)";
    return format_age(location.age_seconds) + " old";
}

const Table& Notams::json_table() {
    static constexpr Member members[] = {
        required<&Notams::source>("source"),
        optional<&Notams::served_from>("served_from"),
        required<&Notams::locations>("locations"),
        required<&Notams::notams>("notams"),
    };
    static constexpr auto table = lenient("Notams", members);
    return table;
}

const Table& NotamBriefingRow::json_table() {
    using R = NotamBriefingRow;
    static constexpr Member members[] = {
        required<&R::id>("id"),
        required<&R::notam_ref>("notam_ref"),
        optional<&R::icao_ref>("icao_ref"),
        optional<&R::fir_ref>("fir_ref"),
        required<&R::raw_text>("raw_text"),
        optional<&R::valid_from>("valid_from"),
        optional<&R::valid_to>("valid_to"),
        required<&R::fetched_at>("fetched_at"),
        required<&R::source>("source"),
    };
    // Built with strict, unlike the other tables here.
    static constexpr auto table = strict("NotamBriefingRow", members);
    return table;
}

}  // namespace kelvra
