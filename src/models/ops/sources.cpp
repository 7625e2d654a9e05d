#include "models/ops/sources.hpp"

#include <string_view>

namespace kelvra {
namespace {

ConnectionState state_from_text(std::string_view text) {
    if (text == "connected") return ConnectionState::connected;
    if (text == "failed") return ConnectionState::failed;
    if (text == "not_applicable") return ConnectionState::not_applicable;
    return ConnectionState::unknown;
}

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
            if (!r.next_key(key)) r.fail("expected value");
            const ConnectionState state = state_from_text(key);
            if (!r.take_null()) r.fail_invalid_type("unit variant");
            if (r.next_key(key)) r.fail("expected value");
            return state;
        }
        default:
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
    return "unknown";
}

const jio::Table<SourceInfo>& SourceInfo::json_table() {
    static const auto table = jio::lenient<SourceInfo>("SourceInfo", {
        jio::required("name", &SourceInfo::name),
        jio::required("capabilities", &SourceInfo::capabilities),
        jio::optional("last_synced_at", &SourceInfo::last_synced_at),
    });
    return table;
}

const jio::Table<SourceList>& SourceList::json_table() {
    static const auto table = jio::lenient<SourceList>("SourceList", {
        jio::required("sources", &SourceList::sources),
    });
    return table;
}

const jio::Table<SourceConnection>& SourceConnection::json_table() {
    using C = SourceConnection;
    static const auto table = jio::strict<C>("SourceConnection", {
        jio::required("source", &C::source),
        jio::required("state", &C::state),
        jio::optional_tail("checked_at", &C::checked_at),
        jio::optional_tail("error", &C::error),
    });
    return table;
}

const jio::Table<AdminSource>& AdminSource::json_table() {
    using S = AdminSource;
    static const auto table = jio::strict<S>("AdminSource", {
        jio::required("source", &S::source),
        jio::required("mode", &S::mode),
        jio::required("enabled", &S::enabled),
        jio::required("priority", &S::priority),
        jio::defaulted("settings", &S::settings),
        jio::required("has_credentials", &S::has_credentials),
        jio::required("updated_at", &S::updated_at),
        jio::optional_tail("last_success_at", &S::last_success_at),
        jio::defaulted("consecutive_failures", &S::consecutive_failures),
        jio::optional_tail("failing_since", &S::failing_since),
    });
    return table;
}

const jio::Table<AdminSourceRequest>& AdminSourceRequest::json_table() {
    using R = AdminSourceRequest;
    constexpr auto omit = jio::omit_when_absent;
    static const auto table = jio::strict<R>("AdminSourceRequest", {
        jio::optional("source", &R::source, omit),
        jio::optional("settings", &R::settings, omit),
        jio::optional("credentials", &R::credentials, omit),
        jio::optional("enabled", &R::enabled, omit),
        jio::optional("priority", &R::priority, omit),
    });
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
    if (used < width) line.append(width - used, ' ');
    switch (connection.state) {
        case ConnectionState::connected:
            line += "  connected";
            if (connection.checked_at)
                line += "   " + connection.checked_at->format("%Y-%m-%d %H:%M UTC");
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
