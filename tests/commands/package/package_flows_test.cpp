// `package` and `eff` flows: what they print, what they send and what they end with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "commands/flow_fixture.hpp"
#include "config/default_actor.hpp"
#include "core/environment.hpp"
#include "support/temp_dir.hpp"

namespace kelvra::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kJob = "6b1e9d3a-4c7f-4e2b-8a5d-1f0c3e7b9a24";

const std::string kBuilt4711 =
    "Built ZZ123_EDDF_LOWW_20260615.eff (1 KB, arinc633-5)\n"
    "Package:  3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91\n"
    "Warnings: R7\n";

const std::string kMixedRefusal =
    R"({"error":"eff_not_ready","readiness":{"ready":false,"evaluated_at":"2026-06-15T06:00:04Z","rules":[)"
    R"({"id":"R2","title":"Flight released","status":"fail","blocking":true,"detail":"the plan is not released"},)"
    R"({"id":"R12","title":"Crew briefing","status":"fail","blocking":false,"detail":null}]}})";

std::string read_package_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs with HOME (and so the profile store) in a folder of its own, and the current
// folder there too.
class PackageFlows : public FlowTest {
protected:
    PackageFlows() : previous_dir_(fs::current_path()) {
        if (const char* home = std::getenv("HOME")) previous_home_ = home;
        ::setenv("HOME", home_.path().c_str(), 1);
        env_.set("HOME", home_.path().string());
        fs::current_path(home_.path());
    }
    ~PackageFlows() override {
        fs::current_path(previous_dir_);
        if (previous_home_)
            ::setenv("HOME", previous_home_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    void write_profiles(const std::string& text) {
        fs::create_directories(home_.path() / ".config/kelvra");
        std::ofstream(home_.path() / ".config/kelvra/profiles.toml") << text;
    }
    std::string generate_body() {
        const auto posts = sent("POST", std::string("/v1/flights/") + kFlight4711 + "/eff/generate");
        return posts.empty() ? "<none>" : posts.back().body;
    }
    BuildWaitTimings quick() {
        BuildWaitTimings t;
        t.poll_interval = 100ms;
        t.max_wait = 2000ms;
        t.batch_pause = 100ms;
        return t;
    }

    TempDir home_;
    Environment env_;
    fs::path previous_dir_;
    std::optional<std::string> previous_home_;
};

TEST_F(PackageFlows, CheckPrintsTheVerdictAndSucceedsWhenNotReady) {
    check_package_flow(client(), false, ref("4716"), output());
    EXPECT_EQ(out_,
              "R1   pass        OFP present\n"
              "R2   fail        Flight released: the plan is not released\n"
              "R3   fail        Weight and balance present: no loadsheet yet\n"
              "NOT READY: R2, R3\n");
    out_.clear();
    check_package_flow(client(), false, ref("4716"), output(true));
    EXPECT_NE(out_.find("\x1b[31mfail       \x1b[0m"), std::string::npos);
    out_.clear();
    check_package_flow(client(), true, ref("4716"), output(true));
    EXPECT_EQ(out_.rfind("{\n  \"ready\": false,", 0), 0u);
    EXPECT_EQ(out_.find('\x1b'), std::string::npos);
}

TEST_F(PackageFlows, GenerateBuiltAndNotReady) {
    generate_package_flow(client(), false, {ref("4711")}, output());
    EXPECT_EQ(out_, kBuilt4711);
    EXPECT_EQ(err_, "");
    EXPECT_EQ(generate_body(), "");
    EXPECT_EQ(sent("POST", std::string("/v1/flights/") + kFlight4711 + "/eff/generate").at(0).query, "wait=20");

    hub_.set_override("POST", "/v1/flights/{id}/eff/generate", hub_answer(409, kMixedRefusal));
    for (bool json : {false, true}) {
        out_.clear();
        const auto failure = failure_of([&] { generate_package_flow(client(), json, {ref("4711")}, output()); });
        EXPECT_EQ(failure, "exit 9: the flight is not ready, nothing was built: R2");
        if (json)
            EXPECT_EQ(out_.rfind("{\n  \"ready\": false,", 0), 0u) << out_;
        else
            EXPECT_EQ(out_.substr(out_.rfind("NOT READY")), "NOT READY: R2, R12\n");
    }
}

TEST_F(PackageFlows, OverridesNameWhoAsks) {
    GenerateRequest request{ref("4711"), "arinc633-5", {"R7", "R10"}, "late load", "lead", false};
    generate_package_flow(client(), false, request, output());
    EXPECT_EQ(generate_body(),
              R"({"overrides":[{"reason":"late load","rule":"R7"},{"reason":"late load","rule":"R10"}],"requested_by":"lead"})");
    EXPECT_EQ(sent("POST", std::string("/v1/flights/") + kFlight4711 + "/eff/generate").back().query,
              "wait=20&format=arinc633-5");

    request = {ref("4711"), std::nullopt, {"R7"}, "r", std::nullopt, false};
    generate_package_flow(client(), false, request, output());  // nobody to name
    EXPECT_EQ(generate_body(), R"({"overrides":[{"reason":"r","rule":"R7"}],"requested_by":null})");

    request.default_by = [this] { return default_actor(env_); };
    generate_package_flow(client(), false, request, output());  // no profile store at all
    EXPECT_EQ(generate_body(), R"({"overrides":[{"reason":"r","rule":"R7"}],"requested_by":null})");

    write_profiles("active = \"ops\"\n\n[profiles.ops]\napi_key = \"k\"\n");
    generate_package_flow(client(), false, request, output());
    EXPECT_EQ(generate_body(), R"({"overrides":[{"reason":"r","rule":"R7"}],"requested_by":"ops"})");

    const auto builds = sent("POST", std::string("/v1/flights/") + kFlight4711 + "/eff/generate").size();
    write_profiles("active = [broken\n");
    EXPECT_EQ(failure_of([&] { generate_package_flow(client(), false, request, output()); }).rfind("exit 1: parsing ", 0),
              0u);
    EXPECT_EQ(sent("POST", std::string("/v1/flights/") + kFlight4711 + "/eff/generate").size(), builds)
        << "no build request";
}

TEST_F(PackageFlows, AnAcceptedBuildIsFollowedOrLeftToTheHub) {
    hub_.set_override("GET", "/v1/flights/{id}/eff/jobs/{job}",
                      hub_answer(std::nullopt,
                                 std::string(R"({"job_id":")") + kJob + R"(","canonical_id":")" + kFlight4712 +
                                     R"(","state":"running"})",
                                 1));
    generate_package_flow(client(), false, {ref("4712")}, output(), quick());
    EXPECT_EQ(err_, std::string("The hub is still building the package (job ") + kJob + "); waiting for it...\n");
    EXPECT_EQ(out_.rfind("Built ZZ124_LOWW_EDDF_20260615.eff (1 KB, arinc633-5)\n", 0), 0u) << out_;

