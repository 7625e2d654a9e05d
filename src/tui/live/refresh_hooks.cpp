// The exception-board reload that stream events ask for. It starts nothing until the
// exception board has its loaders.
#include "tui/live/stream_refresh.hpp"

namespace kelvra {

void refresh_exceptions_after_events(AppState&) {}

}  // namespace kelvra
