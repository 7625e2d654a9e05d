#pragma once
#include <string>
#include "config/prefs.hpp"
