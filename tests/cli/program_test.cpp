// The program itself: parse outcomes, and `man` and `completions` answering before any
// configuration is read.
#include <gtest/gtest.h>

#include "shell_run.hpp"

namespace kelvra::cli {
namespace {
using testing::run_bash;
using testing::TempDir;

std::string binary() {
    const char* bin = std::getenv("KELVRA_BIN");
    return bin != nullptr ? bin : std::string(KELVRA_BINARY_DIR) + "/bin/kelvra";
}

// A home whose configuration cannot be read and a broken .env in the working folder.
std::string hostile_setup() {
    return "mkdir -p home/.config/kelvra && printf '[[[' > home/.config/kelvra/profiles.toml && "
           "chmod 000 home/.config/kelvra/profiles.toml && printf '=\\x01 broken\\n' > .env\n"
           "export HALVO_API_KEY=old\n";
}

TEST(Program, ParseOutcomes) {
    TempDir dir;
    const std::string k = "'" + binary() + "'";
    testing::Run none = run_bash(dir.path(), k);
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err.rfind("CLI for the HALVO EFB flight planning API\n", 0), 0u);

    testing::Run version = run_bash(dir.path(), k + " --version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "kelvra 6.10.3\n");

    // Parse errors stay plain text, --json or not.
    testing::Run bad = run_bash(dir.path(), k + " --json flight abc");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err.rfind("error: invalid value 'abc' for '<ID>'", 0), 0u) << bad.err;

    testing::Run pending = run_bash(dir.path(), k + " flights --from a --to b");
    EXPECT_EQ(pending.code, 1);
    EXPECT_EQ(pending.err, "error: `flights` is not available in this build\n");
}

TEST(Program, ManWritesPagesWithoutReadingConfiguration) {
    TempDir dir;
    testing::Run r = run_bash(dir.path(), hostile_setup() + "HOME=\"$PWD/home\" '" + binary() + "' man --out-dir out/man");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "wrote the manual pages to out/man\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out/man/kelvra-admin-sources.1"));

    testing::Run page = run_bash(dir.path(), hostile_setup() + "unset HOME; '" + binary() + "' man");
    EXPECT_EQ(page.code, 0) << page.err;
    EXPECT_EQ(page.err, "");
    EXPECT_EQ(page.out.rfind(".TH kelvra 1", 0), 0u);
}

TEST(Program, CompletionsWithoutHomeAndIntoAClosedPipe) {
    TempDir dir;
    for (const char* shell : {"bash", "elvish", "fish", "powershell", "zsh"}) {
        testing::Run r = run_bash(dir.path(), hostile_setup() + "unset HOME; '" + binary() + "' completions " + shell);
        EXPECT_EQ(r.code, 0) << shell << r.err;
        EXPECT_EQ(r.err, "") << shell;
        EXPECT_FALSE(r.out.empty()) << shell;
    }
    // The reader is gone before the first byte is written.
    for (const char* args : {"completions zsh", "man"}) {
        testing::Run r = run_bash(dir.path(), "'" + binary() + "' " + args +
                                                  " | (exec 0<&-; sleep 0.3); echo \"${PIPESTATUS[0]}\"");
        EXPECT_EQ(r.out, "0\n") << args << r.err;
        EXPECT_EQ(r.err, "") << args;
    }
}

}  // namespace
}  // namespace kelvra::cli
