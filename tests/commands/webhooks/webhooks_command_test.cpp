// `webhooks` through the real binary: what it prints and what the hub is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "commands/ops_command_run.hpp"

namespace kelvra::test {
namespace {

using ::testing::HasSubstr;

TEST_F(OpsCommands, WebhooksListAddRemove) {
    auto r = run({"webhooks", "list"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    test::expect_golden("commands/webhooks", "webhooks_list.txt", r.out);
    const auto json = run({"--json", "webhooks", "list"});
    EXPECT_THAT(json.out, HasSubstr("\"consecutive_failures\": 12,\n    \"events\": null,"));
    answer("GET", "/v1/webhooks", 200, "[]");
    EXPECT_EQ(run({"webhooks", "list"}).out, "No webhooks registered.\n");
    EXPECT_EQ(run({"--json", "webhooks", "list"}).out, "[]\n");

    r = run({"webhooks", "add", "https://ops.example/h", "--events", "exception.raised,flight.released", "--events",
             "eff.package_stale"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(last_body("POST", "/v1/webhooks"),
              R"({"url":"https://ops.example/h","label":null,"events":["exception.raised","flight.released","eff.package_stale"]})");
    test::expect_golden("commands/webhooks", "webhook_added.txt", r.out);

    r = run({"webhooks", "remove", kWebhook, "--json"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("Deleted webhook ") + kWebhook + "\n");
    EXPECT_EQ(hub_->requests().matching("DELETE", std::string("/v1/webhooks/") + kWebhook).size(), 1u);
    r = run({"webhooks", "remove", "00000000-0000-4000-8000-000000000000"});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace kelvra::test
