#pragma once
// The board ended by signals: a preference change made first, the process's state, and the
// checks that tui.toml came through whole.
#include <fstream>
#include <string>

#include "e2e/tui_board_fixture.hpp"

namespace kelvra::test {

inline const std::string kDarkPrefs =
    "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"dark\"\n";
inline const std::string kMoonPrefs =
    "horizon = \"next12h\"\nattention_only = false\nsort_ascending = true\ntheme = \"moon-hc\"\n";

// The state letter of /proc/PID/stat ('R', 'S', 'T', 'Z', ...), or 0 once the process is gone.
inline char process_state(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const auto paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() ? line[paren + 2] : 0;
}

// Its command name, or "" once it is gone (a short-lived one may go while being read).
inline std::string process_name(int pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Gone, or a zombie nobody reaps: either way it runs no more.
inline bool process_ended(int pid) {
    const char state = process_state(pid);
    return state == 0 || state == 'Z';
}

class TuiSignals : public TuiBoard {
protected:
    void save_dark_prefs() {
        fs::remove_all(prefs().parent_path());
        fs::create_directories(prefs().parent_path());
        std::ofstream(prefs()) << kDarkPrefs;
    }
    // `l` on the board, seen taking effect: the theme is a change to save.
    void change_theme(TmuxSession& t) {
        wait_quiet();
        const std::string dark = t.styled_screen();
        t.keys({"l"});
        EXPECT_TRUE(wait_until([&] { return t.styled_screen() != dark; }, std::chrono::seconds(15)))
            << "the theme never changed";
    }
    // tui.toml holds `expected`, and no staged copy is left beside it.
    void expect_prefs_whole(const std::string& expected) {
        EXPECT_EQ(read_file(prefs()), expected);
        for (const auto& entry : fs::directory_iterator(prefs().parent_path()))
            EXPECT_EQ(entry.path().filename().string().rfind("tui.tmp-", 0), std::string::npos) << entry.path();
    }
};

}  // namespace kelvra::test
