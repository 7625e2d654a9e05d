// Ids and codes that become a segment of the request path: an empty one is refused by the
// command line, before any request, since "/v1/airports/" asks the hub for something else.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;

class PathSegmentArgs : public CommandRun {};

TEST_F(PathSegmentArgs, AnEmptyIdOrCodeIsRefusedBeforeAnyRequest) {
    const struct {
        std::vector<std::string> args;
        const char* shown;  // the argument as the error names it
    } cases[] = {
        {{"airport", ""}, "<ICAO>"},
        {{"canonical", "flight", ""}, "<ID>"},
        {{"canonical", "phase", ""}, "<ID>"},
        {{"canonical", "route", ""}, "<ID>"},
        {{"canonical", "notams", ""}, "<ID>"},
        // Flight references and UUIDs were refused already; kept here so the list is whole.
        {{"flight", ""}, "<ID>"},
        {{"refresh", ""}, "<ID>"},
        {{"package", "download", kFlight4711, ""}, "<PACKAGE>"},
        {{"exceptions", "ack", ""}, "<ID>"},
        {{"webhooks", "remove", ""}, "<ID>"},
        {{"admin", "usage", ""}, "<TENANT_ID>"},
        {{"admin", "revoke-key", ""}, "<KEY_ID>"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        const std::string named = c.args.front() + " " + c.args[1];
        EXPECT_EQ(r.exit_code, 2) << named << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr(std::string("error: invalid value '' for '") + c.shown + "'")) << named;
        EXPECT_EQ(r.out, "") << named;
        EXPECT_TRUE(hub_->requests().all().empty()) << named;
    }
}

// A blank is no empty segment: it is sent, escaped, and the hub answers for it.
TEST_F(PathSegmentArgs, AWhiteSpaceCodeStillReachesTheHubEscaped) {
    const auto r = run({"airport", " "});
    EXPECT_NE(r.exit_code, 2) << r.err;
    EXPECT_EQ(hub_->requests().matching("GET", "/v1/airports/%20").size(), 1u);
}

}  // namespace
}  // namespace kelvra::test
