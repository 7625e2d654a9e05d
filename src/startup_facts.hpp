#pragma once
// Gathering what start-up decides from: the process environment, the .env file (which
// this also loads into the process environment, never overriding), the configuration
// folders and the profile store.
#include "startup.hpp"

namespace kelvra {

StartupFacts gather_startup_facts(bool profile_whoami);

}  // namespace kelvra
