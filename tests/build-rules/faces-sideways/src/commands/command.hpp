#pragma once
#include "views/flight.hpp"