    out_.clear();
    err_.clear();
    GenerateRequest no_wait{ref("4712")};
    no_wait.no_wait = true;
    generate_package_flow(client(), false, no_wait, output());
    EXPECT_EQ(out_, std::string("Building on the hub (job ") + kJob +
                        ").\nRun the same command again to follow it; the package appears in `kelvra package list` "
                        "once built.\n");
    out_.clear();
    generate_package_flow(client(), true, no_wait, output());
    EXPECT_EQ(out_, std::string("{\n  \"job_id\": \"") + kJob + "\",\n  \"status_url\": \"/v1/flights/" + kFlight4712 +
                        "/eff/jobs/" + kJob + "\"\n}\n");
    EXPECT_EQ(err_, "");
}

TEST_F(PackageFlows, ReadyAndList) {
    ready_flights_flow(client(), false, std::nullopt, std::nullopt, output());
    EXPECT_EQ(sent("GET", "/v1/flights/eff-ready").back().query, "");
    EXPECT_NE(out_.find("Flight"), std::string::npos);
    ready_flights_flow(client(), false, "2026-03-01T06:00", "2026-03-01T18:00+02:00", output());
    EXPECT_EQ(sent("GET", "/v1/flights/eff-ready").back().query,
              "from=2026-03-01T06%3A00Z&to=2026-03-01T18%3A00%2B02%3A00");

    hub_.set_override("GET", "/v1/flights/eff-ready", hub_answer(std::nullopt, R"({"flights":[]})"));
    out_.clear();
    ready_flights_flow(client(), false, std::nullopt, std::nullopt, output());
    EXPECT_EQ(out_, "No flights in the window.\n");

    out_.clear();
    list_packages_flow(client(), false, ref("4711"), output());
    EXPECT_NE(out_.find("3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91"), std::string::npos);
    EXPECT_NE(out_.find("2026-06-15 05:40Z"), std::string::npos);
    out_.clear();
    list_packages_flow(client(), false, ref("4712"), output());
    EXPECT_EQ(out_, "No packages built for this flight.\n");
    out_.clear();
    list_packages_flow(client(), true, ref("4712"), output());
    EXPECT_EQ(out_, "[]\n");
}

