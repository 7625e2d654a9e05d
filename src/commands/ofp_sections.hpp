#pragma once
// The detail sections of `flight --detail`, each printed only when it has something to show.
#include "models/flight/ofp.hpp"

namespace kelvra {

void print_ofp_detail(const OperationalFlightPlan& ofp);

}  // namespace kelvra
