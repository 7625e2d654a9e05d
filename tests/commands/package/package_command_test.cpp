// `package` and `eff` through the real binary against the stand-in hub.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/command_run.hpp"
#include "hub/gzip_body.hpp"

namespace kelvra::test {
namespace {

namespace fs = std::filesystem;

std::string read_cli_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

test_hub::Override package_answer(std::optional<int> status, std::string body) {
    test_hub::Override o;
    o.status = status;
    o.body = std::move(body);
    return o;
}

class PackageCommand : public CommandRun {
protected:
    // kelvra with its standard output as a shell would set it up: `redirect` is what follows
    // the command, such as "> pkg.bin" or ">> log".
    test::RunResult run_redirected(const std::string& redirect, const std::vector<std::string>& args) {
        std::vector<std::string> shell_args = {"-c", "exec \"$0\" \"$@\" " + redirect,
                                               test::kelvra_binary().string()};
        shell_args.insert(shell_args.end(), args.begin(), args.end());
        test::RunOptions options;
        options.env = hub_.kelvra_env();
        options.home = home_.path();
        options.working_dir = home_.path();
        return test::run_program("/bin/sh", shell_args, options);
    }

    // The sample package's bytes as the hub sends them.
    std::string sample_package() {
        const auto r = run({"package", "download", "4711", "--output", "sample/"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        return read_cli_file(home_.path() / "sample" / "ZZ123_EDDF_LOWW_20260615.eff");
    }
};

TEST_F(PackageCommand, GenerateCheckReadyAndList) {
    auto r = run({"package", "generate", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/package", "package_generate_4711.txt", r.out);
    EXPECT_EQ(r.err, "");

    r = run({"package", "check", "4716"}, {{"NO_COLOR", ""}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/package", "package_check_4716.txt", r.out);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);

    r = run({"package", "ready", "--from", "2026-06-15T00:00"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/package", "package_ready.txt", r.out);
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights/eff-ready").back().query, "from=2026-06-15T00%3A00Z");

    r = run({"package", "list", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/package", "package_list_4711.txt", r.out);
}

TEST_F(PackageCommand, NotReadyEndsWithNineInBothForms) {
    hub_->set_override(
        "POST", "/v1/flights/{id}/eff/generate",
        package_answer(409, R"({"error":"eff_not_ready","readiness":{"ready":false,"evaluated_at":"2026-06-15T06:00:04Z",)"
                     R"("rules":[{"id":"R2","title":"Flight released","status":"fail","blocking":true,"detail":null},)"
                     R"({"id":"R12","title":"Crew briefing","status":"fail","blocking":false,"detail":null}]}})"));
    auto r = run({"package", "generate", "4711"});
    EXPECT_EQ(r.exit_code, 9);
    EXPECT_EQ(r.out, "R2   fail        Flight released\nR12  fail        Crew briefing\nNOT READY: R2, R12\n");
    EXPECT_EQ(r.err, "error: the flight is not ready, nothing was built: R2\n");
    r = run({"--json", "package", "generate", "4711"});
    EXPECT_EQ(r.exit_code, 9);
    EXPECT_EQ(r.out.rfind("{\n  \"ready\": false,", 0), 0u);
    EXPECT_NE(r.err.find("the flight is not ready, nothing was built: R2"), std::string::npos);
}

TEST_F(PackageCommand, AJobIsFollowedOrLeftToTheHub) {
    const std::string job = "6b1e9d3a-4c7f-4e2b-8a5d-1f0c3e7b9a24";
    hub_->push_event_script(test_hub::EventScript().event(
        1, R"({"id":1,"event_id":"11111111-2222-4333-8444-555555555555","type":"eff.build_finished",)"
           R"("occurred_at":"2026-06-15T06:00:00Z","payload":{"batch_id":")" + job + R"("}})"));
    auto r = run({"package", "generate", "4712"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "The hub is still building the package (job " + job + "); waiting for it...\n");
    EXPECT_EQ(r.out.rfind("Built ZZ124_LOWW_EDDF_20260615.eff (1 KB, arinc633-5)\n", 0), 0u) << r.out;

    r = run({"package", "generate", "4712", "--no-wait"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, "Building on the hub (job " + job +
                         ").\nRun the same command again to follow it; the package appears in `kelvra package list` "
                         "once built.\n");
}

// An event the build's waiter cannot read is told once among the notes, and the wait goes on.
TEST_F(PackageCommand, AnEventTheWaiterCannotReadIsToldOnce) {
    const std::string job = "6b1e9d3a-4c7f-4e2b-8a5d-1f0c3e7b9a24";
    hub_->push_event_script(test_hub::EventScript().event(7, "{not json").event(
        8, R"({"id":8,"event_id":"11111111-2222-4333-8444-555555555555","type":"eff.build_finished",)"
           R"("occurred_at":"2026-06-15T06:00:00Z","payload":{"batch_id":")" + job + R"("}})"));
    // Still running at the first poll, so the wait listens to the stream.
    auto running = package_answer(200, R"({"job_id":")" + job + R"(","canonical_id":"1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24",)"
                                       R"("state":"running","package":null,"readiness":null,"error":null})");
    running.times = 1;
    hub_->set_override("GET", "/v1/flights/{id}/eff/jobs/{job}", running);
    const auto r = run({"package", "generate", "4712"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "The hub is still building the package (job " + job +
                         "); waiting for it...\nwarning: event 7 could not be read and was skipped: key must be a string at line 1 column 2\n") << r.err;
    EXPECT_EQ(r.out.rfind("Built ZZ124_LOWW_EDDF_20260615.eff (1 KB, arinc633-5)\n", 0), 0u) << r.out;
}

TEST_F(PackageCommand, BatchWithWait) {
    hub_->set_override("GET", "/v1/events/stream", package_answer(404, ""));
    auto r = run({"package", "generate", "--ready", "--wait"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/package", "package_batch_wait.txt", r.out);
    EXPECT_EQ(hub_->requests().matching("POST", "/v1/flights/eff/generate").back().body,
              R"({"format":null,"from":null,"to":null})");
}

TEST_F(PackageCommand, EffSavesAndDownloadFollows) {
    auto r = run({"eff", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.rfind("Saved")), "Saved 1 KB to ./ZZ123_EDDF_LOWW_20260615.eff\n");
    r = run({"eff", "4711", "--weight-unit", "KGS"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err.rfind("note: --mass-unit changes nothing any more", 0), 0u) << r.err;
    EXPECT_EQ(r.out.substr(r.out.rfind("Saved")), "Saved 1 KB to ./ZZ123_EDDF_LOWW_20260615-1.eff\n");

    r = run({"eff", "4716"});
    EXPECT_EQ(r.exit_code, 9);
    EXPECT_EQ(r.out.find("Saved"), std::string::npos);

    r = run({"package", "download", "4711", "--output", "pkgs/"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Saved 1 KB to pkgs/ZZ123_EDDF_LOWW_20260615.eff\n");
    EXPECT_EQ(read_cli_file(home_.path() / "pkgs/ZZ123_EDDF_LOWW_20260615.eff"),
              read_cli_file(home_.path() / "ZZ123_EDDF_LOWW_20260615.eff"));
}

// --output naming standard output: the shell's file holds the package alone, written where
// the shell pointed it (never renamed over), and every report line goes to standard error.
TEST_F(PackageCommand, OutputToStandardOutputHoldsThePackageAlone) {
    const std::string package = sample_package();
    ASSERT_FALSE(package.empty());
    std::filesystem::create_symlink("/dev/stdout", home_.path() / "out-link");
    const std::vector<std::string> download = {"package", "download", "4711"};
    const std::vector<std::string> eff = {"eff", "4711"};
    const struct {
        std::vector<std::string> command;
        std::string output;
        std::string redirect;
    } cases[] = {
        {download, "/dev/stdout", "> pkg.bin"},
        {download, "/dev/fd/1", "> pkg.bin"},
        {download, "/proc/self/fd/1", ">> pkg.bin"},
        {download, "out-link", "> pkg.bin"},
        {eff, "/dev/stdout", "> pkg.bin"},
        {eff, "/proc/self/fd/1", "> pkg.bin"},
        {eff, "out-link", ">> pkg.bin"},
        // The file written to the same file as standard output, not a name of it.
        {eff, "pkg.bin", "> pkg.bin"},
        // No JSON report either: standard output is the package.
        {{"--json", "eff", "4711"}, "/dev/fd/1", "> pkg.bin"},
        {{"--json", "package", "download", "4711"}, "/dev/stdout", "> pkg.bin"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.command;
        args.insert(args.end(), {"--output", c.output});
        const std::string named = args.front() + " " + args[1] + " --output " + c.output + " " + c.redirect;
        std::ofstream(home_.path() / "pkg.bin") << "earlier\n";
        const auto r = run_redirected(c.redirect, args);
        EXPECT_EQ(r.exit_code, 0) << named << "\n" << r.err;
        const std::string kept = c.redirect.starts_with(">>") ? "earlier\n" : "";
        EXPECT_EQ(read_cli_file(home_.path() / "pkg.bin"), kept + package) << named;
        EXPECT_TRUE(r.err.ends_with("Saved 1 KB to " + c.output + "\n")) << named << "\n" << r.err;
        if (std::ranges::find(c.command, "eff") != c.command.end()) {
            EXPECT_EQ(r.err.rfind("Built ZZ123_EDDF_LOWW_20260615.eff", 0), 0u) << named << "\n" << r.err;
        }
    }
}

// The mirror: --output naming standard error holds the package alone, and the notes and
// report lines go to standard output (4702 was replaced by 4712: its note comes first).
TEST_F(PackageCommand, OutputToStandardErrorHoldsThePackageAlone) {
    const std::string package = sample_package();
    const std::string package_4712 = test::sample_fixture_text("eff/4712-package.eff");
    const std::string replaced =
        "HALVO flight 4702 was replaced by a recalculation; showing HALVO flight 4712 (the current plan).\n";
    const std::vector<std::string> download_4702 = {"package", "download", "4702", "e5a8c2f4-9b3d-4f1e-a7c6-2d8b0e4f6a13"};
    const std::vector<std::string> eff = {"eff", "4711", "--weight-unit", "KGS"};
    const struct {
        std::vector<std::string> command;
        std::string output, saved, first_line;
    } cases[] = {
        {download_4702, "/dev/stderr", package_4712, replaced},
        {download_4702, "/proc/self/fd/2", package_4712, replaced},
        {eff, "/dev/stderr", package, "note: --mass-unit changes nothing any more"},
        {eff, "/dev/fd/2", package, "note: --mass-unit changes nothing any more"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.command;
        args.insert(args.end(), {"--output", c.output});
        const std::string named = args.front() + " --output " + c.output;
        const auto r = run_redirected("2> pkg.bin", args);
        EXPECT_EQ(r.exit_code, 0) << named << "\n" << read_cli_file(home_.path() / "pkg.bin");
        EXPECT_EQ(read_cli_file(home_.path() / "pkg.bin"), c.saved) << named;
        EXPECT_EQ(r.out.rfind(c.first_line, 0), 0u) << named << "\n" << r.out;
        EXPECT_TRUE(r.out.ends_with("Saved 1 KB to " + c.output + "\n")) << named << "\n" << r.out;
    }
}

// A link is followed to its target, created when missing, and stays a link; a pipe is
// written to as it is.
TEST_F(PackageCommand, OutputThroughALinkOrIntoAPipe) {
    namespace fs = std::filesystem;
    const std::string package = sample_package();
    fs::create_directories(home_.path() / "store");
    fs::create_symlink("store/kept.eff", home_.path() / "link.eff");
    auto r = run({"package", "download", "4711", "--output", "link.eff"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Saved 1 KB to link.eff\n");
    EXPECT_TRUE(fs::is_symlink(home_.path() / "link.eff"));
    EXPECT_EQ(read_cli_file(home_.path() / "store" / "kept.eff"), package);
    // Once the target exists it is replaced whole, its mode kept, the link still there.
    fs::permissions(home_.path() / "store" / "kept.eff", fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(home_.path() / "store" / "kept.eff") << "an older, longer package than the one coming";
    r = run({"eff", "4711", "--output", "link.eff"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(home_.path() / "link.eff"));
    EXPECT_EQ(read_cli_file(home_.path() / "store" / "kept.eff"), package);
    EXPECT_EQ(fs::status(home_.path() / "store" / "kept.eff").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(home_.path() / "store"), fs::directory_iterator{}), 1);

    const auto fifo = home_.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = read_cli_file(fifo); });
    r = run({"package", "download", "4711", "--output", "pipe"});
    // Should the run have failed before opening the pipe, the reader still gets its end.
    if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    reader.join();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(received, package);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// The hub built the package: a report that cannot be written does not cost the file.
TEST_F(PackageCommand, EffSavesThePackageWhenStandardOutputIsFull) {
    const auto r = run_redirected("> /dev/full", {"eff", "4711"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "error: the package was saved to ./ZZ123_EDDF_LOWW_20260615.eff but not reported: writing to "
                     "standard output: No space left on device\n");
    EXPECT_EQ(read_cli_file(home_.path() / "ZZ123_EDDF_LOWW_20260615.eff"), sample_package());

    const auto download = run_redirected("> /dev/full", {"package", "download", "4711", "--output", "again.eff"});
    EXPECT_EQ(download.exit_code, 1);
    EXPECT_EQ(download.err,
              "error: the package was saved to again.eff but not reported: writing to standard output: No space left "
              "on device\n");
    EXPECT_TRUE(std::filesystem::exists(home_.path() / "again.eff"));
}

// The names in a folder, sorted.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

class BrokenPackage : public PackageCommand {
protected:
    static constexpr const char* kRoute = "/v1/flights/{id}/eff/packages/{package}/download";

    // On every way a package is saved (a file, a folder, the current folder, --json, eff), an
    // answer that is no whole package leaves the older file there as it was, writes no other,
    // reports no save, and says `why`.
    void expect_never_saved(const test_hub::Override& answer, const std::string& label, const std::string& why) {
        const fs::path pkgs = home_.path() / "pkgs";
        const std::vector<std::vector<std::string>> commands = {
            {"package", "download", "4711", "--output", "pkgs/old.eff"},
            {"package", "download", "4711", "--output", "pkgs/"},
            {"package", "download", "4711"},  // into the current folder, under the hub's name
            {"--json", "package", "download", "4711", "--output", "pkgs/old.eff"},
            {"eff", "4711", "--output", "pkgs/old.eff"},
            {"eff", "4711"},
        };
        fs::create_directories(pkgs);
        const auto home_before = listing(home_.path());
        for (const auto& command : commands) {
            std::string named = label + ":";
            for (const auto& arg : command) named += " " + arg;
            fs::remove_all(pkgs);
            fs::create_directories(pkgs);
            std::ofstream(pkgs / "old.eff") << "an older package\n";
            hub_->set_override("GET", kRoute, answer);
            const auto r = run(command);
            EXPECT_EQ(r.exit_code, 1) << named;
            EXPECT_EQ(r.out.find("Saved"), std::string::npos) << named << "\n" << r.out;
            EXPECT_NE((r.out + r.err).find("reading the EFF package: " + why), std::string::npos)
                << named << "\n" << r.out << r.err;
            EXPECT_EQ(read_cli_file(pkgs / "old.eff"), "an older package\n") << named;
            EXPECT_EQ(listing(pkgs), std::vector<std::string>{"old.eff"}) << named;
            EXPECT_EQ(listing(home_.path()), home_before) << named;
        }
    }
};

// A gzip-encoded package is saved only when its gzip stream came whole: one cut short, with a
// length of just the bytes sent or none (the connection's end), is never saved.
TEST_F(BrokenPackage, AGzipPackageCutShortIsNeverSaved) {
    const std::string package = sample_package();
    const std::string gz = test_hub::gzip_compress(package);
    const fs::path pkgs = home_.path() / "pkgs";
    for (const bool unsized : {false, true}) {
        expect_never_saved(test_hub::cut_gzip_answer(200, package, unsized), unsized ? "unsized" : "sized",
                           "transfer closed before the end of the gzip-encoded body");
        // Whole, it is saved as the hub meant it, byte for byte.
        test_hub::Override whole;
        whole.body = gz;
        whole.headers = {{"Content-Encoding", "gzip"}};
        whole.unsized = unsized;
        hub_->set_override("GET", kRoute, whole);
        const auto r = run({"package", "download", "4711", "--output", "pkgs/old.eff"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "Saved 1 KB to pkgs/old.eff\n");
        EXPECT_TRUE(read_cli_file(pkgs / "old.eff") == package) << unsized;
    }
}

// A refusal whose gzip body is cut short keeps what its status means: a package the hub does not
// hold is no older hub.
TEST_F(BrokenPackage, ARefusalWhoseBodyCannotBeReadKeepsItsStatus) {
    const std::string unread =
        ": its body could not be read: transfer closed before the end of the gzip-encoded body\n";
    const struct {
        int status;
        int exit_code;
        std::string err;
    } cases[] = {{404, 4, "error: API returned 404 Not Found" + unread},
                 {503, 7, "error: API returned 503 Service Unavailable" + unread}};
    for (const auto& c : cases) {
        hub_->set_override("GET", kRoute, test_hub::cut_gzip_answer(c.status, R"({"error":"no such package"})"));
        const auto r = run({"package", "download", "4711", "--output", "refused.eff"});
        EXPECT_EQ(r.exit_code, c.exit_code) << c.status;
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(home_.path() / "refused.eff"));
    }
}

// A package is never empty: an answer without a byte, however it says so, is as broken as a cut
// one, and the file it would have replaced stays. One byte is a package.
TEST_F(BrokenPackage, AnAnswerWithoutAByteIsNoPackage) {
    const auto answer = [](int status, std::string body, test_hub::HeaderList headers, bool gzip, bool unsized) {
        test_hub::Override o;
        o.status = status;
        o.body = std::move(body);
        o.headers = std::move(headers);
        o.gzip = gzip;
        o.unsized = unsized;
        return o;
    };
    const test_hub::HeaderList gzip_label = {{"Content-Encoding", "gzip"}};
    const struct {
        const char* label;
        test_hub::Override answer;
    } cases[] = {
        {"204", answer(204, "", {}, false, false)},
        {"200 empty", answer(200, "", {}, false, false)},
        {"200 empty, labelled gzip", answer(200, "", gzip_label, false, false)},
        {"200 a gzip stream of nothing", answer(200, "", {}, true, false)},
        {"200 a gzip stream of nothing, unsized", answer(200, test_hub::gzip_compress(""), gzip_label, false, true)},
    };
    for (const auto& c : cases)
        expect_never_saved(c.answer, c.label, "the answer holds no bytes, and a package is never empty");

    hub_->set_override("GET", kRoute, answer(200, "x", {}, false, false));
    const auto r = run({"package", "download", "4711", "--output", "one.eff"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "Saved 1 KB to one.eff\n");
    EXPECT_EQ(read_cli_file(home_.path() / "one.eff"), "x");
}

// A folder that cannot be made is named once, with the reason.
TEST_F(PackageCommand, DownloadIntoAFolderThatCannotBeMade) {
    std::ofstream(home_.path() / "taken") << "a file where the folder would go";
    const auto r = run({"package", "download", "4711", "--output", "taken/pkgs/"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "error: creating taken/pkgs/: Not a directory\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace kelvra::test