TEST_F(PackageFlows, EffSavesUnderAFreeNameAndNeverReplaces) {
    eff_flow(client(), {ref("4711")}, output());
    EXPECT_EQ(out_, kBuilt4711 + "Saved 1 KB to ./ZZ123_EDDF_LOWW_20260615.eff\n");
    out_.clear();
    eff_flow(client(), {ref("4711"), std::nullopt, std::nullopt, "KGS"}, output());
    EXPECT_EQ(err_.rfind("note: --mass-unit changes nothing any more", 0), 0u);
    EXPECT_EQ(out_, kBuilt4711 + "Saved 1 KB to ./ZZ123_EDDF_LOWW_20260615-1.eff\n");
    EXPECT_EQ(read_package_file("ZZ123_EDDF_LOWW_20260615.eff"), read_package_file(std::string(KELVRA_HUB_FIXTURES) + "/eff/4711-package.eff"));

    std::ofstream("out.eff") << "old";
    eff_flow(client(), {ref("4711"), "out.eff"}, output());
    EXPECT_EQ(read_package_file("out.eff").size(), 53u);

    const auto before = hub_.requests().size();
    EXPECT_EQ(failure_of([&] { eff_flow(client(), {ref("4716")}, output()); }).rfind("exit 9: ", 0), 0u);
    for (std::size_t i = before; i < hub_.requests().all().size(); ++i)
        EXPECT_EQ(hub_.requests().all()[i].path.find("/download"), std::string::npos);
}

TEST_F(PackageFlows, DownloadIntoAFolderOrOverAFile) {
    download_package_flow(client(), ref("4711"), std::nullopt, "pkgs/", output());
    EXPECT_EQ(out_, "Saved 1 KB to pkgs/ZZ123_EDDF_LOWW_20260615.eff\n");
    EXPECT_EQ(sent("GET", std::string("/v1/flights/") + kFlight4711 + "/eff/packages/latest").size(), 1u);

    std::ofstream("out.eff") << "old";
    hub_.set_override("GET", "/v1/flights/{id}/eff/packages/{package}/download",
                      [] {
                          auto o = hub_answer(std::nullopt, std::string(4000, 'x'));
                          o.stall_after = 100;
                          o.stall = 5000ms;
                          return o;
                      }());
    EXPECT_NE(failure_of([&] { download_package_flow(client(1000ms), ref("4711"), std::nullopt, "out.eff", output()); }),
              "ok");
    EXPECT_EQ(read_package_file("out.eff"), "old");
}

TEST_F(PackageFlows, Batches) {
    generate_batch_flow(client(), false, {std::nullopt, "2026-06-15T00:00", std::nullopt, false}, output());
    EXPECT_EQ(sent("POST", "/v1/flights/eff/generate").back().body,
              R"({"format":null,"from":"2026-06-15T00:00Z","to":null})");
    EXPECT_EQ(out_, "Batch 0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52: 1 queued, 1 skipped (package current), 1 refused\n");

    out_.clear();
    hub_.set_override("GET", "/v1/events/stream", hub_answer(404, ""));
    generate_batch_flow(client(), false, {std::nullopt, std::nullopt, std::nullopt, true}, output(), quick());
    EXPECT_EQ(out_.substr(out_.find('\n') + 1),
              "Built 1, skipped 1, refused 1, failed 0\n"
              "  refused 8d4f1a26-5e3b-4a7c-b9f8-6e2d4c1a7f68: R2, R3\n");

    hub_.set_override("GET", "/v1/flights/eff/batches/{id}",
                      hub_answer(std::nullopt, R"({"batch_id":"0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52","done":true,)"
                                               R"("queued":0,"running":0,"built":[],"skipped":[],"refused":[],)"
                                               R"("failed":[{"canonical_id":"1c7d5e92-6a4b-4f3c-8e2d-7b9a0c1f5e24",)"
                                               R"("error":"disk full"}]})"));
    out_.clear();
    EXPECT_EQ(failure_of([&] {
                  generate_batch_flow(client(), true, {std::nullopt, std::nullopt, std::nullopt, true}, output(),
                                      quick());
              }),
              "exit 1: 1 build(s) of the batch failed");
    EXPECT_EQ(out_.rfind("{\n  \"batch_id\"", 0), 0u) << "only the final progress with --json";

    hub_.set_override("POST", "/v1/flights/eff/generate",
                      hub_answer(std::nullopt, R"({"batch_id":"0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52","queued":0,)"
                                               R"("skipped":0,"refused":0})"));
    hub_.set_override("GET", "/v1/flights/eff/batches/{id}", hub_answer(404, ""));
    out_.clear();
    generate_batch_flow(client(), false, {std::nullopt, std::nullopt, std::nullopt, true}, output(), quick());
    EXPECT_EQ(out_, "Batch 0f3a7c5e-2d9b-4a1f-8e6c-4b7d1a9e3c52: 0 queued, 0 skipped (package current), 0 refused\n");
}

}  // namespace
}  // namespace kelvra::test
