// The completion scripts: the real shells accept them, bash and fish complete with them, and
// the PowerShell and elvish scripts match their reviewed golden files.
#include <gtest/gtest.h>

#include "cli/completions.hpp"
#include "command_tree.hpp"
#include "shell_run.hpp"
#include "support/golden_file.hpp"

namespace kelvra::cli {
namespace {
using namespace kelvra::test;

TEST(Completions, RealShellsAcceptTheScripts) {
    TempDir dir;
    spill(dir.path() / "kelvra.bash", bash_completion(command_tree(), "kelvra"));
    spill(dir.path() / "_kelvra", zsh_completion(command_tree(), "kelvra"));
    spill(dir.path() / "kelvra.fish", fish_completion(command_tree(), "kelvra"));
    EXPECT_EQ(run_bash(dir.path(), "bash -n kelvra.bash").exit_code, 0);
    RunResult zsh = run_bash(dir.path(), "zsh -n _kelvra");
    EXPECT_EQ(zsh.exit_code, 0) << zsh.err;
    RunResult fish = run_bash(dir.path(), "fish --no-execute kelvra.fish");
    EXPECT_EQ(fish.exit_code, 0) << fish.err;
}

// What the bash completion function offers after the typed words.
std::string bash_offers(const TempDir& dir, const std::string& program, const std::string& words, int cword) {
    spill(dir.path() / "script.bash", bash_completion(command_tree(), program));
    RunResult r = run_bash(dir.path(), "source ./script.bash\nCOMP_WORDS=(" + words + ")\nCOMP_CWORD=" +
                                              std::to_string(cword) + "\n_" + program +
                                              "\nprintf '%s\\n' \"${COMPREPLY[*]}\"\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r.out;
}

TEST(Completions, BashOffersSubcommandsOptionsAndValues) {
    TempDir dir;
    EXPECT_EQ(bash_offers(dir, "kelvra", "kelvra fl", 1), "flights flight\n");
    EXPECT_EQ(bash_offers(dir, "kelvra", "kelvra admin sources ''", 3),
              "--json --admin-secret -h --help list add set remove check help\n");
    // Options and their values are stepped over on the way to the command.
    EXPECT_EQ(bash_offers(dir, "kelvra", "kelvra --json admin --admin-secret s sources l", 6), "list\n");
    EXPECT_EQ(bash_offers(dir, "kelvra", "kelvra wb 4711 --mass-unit ''", 4), "kg t lb\n");
    EXPECT_EQ(bash_offers(dir, "kelvra", "kelvra completions ''", 2),
              "--json -h --help bash elvish fish powershell zsh\n");
    // The hidden alias is not offered.
    EXPECT_EQ(bash_offers(dir, "kelvra", "kelvra b", 1), "\n");
    // Another program name gets its own function and registration.
    EXPECT_EQ(bash_offers(dir, "fltctl", "fltctl ti", 1), "\n");
    EXPECT_EQ(bash_offers(dir, "fltctl", "fltctl tu", 1), "tui\n");
}

// A program name that starts with "-" is still a name, not an option, to each registration.
TEST(Completions, ProgramNameStartingWithADashRegisters) {
    TempDir dir;
    spill(dir.path() / "dash.bash", bash_completion(command_tree(), "-kv"));
    RunResult bash = run_bash(dir.path(), "source ./dash.bash && complete -p -- -kv");
    EXPECT_EQ(bash.exit_code, 0) << bash.err;
    EXPECT_EQ(bash.err, "");
    EXPECT_NE(bash.out.find("-F __kv"), std::string::npos) << bash.out;
    spill(dir.path() / "_-kv", zsh_completion(command_tree(), "-kv"));
    RunResult zsh = run_bash(dir.path(), "zsh -f -c 'autoload -Uz compinit && compinit -D -u && "
                                         "source ./_-kv && print -r -- \"${_comps[-kv]}\"'");
    EXPECT_EQ(zsh.exit_code, 0) << zsh.err;
    EXPECT_EQ(zsh.out, "__kv\n") << zsh.err;
}

TEST(Completions, FishCompletesNestedCommands) {
    TempDir dir;
    spill(dir.path() / "kelvra.fish", fish_completion(command_tree(), "kelvra"));
    RunResult r = run_bash(dir.path(), "fish -c 'source kelvra.fish; complete -C \"kelvra admin sources \"' | cut -f1");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "add\ncheck\nhelp\nlist\nremove\nset\n");
}

TEST(Completions, PowershellAndElvishMatchGoldenFiles) {
    expect_golden("cli", "kelvra.ps1", powershell_completion(command_tree(), "kelvra"));
    expect_golden("cli", "kelvra.elv", elvish_completion(command_tree(), "kelvra"));
}

}  // namespace
}  // namespace kelvra::cli
