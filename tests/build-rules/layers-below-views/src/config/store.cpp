#include "core/errors.hpp"
#include "models/flight.hpp"
