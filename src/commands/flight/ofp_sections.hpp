#pragma once
// The detail sections of `flight --detail`, each printed only when it has something to show.
#include "models/flight/ofp.hpp"

namespace kelvra {

class Io;

void print_ofp_detail(Io& io, const OperationalFlightPlan& ofp);

}  // namespace kelvra
