#pragma once
// The choices the dispatcher makes on its own, kept pure so they can be tested.
#include <cstdint>
#include <optional>
#include <string>

namespace kelvra {

// The terminal UI's departure window, RFC 3339 UTC texts.
struct DepartureWindow {
    std::string start;
    std::string end;

    friend bool operator==(const DepartureWindow&, const DepartureWindow&) = default;
};

// A given time is completed with ensure_zone; else yesterday 00:00:00Z and the fifth day
// after today 23:59:59Z, today taken from `now` (seconds since 1970, earlier counts as 0).
DepartureWindow departure_window(const std::optional<std::string>& from,
                                 const std::optional<std::string>& to, std::int64_t now);

}  // namespace kelvra
