#pragma once
// What a key press does on the analytics screen: the state changes it makes itself, and
// what it asks of the loop (quit, start loads, switch the tenant).
#include <cstddef>

#include "tui-kit/input_decoder.hpp"
#include "tui/analytics/analytics_state.hpp"

namespace kelvra {

struct AnalyticsKeyResult {
    enum class Kind { none, quit, reload, switch_tenant };
    Kind kind = Kind::none;
    std::size_t profile = 0;  // for switch_tenant: the index into `profiles`
};

// Applies one key press. A reload has already reset the results when it returns; a tenant
// switch changes nothing until the loop has the new client (begin_tenant_switch).
AnalyticsKeyResult apply_analytics_key(AnalyticsState& state, const Key& key);

// The state side of a tenant switch: the profile becomes active, the chooser closes, the
// notice goes and a new load cycle begins.
void begin_tenant_switch(AnalyticsState& state, std::size_t profile);

enum class ScrollMove { up, down, page_up, page_down, home, end };
void scroll_analytics(AnalyticsState& state, ScrollMove move);

}  // namespace kelvra
