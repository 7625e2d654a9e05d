// The board's start and end without a terminal: the start lines, the refusal, and the
// preferences still written back.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/failure.hpp"
#include "tui-kit/theme.hpp"
#include "tui/run_tui.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;

// Runs the board with in-memory streams, so it must refuse for want of a terminal, yet only after
// reporting bad settings and before writing preferences back. A temporary home directory, named
// after the process id, holds the preferences file that is read and then overwritten.
TEST(RunTui, WithoutATerminalItSaysSoAfterTheStartLines) {
    const fs::path home = fs::temp_directory_path() / ("kelvra-run-tui-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".config/kelvra");
    // The quoted "no" makes the whole file fail to parse, so its valid theme is lost too and dark
    // is used.
    std::ofstream(home / ".config/kelvra/tui.toml") << "theme = \"ansi-light\"\nsort_ascending = \"no\"\n";
    MemoryIo io;
    io.env.set("HOME", home.string());
    io.env.set("KELVRA_THEME", "sepia\x1b");
    io.env.set("KELVRA_THEME_DETECT", "off");
    TuiStart start{"http://127.0.0.1:9", "k", {}, "2026-06-14T00:00:00Z", "2026-06-20T23:59:59Z", "ops", {}};
    try {
        run_tui(start, io);
        ADD_FAILURE() << "no error";
    } catch (const Failure& e) {
        EXPECT_EQ(std::string(e.what()), "`tui` needs a terminal: standard input and output must both be one");
    }
    const std::string path = (home / ".config/kelvra/tui.toml").string();
    EXPECT_EQ(io.stderr_text.rfind("ignoring saved TUI preferences: parsing " + path + ": ", 0), 0u) << io.stderr_text;
    EXPECT_NE(io.stderr_text.find("\nKELVRA_THEME=\"sepia\\u{1b}\" is not a theme; use dark, moon-hc, day, ansi-dark or "
                                  "ansi-light (ignoring it)\n"),
              std::string::npos)
        << io.stderr_text;
    EXPECT_EQ(io.stdout_text, "");
    EXPECT_EQ(current_theme(), Theme::dark);
    std::ifstream in(path);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    // Defaults replace the file even though it could not be read.
    EXPECT_EQ(saved, "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"dark\"\n");
    fs::remove_all(home);
}

}  // namespace
}  // namespace kelvra
