#pragma once
// Small file and shell helpers for the command-line tests, on top of the test harness.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/process_runner.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spill(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// `script` runs under bash in `dir`, with $KELVRA naming the binary under test.
inline RunResult run_bash(const std::filesystem::path& dir, const std::string& script) {
    RunOptions options;
    options.working_dir = dir;
    options.env.emplace_back("KELVRA", kelvra_binary().string());
    return run_program("bash", {"-c", script}, options);
}

}  // namespace kelvra::test
