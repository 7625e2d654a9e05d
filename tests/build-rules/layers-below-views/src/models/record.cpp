#include "../config/prefs.hpp"
