#pragma once
// A readiness rule with a made-up title, for reports built in the tests.
#include <string>

#include "models/ops/eff_readiness.hpp"

namespace kelvra::test {

inline RuleResult rule(const char* id, const char* status, bool blocking = true) {
    RuleResult r;
    r.id = id;
    r.title = std::string("Rule ") + id;
    r.status = status;
    r.blocking = blocking;
    return r;
}

}  // namespace kelvra::test
