#pragma once
// `notams firs --fir`: live FIR NOTAMs, independent of any flight.
#include <cstdint>
#include <optional>
#include <string>

#include "commands/command.hpp"
#include "commands/notams/live_filter.hpp"

namespace kelvra {

struct NotamsFirsOptions {
    std::string fir;
    std::int32_t from_fl = 0;
    std::int32_t to_fl = 999;
    std::optional<std::uint32_t> max_age;
    LiveNotamFilter filter;
};

cli::CommandSpec notams_firs_command();
void run_notams_firs(const NotamsFirsOptions& options, Io& io, const Session& session);

}  // namespace kelvra
