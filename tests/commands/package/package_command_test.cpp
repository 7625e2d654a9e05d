// `package` and `eff` through the real binary against the stand-in hub.
#include <fstream>
#include <sstream>

#include "commands/command_run.hpp"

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

class PackageCommand : public CommandRun {};

TEST_F(PackageCommand, GenerateCheckReadyAndList) {
    auto r = run({"package", "generate", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_golden("package/package_generate_4711.txt", r.out);
    EXPECT_EQ(r.err, "");

    r = run({"package", "check", "4716"}, {{"NO_COLOR", ""}});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_golden("package/package_check_4716.txt", r.out);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);

    r = run({"package", "ready", "--from", "2026-06-15T00:00"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_golden("package/package_ready.txt", r.out);
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/flights/eff-ready").back().query, "from=2026-06-15T00%3A00Z");

    r = run({"package", "list", "4711"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_golden("package/package_list_4711.txt", r.out);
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

TEST_F(PackageCommand, BatchWithWait) {
    hub_->set_override("GET", "/v1/events/stream", package_answer(404, ""));
    auto r = run({"package", "generate", "--ready", "--wait"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    expect_golden("package/package_batch_wait.txt", r.out);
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
