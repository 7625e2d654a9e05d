// The program itself: parse outcomes, and `man` and `completions` answering before any
// configuration is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli/completions.hpp"
#include "cli/manual_page.hpp"
#include "command_tree.hpp"
#include "shell_run.hpp"

namespace kelvra::cli {
namespace {
using namespace kelvra::test;

// A profile store that cannot be read, a broken .env, a former variable that would
// otherwise draw a note; then the command runs with or without HOME.
std::string hostile(const std::string& home, const std::string& command) {
    return "mkdir -p home/.config/kelvra && printf '[[[' > home/.config/kelvra/profiles.toml && "
           "chmod 000 home/.config/kelvra/profiles.toml && printf '=\\x01 broken\\n' > .env\n"
           "export HALVO_API_KEY=old\n" +
           home + "\n\"$KELVRA\" " + command + "\n";
}

TEST(Program, ParseOutcomes) {
    RunResult none = run_kelvra({});
    EXPECT_EQ(none.exit_code, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err.rfind("CLI for the HALVO EFB flight planning API\n", 0), 0u);

    RunResult version = run_kelvra({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "kelvra 6.10.3\n");

    // Parse errors stay plain text, --json or not.
    RunResult bad = run_kelvra({"--json", "flight", "abc"});
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_EQ(bad.err.rfind("error: invalid value 'abc' for '<ID>'", 0), 0u) << bad.err;

    RunOptions with_key;
    with_key.env = {{"KELVRA_API_KEY", "k"}};
    RunResult pending = run_kelvra({"flights", "--from", "a", "--to", "b"}, with_key);
    // Past the key gate: the handler runs (and here finds no hub).
    EXPECT_NE(pending.exit_code, 3) << pending.err;
    EXPECT_EQ(pending.err.find("No API key"), std::string::npos) << pending.err;
}

// A parse error echoes what was typed; a control sequence in it must not act on the terminal.
TEST(Program, ParseErrorsEchoTypedTextTerminalSafe) {
    const std::vector<std::string> lines[] = {
        {"flight", "x\x1b]0;pwned\x07y"},
        {"fl\x1b[2Jx"},
        {"flights", "--from", "a", "--to", "b", "--x\u202Ey"},
    };
    for (const auto& args : lines) {
        RunResult r = run_kelvra(args);
        EXPECT_EQ(r.exit_code, 2) << args.back();
        EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\u202E"), std::string::npos) << r.err;
    }
    EXPECT_NE(run_kelvra({"flight", "x\x1b]0;pwned\x07y"}).err.find("'x ]0;pwned y'"), std::string::npos);
}

TEST(Program, ManWritesPagesWithoutReadingConfiguration) {
    TempDir dir;
    RunResult r = run_bash(dir.path(), hostile("export HOME=\"$PWD/home\"", "man --out-dir out/man"));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "wrote the manual pages to out/man\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out/man/kelvra-admin-sources.1"));

    RunResult page = run_bash(dir.path(), hostile("unset HOME", "man"));
    EXPECT_EQ(page.exit_code, 0) << page.err;
    EXPECT_EQ(page.err, "");
    EXPECT_EQ(page.out.rfind(".TH kelvra 1", 0), 0u);

    RunResult taken = run_kelvra({"man", "--out-dir", "/dev/null"});
    EXPECT_EQ(taken.exit_code, 1);
    EXPECT_EQ(taken.err.rfind("error: creating the folder /dev/null: ", 0), 0u) << taken.err;
}

// A page that does not fit (a file-size limit, SIGXFSZ ignored as by the shell's trap) leaves
// nothing of itself: the pages written before it are whole, and no temporary file stays.
TEST(Program, ManIntoAFullDiskLeavesNoPartialPage) {
    TempDir dir;
    RunResult r = run_bash(dir.path(), "export HOME=\"$PWD\"; trap '' XFSZ; ulimit -f 2; exec \"$KELVRA\" man --out-dir pages");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("error: writing the manual pages to pages: kelvra", 0), 0u) << r.err;
    EXPECT_TRUE(r.err.ends_with(".1: File too large\n")) << r.err;
    std::map<std::string, std::string> expected;
    for (ManualPageFile& page : manual_pages(command_tree(), "kelvra")) expected[page.file_name] = std::move(page.text);
    std::size_t written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "pages")) {
        const std::string name = entry.path().filename().string();
        ASSERT_EQ(expected.count(name), 1u) << name;
        EXPECT_EQ(test::slurp(entry.path()), expected[name]) << name;
        ++written;
    }
    EXPECT_LT(written, expected.size());
}

// The tree reaches `man` and `completions` through their session: the faces' entries
// (tui, analytics tui, mcp) are in it as the help lists them.
TEST(Program, ManAndCompletionsPrintTheWholeTree) {
    RunResult page = run_kelvra({"man"});
    EXPECT_EQ(page.exit_code, 0) << page.err;
    EXPECT_EQ(page.out, manual_page(CommandPath{"kelvra", {&command_tree()}}));
    RunResult bash = run_kelvra({"completions", "bash"});
    EXPECT_EQ(bash.exit_code, 0) << bash.err;
    EXPECT_EQ(bash.out, bash_completion(command_tree(), "kelvra"));
    for (const char* face : {"state=top__tui", "state=top__analytics__tui", "state=top__mcp"})
        EXPECT_NE(bash.out.find(face), std::string::npos) << face;
}

TEST(Program, CompletionsWithoutHomeAndIntoAClosedPipe) {
    TempDir dir;
    for (const char* shell : {"bash", "elvish", "fish", "powershell", "zsh"}) {
        RunResult r = run_bash(dir.path(), hostile("unset HOME", std::string("completions ") + shell));
        EXPECT_EQ(r.exit_code, 0) << shell << r.err;
        EXPECT_EQ(r.err, "") << shell;
        EXPECT_FALSE(r.out.empty()) << shell;
    }
    // A closed standard output (`>&-`) is no error either, for any command.
    for (const char* args : {"completions bash", "man", "--help", "profile list"}) {
        RunResult r = run_bash(dir.path(), std::string("export HOME=\"$PWD\"; \"$KELVRA\" ") + args + " >&-; echo $? >&2");
        EXPECT_EQ(r.err, "0\n") << args;
    }
    // The reader is gone before the first byte is written.
    for (const char* args : {"completions zsh", "man", "--help"}) {
        RunResult r = run_bash(dir.path(), std::string("\"$KELVRA\" ") + args +
                                               " | (exec 0<&-; sleep 0.3); echo \"${PIPESTATUS[0]}\"");
        EXPECT_EQ(r.out, "0\n") << args << r.err;
        EXPECT_EQ(r.err, "") << args;
    }
}

}  // namespace
}  // namespace kelvra::cli
