#pragma once
// `admin usage` as text: the heading, then one row per key and the tenant's totals.
#include <string>

#include "models/ops/usage.hpp"

namespace kelvra {

std::string usage_report_text(const UsageReport& report);

}  // namespace kelvra
