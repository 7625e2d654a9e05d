#pragma once
#include "core/errors.hpp"
#include "config/prefs.hpp"
#include "models/flight.hpp"
#include "../cli/parser.hpp"
