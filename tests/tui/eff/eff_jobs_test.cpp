// The EFF jobs against the stand-in hub: the tab's data, saving the latest package and
// building one, each into the current folder without replacing a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tui/tabs/eff.hpp"
#include "client/endpoints/eff_build.hpp"
#include "client/hub_client.hpp"
#include "core/error_chain.hpp"
#include "hub/gzip_body.hpp"
#include "support/hub_runner.hpp"
#include "support/sample_flight.hpp"
#include "support/temp_dir.hpp"
#include "tui/eff/eff_jobs.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/fake_effects.hpp"
#include "tui/messages.hpp"

namespace kelvra {
namespace {

namespace fs = std::filesystem;

using test::kFlight4716;

// Each test spawns one job into the fake effects, then calls result(), which runs it and takes its
// one message off the UI channel; the checks read that payload, the folder and the requests the
// hub logged. Because the jobs save to the current folder, the fixture moves the process into a
// temporary one, which is process-wide state. A spawn has to be followed by its own result()
// before the next spawn, or the message count is off. Failures are staged by overriding single hub
// routes.
class EffJobs : public ::testing::Test {
protected:
    void SetUp() override {
        client = std::make_shared<const HubClient>(HubClient::new_tenant(hub.url(), hub.tenant_key()));
        before = fs::current_path();
        fs::current_path(dir.path());
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the process has already
    // left the folder when dir goes away.
    void TearDown() override { fs::current_path(before); }
    // Runs the one started job and gives its message.
    template <class M>
    M result() {
        fx.run_jobs();
        auto messages = s.ui_receiver.drain();
        // This check does not stop the test. With no message at(0) throws, and with a message of
        // another type std::get throws, so either case ends the test as a failure.
        EXPECT_EQ(messages.size(), 1u);
        return std::get<M>(std::move(messages.at(0).payload));
    }
    // The one started tab job's outcome, as the tab reads it.
    template <class T>
    Outcome<T> tab_result(DetailTab tab) {
        auto m = result<TabLoaded>();
        EXPECT_EQ(m.tab, tab);
        // as<T>() gives null when the outcome holds another type. The caller then gets an empty
        // Outcome, so its own checks fail instead of a null pointer being read.
        Outcome<T>* outcome = m.outcome.as<T>();
        EXPECT_TRUE(outcome);
        return outcome ? std::move(*outcome) : Outcome<T>{};
    }
    // The parse result is dereferenced unchecked, so id must be a well-formed UUID. A flight known
    // only by number is built from a string instead, as with 4799 below.
    FlightTarget target(const char* id) const { return FlightTarget{*Uuid::parse(id)}; }
    test::RunningHub hub;
    test::TempDir dir;
    fs::path before;
    std::shared_ptr<const HubClient> client;
    test::FakeEffects fx;
    AppState s;
};

TEST_F(EffJobs, SavingTheLatestPackageTakesAFreeNameEachTime) {
    // The first pass leaves its file in the folder, so the second pass for the same flight finds
    // the name taken and puts -1 before the extension.
    for (const char* name : {"ZZ123_EDDF_LOWW_20260615.eff", "ZZ123_EDDF_LOWW_20260615-1.eff"}) {
        spawn_eff_download_job(fx, client, s.ui_sender, target(test::kFlight4711));
        auto m = result<PackageDownloaded>();
        ASSERT_TRUE(m.result.value) << error_chain_message(m.result.error);
        EXPECT_EQ(*m.result.value, std::string("Saved 1 KB to ./") + name);
        EXPECT_TRUE(fs::is_regular_file(dir.path() / name));
    }
    // Having no package is an ordinary answer: the text arrives as the result's value and the
    // error stays unset.
    spawn_eff_download_job(fx, client, s.ui_sender, target(kFlight4716));
    EXPECT_EQ(result<PackageDownloaded>().result.value, "No EFF package yet: [P] builds one");
    // A target holding a string carries a flight number and no hub id, so this one ends in an
    // error that names the number.
    spawn_eff_download_job(fx, client, s.ui_sender, FlightTarget{std::string("4799")});
    EXPECT_EQ(error_chain_message(result<PackageDownloaded>().result.error),
              "HALVO flight 4799 is outside the hub's sync window: only its OFP is available here");
}

// The board's D: a package whose gzip stream stops early is no file, and the job says why; a
// whole one is saved as the hub meant it.
TEST_F(EffJobs, AGzipPackageCutShortIsNotSaved) {
    const std::string package = test::sample_fixture_text("eff/4711-package.eff");
    const std::string gz = test_hub::gzip_compress(package);
    const std::string route = "/v1/flights/{id}/eff/packages/{package}/download";
    test_hub::Override answer;
    answer.headers = {{"Content-Encoding", "gzip"}};
    // A gzip stream ends in an eight-byte trailer with checksum and length. Dropping three bytes
    // leaves the compressed data whole and only the trailer short, so the cut shows only to a
    // reader that insists on the stream's proper end.
    answer.body = gz.substr(0, gz.size() - 3);
    hub->set_override("GET", route, answer);
    spawn_eff_download_job(fx, client, s.ui_sender, target(test::kFlight4711));
    auto cut = result<PackageDownloaded>();
    EXPECT_FALSE(cut.result.value);
    EXPECT_NE(error_chain_message(cut.result.error).find("transfer closed before the end of the gzip-encoded body"),
              std::string::npos)
        << error_chain_message(cut.result.error);
    // The folder must hold nothing at all, which also rules out a partial or temporary file left
    // behind.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    answer.body = gz;
    hub->set_override("GET", route, answer);
    spawn_eff_download_job(fx, client, s.ui_sender, target(test::kFlight4711));
    ASSERT_TRUE(result<PackageDownloaded>().result.value);
    std::ifstream in(dir.path() / "ZZ123_EDDF_LOWW_20260615.eff", std::ios::binary);
    // The saved bytes are the unpacked package, not the gzip stream. Comparing inside EXPECT_TRUE
    // keeps a mismatch from printing both packages in full.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == package);
}

// The board's D and its build: an answer without a byte is no package, and no file.
TEST_F(EffJobs, AnAnswerWithoutAByteIsNoPackage) {
    const std::string why = "reading the EFF package: the answer holds no bytes, and a package is never empty";
    test_hub::Override empty;
    empty.status = 204;
    empty.body = "";
    hub->set_override("GET", "/v1/flights/{id}/eff/packages/{package}/download", empty);
    spawn_eff_download_job(fx, client, s.ui_sender, target(test::kFlight4711));
    auto saved = result<PackageDownloaded>();
    EXPECT_FALSE(saved.result.value);
    EXPECT_EQ(error_chain_message(saved.result.error), why);

    // The build job downloads what it has just built through the same overridden route. The build
    // itself succeeded, so the error leads with the package id and the reason follows it.
    spawn_eff_generate_job(fx, client, s.ui_sender, target(test::kFlight4711), std::nullopt, false);
    EXPECT_EQ(error_chain_message(result<PackageBuilt>().result.error),
              "package 3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91 was built: " + why);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(EffJobs, TheTabGetsTheLatestPackageOrNoneAndTheReport) {
    spawn_eff_tab_job(fx, client, s.ui_sender, target(test::kFlight4711), 1);
    auto built = tab_result<FlightReadiness>(DetailTab::Eff);
    ASSERT_TRUE(built.value);
    ASSERT_TRUE(built.value->latest);
    EXPECT_EQ(built.value->latest->package_state, "active");
    EXPECT_TRUE(built.value->report.ready);
    // This flight has no package, yet the outcome still carries a value: latest is empty and the
    // report is there to be shown.
    spawn_eff_tab_job(fx, client, s.ui_sender, target(kFlight4716), 1);
    auto none = tab_result<FlightReadiness>(DetailTab::Eff);
    ASSERT_TRUE(none.value);
    EXPECT_FALSE(none.value->latest);
    EXPECT_FALSE(none.value->report.ready);
}

// The readiness report is asked first: with both answers failing, its error is the one shown,
// and no package is asked for.
TEST_F(EffJobs, TheTabAsksForTheReadinessBeforeThePackage) {
    test_hub::Override down;
    down.status = 500;
    down.body = R"({"error":"readiness engine down"})";
    hub->set_override("GET", "/v1/flights/{id}/eff/readiness", down);
    down.status = 503;
    down.body = R"({"error":"package store down"})";
    hub->set_override("GET", "/v1/flights/{id}/eff/packages/latest", down);
    spawn_eff_tab_job(fx, client, s.ui_sender, target(test::kFlight4711), 1);
    const std::string text = error_chain_message(tab_result<FlightReadiness>(DetailTab::Eff).error);
    EXPECT_NE(text.find("readiness engine down"), std::string::npos) << text;
    EXPECT_EQ(text.find("package store down"), std::string::npos) << text;
    // The request log shows the package was never asked for; the error text alone could not tell
    // that from a second error being dropped.
    EXPECT_TRUE(hub->requests().matching("GET", std::string("/v1/flights/") + test::kFlight4711 +
                                                    "/eff/packages/latest")
                    .empty());

    // The counter-check: readiness answers normally again while down still holds the 503, so now
    // the package's error has to come through.
    hub->clear_overrides();
    hub->set_override("GET", "/v1/flights/{id}/eff/packages/latest", down);
    spawn_eff_tab_job(fx, client, s.ui_sender, target(test::kFlight4711), 1);
    const std::string second = error_chain_message(tab_result<FlightReadiness>(DetailTab::Eff).error);
    EXPECT_NE(second.find("package store down"), std::string::npos) << second;
}

TEST_F(EffJobs, BuildSavesTheFileOrCarriesTheRefusal) {
    // The final true means leaving the briefing PDF out, so it arrives inverted in the request
    // body as source_briefing_pdf false.
    spawn_eff_generate_job(fx, client, s.ui_sender, target(test::kFlight4711),
                           OverrideRequest{{"R7"}, "crew briefed", "ops"}, true);
    auto built = result<PackageBuilt>();
    ASSERT_TRUE(built.result.value) << error_chain_message(built.result.error);
    EXPECT_EQ(std::get<BuiltPackage>(built.result.value->value).path, "./ZZ123_EDDF_LOWW_20260615.eff");
    const auto posts = hub->requests().matching(
        "POST", std::string("/v1/flights/") + test::kFlight4711 + "/eff/generate");
    ASSERT_EQ(posts.size(), 1u);
    // The body is compared as exact text, so a change in key order or spacing fails here too.
    EXPECT_EQ(posts[0].body,
              R"({"overrides":[{"reason":"crew briefed","rule":"R7"}],"requested_by":"ops","source_briefing_pdf":false})");

    spawn_eff_generate_job(fx, client, s.ui_sender, target(kFlight4716), std::nullopt, false);
    auto refused = result<PackageBuilt>();
    // A refusal by the hub is a value, not an error: the variant holds the readiness report in
    // place of a built package.
    ASSERT_TRUE(refused.result.value);
    EXPECT_FALSE(std::get<ReadinessReport>(refused.result.value->value).ready);

    test_hub::Override broken;
    broken.status = 500;
    broken.body = R"({"error":"storage offline"})";
    hub->set_override("GET", "/v1/flights/{id}/eff/packages/{package}/download", broken);
    spawn_eff_generate_job(fx, client, s.ui_sender, target(test::kFlight4711), std::nullopt, false);
    const std::string text = error_chain_message(result<PackageBuilt>().result.error);
    // rfind with position 0 can match only at the start, so this is a prefix check: the package id
    // must come before the cause.
    EXPECT_EQ(text.rfind("package 3d9c5b27-1e4f-4a8b-9c6d-0f2e5a7b8c91 was built: ", 0), 0u) << text;
    EXPECT_NE(text.find("storage offline"), std::string::npos) << text;
}

}  // namespace
}  // namespace kelvra
