#pragma once
// Tool calls through the real binary for the tool tests: the request lines, the query as the
// client encodes it, and a run whose every success is checked against the schema it announced.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/mcp_script.hpp"

namespace kelvra::test {

// The sample tenant with a read-only key (no scope warning on stderr).
extern const std::string kTenantReadOnly;

std::string tool_call_line(int id, const std::string& tool, const nlohmann::json& arguments);

// The query as the client sends it: "," and ":" percent-encoded.
std::string encoded_query(const std::string& path_query);

// One tool answer: its structured value, or its error text.
struct ToolAnswer {
    nlohmann::json value;
    std::optional<std::string> error;
};

// For ASSERT_TRUE before an answer's value or error is read: reading the value of a failed call
// (or the error of a successful one) would crash the test instead of failing it.
::testing::AssertionResult succeeded(const ToolAnswer& answer);
::testing::AssertionResult failed(const ToolAnswer& answer);

// tools/list, then each call in one run; every success is checked against the schema that
// run's tools/list announced, and `requests` (when given) against the hub's log.
std::vector<ToolAnswer> call_tools(RunningHub& hub, const std::string& home,
                                   const std::vector<std::pair<std::string, nlohmann::json>>& calls,
                                   std::optional<std::vector<std::string>> requests = std::nullopt,
                                   std::vector<std::pair<std::string, std::string>> env = {});

}  // namespace kelvra::test
