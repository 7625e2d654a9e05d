#pragma once
// Finding a flight on the hub by its commercial flight number, for prompt arguments that name
// a flight that way ("ZZ205 2026-11-14").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/hub_client.hpp"
#include "values/utc_time.hpp"

namespace kelvra::mcp {

// One flight found: the text a flight argument takes for it (the halvo number in decimal,
// else the hub's flight id) and its scheduled departure.
struct FlightMatch {
    std::string reference;
    // Declared last: a member named `std` hides the namespace for later declarations.
    std::optional<UtcTime> std;
    friend bool operator==(const FlightMatch&, const FlightMatch&) = default;
};

// What the prompt argument parser borrows to ask the hub; tests hand it answers of their own.
class FlightLookup {
public:
    virtual ~FlightLookup() = default;
    // The flights with `number` departing from `from` to `to`, in the hub's order, or the
    // hub's error (thrown).
    virtual std::vector<FlightMatch> flights_by_number(std::string_view number, const UtcTime& from,
                                                       const UtcTime& to) const = 0;
};

// Page 1 of 20 of the hub's flight list for the number and window; nothing is filtered,
// sorted or merged, and a 21st match is never seen. A failed request throws unchanged.
std::vector<FlightMatch> flights_by_number(const HubClient& client, std::string_view number, const UtcTime& from,
                                           const UtcTime& to);

// The server's hub client lent as a FlightLookup.
class HubFlightLookup : public FlightLookup {
public:
    explicit HubFlightLookup(const HubClient& client) : client_(client) {}
    std::vector<FlightMatch> flights_by_number(std::string_view number, const UtcTime& from,
                                               const UtcTime& to) const override;

private:
    const HubClient& client_;
};

}  // namespace kelvra::mcp
