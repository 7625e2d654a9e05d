#pragma once
// The stand-in hub, a tenant client and output sinks that keep what the flows write.
#include <string>
#include <string_view>

#include "commands/evidence/evidence_flows.hpp"
#include "commands/package/package_flows.hpp"
#include "core/flight_ref.hpp"
#include "support/fixture_hub.hpp"

namespace kelvra::test {

inline FlightRef ref(const char* text) { return *parse_flight_ref(text); }

inline test_hub::Override hub_answer(std::optional<int> status, std::string body, int times = 0) {
    test_hub::Override o;
    o.status = status;
    o.body = std::move(body);
    o.times = times;
    return o;
}

class FlowTest : public FixtureHub {
protected:
    // The default limits, for a busy machine; a time-out case passes its own.
    HubClient client(std::chrono::milliseconds request = ClientLimits{}.request) const { return tenant_client(request); }
    ReportSinks output(bool colour = false) {
        return {[this](std::string_view t) { out_ += t; }, [this](std::string_view t) { err_ += t; }, colour};
    }
    // Prints lines until `budget` is used up, then reports a closed pipe.
    LinePrinter printer(int budget = -1) {
        return [this, budget](std::string_view line) mutable {
            if (budget == 0) return false;
            if (budget > 0) --budget;
            out_ += line;
            out_ += '\n';
            return true;
        };
    }
    std::vector<test_hub::RecordedRequest> sent(const char* method, const std::string& path) {
        return hub_.requests().matching(method, path);
    }

    std::string out_, err_;
};

}  // namespace kelvra::test
