#pragma once
#include "core/errors.hpp"
#include <models/flight.hpp>
