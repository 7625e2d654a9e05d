/*
 * Reads, writes and displays the hub's data sources and the state of their connections. A state
 * arrives as text, becomes an enumerator in `deserialize_connection_state`, and leaves either as
 * its wire text or as part of a padded status line. Unrecognised states are folded into one value
 * on the way in, so their original wording cannot be written back. The administration records have
 * their own tables, with a request form that sends only what was set.
 */
#include "models/ops/sources.hpp"

#include <string_view>

#include "text-fmt/time_text.hpp"

namespace kelvra {
namespace {

// Matching is exact and case-sensitive: "Connected" gives `unknown`. A new state from the hub
// therefore does not fail the read.
ConnectionState state_from_text(std::string_view text) {
    if (text == "connected") return ConnectionState::connected;
    if (text == "failed") return ConnectionState::failed;
    if (text == "not_applicable") return ConnectionState::not_applicable;
    return ConnectionState::unknown;
}

// Counts UTF-8 code points by skipping continuation bytes (binary 10xxxxxx): "Zürich" is 7 bytes
// but counts 6. This is not display width, as a wide character or a combining mark also counts as
// one.
std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

ConnectionState deserialize_connection_state(jio::Reader& r) {
    switch (r.peek()) {
        case jio::Next::string:
            return state_from_text(r.read_string_view());
        case jio::Next::object: {
            // The enumeration's one-member object form: {"connected": null}.
            r.begin_object("enum ConnectionState");
            std::string_view key;
            // An empty object names no state and is refused.
            if (!r.next_key(key)) r.fail("expected value");
            // Taken from the key now, because the later `next_key` call reuses the same variable.
            const ConnectionState state = state_from_text(key);
            if (!r.take_null()) r.fail_invalid_type("unit variant");
            // A second member is an error even if its name is a known state, as in {"connected":
            // null, "failed": null}.
            if (r.next_key(key)) r.fail("expected value");
            return state;
        }
        default:
            // No value is returned after this, so the call must not come back.
            r.fail_at_next("expected value");
    }
}

const char* connection_state_text(ConnectionState state) {
    switch (state) {
        case ConnectionState::connected: return "connected";
        case ConnectionState::failed: return "failed";
        case ConnectionState::not_applicable: return "not_applicable";
        case ConnectionState::unknown: break;
    }
    // Placed after the switch so that a value outside the enumerators also gets a text.
    return "unknown";
}

// Lenient, like the source list below, while the connection and administration tables are strict.
const jio::Table& SourceInfo::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&SourceInfo::name>("name"),
        jio::required<&SourceInfo::capabilities>("capabilities"),
        jio::optional<&SourceInfo::last_synced_at>("last_synced_at"),
    };
    static constexpr auto table = jio::lenient("SourceInfo", members);
    return table;
}

const jio::Table& SourceList::json_table() {
    static constexpr jio::Member members[] = {
        jio::required<&SourceList::sources>("sources"),
    };
    static constexpr auto table = jio::lenient("SourceList", members);
    return table;
}

const jio::Table& SourceConnection::json_table() {
    using C = SourceConnection;
    static constexpr jio::Member members[] = {
        jio::required<&C::source>("source"),
        jio::required<&C::state>("state"),
        jio::optional_tail<&C::checked_at>("checked_at"),
        jio::optional_tail<&C::error>("error"),
    };
    static constexpr auto table = jio::strict("SourceConnection", members);
    return table;
}

const jio::Table& AdminSource::json_table() {
    using S = AdminSource;
    static constexpr jio::Member members[] = {
        jio::required<&S::source>("source"),
        jio::required<&S::mode>("mode"),
        jio::required<&S::enabled>("enabled"),
        jio::required<&S::priority>("priority"),
        jio::defaulted<&S::settings>("settings"),
        jio::required<&S::has_credentials>("has_credentials"),
        jio::required<&S::updated_at>("updated_at"),
        jio::optional_tail<&S::last_success_at>("last_success_at"),
        jio::defaulted<&S::consecutive_failures>("consecutive_failures"),
        jio::optional_tail<&S::failing_since>("failing_since"),
    };
    static constexpr auto table = jio::strict("AdminSource", members);
    return table;
}

// Every member is optional and omitted when absent, so a request with only `priority` set writes
// just that key, and an empty one writes an empty object.
const jio::Table& AdminSourceRequest::json_table() {
    using R = AdminSourceRequest;
    static constexpr auto omit = jio::omit_when_absent;
    static constexpr jio::Member members[] = {
        jio::optional<&R::source>("source", omit),
        jio::optional<&R::settings>("settings", omit),
        jio::optional<&R::credentials>("credentials", omit),
        jio::optional<&R::enabled>("enabled", omit),
        jio::optional<&R::priority>("priority", omit),
    };
    static constexpr auto table = jio::strict("AdminSourceRequest", members);
    return table;
}

void serialize_source_connection(jio::Writer& w, const SourceConnection& connection) {
    jio::write_value(w, connection);
}

void serialize_admin_source(jio::Writer& w, const AdminSource& source) {
    jio::write_value(w, source);
}

std::string fmt_source_connection(const SourceConnection& connection, std::uint16_t width) {
    std::string line = connection.source;
    const std::size_t used = code_points(connection.source);
    // The check keeps the unsigned subtraction from wrapping when the name is wider than the
    // column. With width 6, "hub" gets 3 spaces; a longer name is kept whole, and the two spaces
    // that open each state text still separate it.
    if (used < width) line.append(width - used, ' ');
    switch (connection.state) {
        case ConnectionState::connected:
            line += "  connected";
            // Only a connected source shows its check time; without one the line ends at the
            // state.
            if (connection.checked_at)
                line += "   " + format_date_minute(*connection.checked_at) + " UTC";
            break;
        case ConnectionState::failed:
            line += "  failed: ";
            line += connection.error ? *connection.error : std::string("no reason given");
            break;
        case ConnectionState::not_applicable:
            line += "  not applicable (imported packages)";
            break;
        case ConnectionState::unknown:
            line += "  unknown state";
            break;
    }
    return line;
}

}  // namespace kelvra
