// Manual pages: one per visible command at every depth, children first, each rendering
// without a warning under groff.
#include <gtest/gtest.h>

#include <set>

#include "cli/manual_page.hpp"
#include "command_tree.hpp"
#include "core/error_chain.hpp"
#include "shell_run.hpp"

namespace kelvra::cli {
namespace {
using namespace kelvra::test;

TEST(ManualPages, OnePagePerVisibleCommandChildrenFirst) {
    const std::vector<ManualPageFile> pages = manual_pages(command_tree(), "kelvra");
    std::vector<std::string> names;
    for (const ManualPageFile& p : pages) names.push_back(p.file_name);
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    EXPECT_EQ(names.size(), 77u);  // the top level, 29 commands, 47 subcommands
    for (const char* expected : {"kelvra.1", "kelvra-flights.1", "kelvra-admin.1", "kelvra-admin-sources.1",
                                 "kelvra-admin-sources-add.1", "kelvra-notams-firs.1"})
        EXPECT_EQ(unique.count(expected), 1u) << expected;
    for (const char* hidden : {"kelvra-help.1", "kelvra-briefing.1", "kelvra-admin-help.1"})
        EXPECT_EQ(unique.count(hidden), 0u) << hidden;
    // Each page comes before its parent's.
    auto index = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(index("kelvra-admin-sources-add.1"), index("kelvra-admin-sources.1"));
    EXPECT_LT(index("kelvra-admin-sources.1"), index("kelvra-admin.1"));
    EXPECT_EQ(names.back(), "kelvra.1");
    // Hidden arguments stay out of the pages too.
    for (const ManualPageFile& p : pages) {
        EXPECT_EQ(p.text.find("weight\\-unit"), std::string::npos) << p.file_name;
        EXPECT_EQ(p.text.find("kelvra\\-briefing"), std::string::npos) << p.file_name;
    }
}

// A required option is no option in the synopsis; every page tells what the exit codes mean.
TEST(ManualPages, SynopsisMarksOnlyOptionalPartsAndEveryPageHasExitStatus) {
    for (const ManualPageFile& p : manual_pages(command_tree(), "kelvra")) {
        EXPECT_NE(p.text.find(".SH EXIT STATUS\n.TP\n0\nSuccess.\n"), std::string::npos) << p.file_name;
        EXPECT_NE(p.text.find(".TP\n9\nNot ready"), std::string::npos) << p.file_name;
        EXPECT_LT(p.text.find(".SH EXIT STATUS"), p.text.find(".SH VERSION")) << p.file_name;
        if (p.file_name != "kelvra-flights.1") continue;
        const std::string synopsis = p.text.substr(p.text.find(".SH SYNOPSIS"), p.text.find(".SH DESCRIPTION") -
                                                                                   p.text.find(".SH SYNOPSIS"));
        EXPECT_NE(synopsis.find(" \\fB\\-\\-from\\fR=\\fIFROM\\fR \\fB\\-\\-to\\fR=\\fITO\\fR"), std::string::npos)
            << synopsis;
        EXPECT_NE(synopsis.find(" [\\fB\\-\\-json\\fR]"), std::string::npos) << synopsis;
    }
}

TEST(ManualPages, RenderWithoutWarnings) {
    TempDir dir;
    write_manual_pages(command_tree(), "kelvra", dir.path() / "pages");
    // Four groff runs at a time: one after another they can take most of the time limit.
    RunResult r = run_bash(dir.path(),
                           "printf '%s\\n' pages/*.1 | xargs -P 4 -I{} groff -man -ww -z {} || exit 1; "
                           "ls pages/*.1 | wc -l");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "77\n");
}

TEST(ManualPages, FolderThatIsAFileFailsWithItsContext) {
    TempDir dir;
    test::spill(dir.path() / "taken", "x");
    try {
        write_manual_pages(command_tree(), "kelvra", dir.path() / "taken");
        FAIL() << "wrote into a file";
    } catch (...) {
        std::string message = error_chain_message(std::current_exception());
        EXPECT_EQ(message.rfind("creating the folder " + (dir.path() / "taken").string() + ": ", 0), 0u) << message;
    }
}

}  // namespace
}  // namespace kelvra::cli
