/*
 * Plays one scripted session: run_mcp_row merges the environment, feeds the row's lines to kelvra
 * as one input, splits stdout into replies and reads back what the hub recorded, then checks the
 * lot. The hub's request log is shared state, so it is cleared before the run and read after the
 * process has ended. The checks are gtest expectations that do not return early, so a failing row
 * still yields its McpRun.
 */
#include "support/mcp_script.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kelvra::test {
namespace {

constexpr std::string_view kBearer = "Bearer ";

// Whether `seen` is `expected` with the scope check's request left out once, or not at all.
bool matches_apart(const std::vector<std::string>& seen, const std::vector<std::string>& expected,
                   const std::string& scope_request) {
    if (seen == expected) return true;
    // The server's own scope request runs beside the tools, and a process that just ended may
    // still have one arriving: scope requests may be extra, the others must match in order.
    auto without_scope = [&](const std::vector<std::string>& lines, std::size_t& scopes) {
        std::vector<std::string> rest;
        for (const auto& line : lines) {
            if (line == scope_request) ++scopes;
            else rest.push_back(line);
        }
        return rest;
    };
    std::size_t seen_scopes = 0, expected_scopes = 0;
    // Both filters run before && lets the counts be compared. Expected [scope, A] accepts seen [A,
    // scope, scope], as 2 >= 1, but not [A] alone, as 0 < 1.
    return without_scope(seen, seen_scopes) == without_scope(expected, expected_scopes) &&
           seen_scopes >= expected_scopes;
}

}  // namespace

bool is_jsonrpc_reply(const std::string& line) {
    // With exceptions off, text that is not JSON gives a discarded value, which is not an object
    // and so fails the next test.
    const auto v = nlohmann::json::parse(line, nullptr, false);
    if (!v.is_object() || !v.contains("id")) return false;
    if (!v.contains("jsonrpc") || v["jsonrpc"] != "2.0") return false;
    return v.contains("result") != v.contains("error");
}

std::vector<std::string> request_lines(RunningHub& hub) {
    std::vector<std::string> out;
    for (const auto& r : hub->requests().all()) {
        std::string line = r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query);
        // Only a bearer token adds the key; a request without one keeps just its method, path and
        // query.
        if (auto auth = r.header("Authorization"); auth && auth->rfind(kBearer, 0) == 0)
            line += " " + auth->substr(kBearer.size());
        out.push_back(std::move(line));
    }
    return out;
}

McpRun run_mcp_row(RunningHub& hub, const McpRow& row, std::vector<std::pair<std::string, std::string>> env,
                   const std::optional<std::string>& home) {
    hub->requests().clear();
    RunOptions options;
    options.env = hub.kelvra_env();
    for (auto& pair : env) {
        auto same = std::find_if(options.env.begin(), options.env.end(),
                                 [&](const auto& e) { return e.first == pair.first; });
        // The caller's env wins over the hub's defaults by replacing the pair in place, so the
        // child is not given the same name twice.
        if (same != options.env.end()) *same = std::move(pair);
        else options.env.push_back(std::move(pair));
    }
    if (home) {
        options.home = *home;
        options.working_dir = *home;
    }
    std::string input;
    for (const std::string& line : row.lines) input += line + "\n";
    options.stdin_text = std::move(input);

    McpRun run;
    run.result = run_kelvra(row.args, options);
    // After the loop, start is just past the last line feed. For "a\nb" it is 2 while the size is
    // 3, which the check below reports as an unfinished line.
    std::size_t start = 0;
    for (std::size_t nl; (nl = run.result.out.find('\n', start)) != std::string::npos; start = nl + 1)
        run.replies.push_back(run.result.out.substr(start, nl - start));
    run.requests = request_lines(hub);

    SCOPED_TRACE(row.name);
    EXPECT_EQ(run.result.exit_code, row.exit_code) << run.result.err;
    EXPECT_EQ(start, run.result.out.size()) << "stdout ends inside a line";
    // Fewer replies are allowed, since a JSON-RPC notification gets none.
    EXPECT_LE(run.replies.size(), row.lines.size()) << "more replies than lines";
    for (const std::string& reply : run.replies) EXPECT_TRUE(is_jsonrpc_reply(reply)) << reply;
    if (row.exact_replies) {
        EXPECT_EQ(run.replies, row.replies);
    }
    if (row.requests) {
        const std::string scope = "GET /v1/tenant " + hub.tenant_key();
        EXPECT_TRUE(matches_apart(run.requests, *row.requests, scope))
            << "hub saw:\n" << ::testing::PrintToString(run.requests);
    }
    if (row.err) {
        EXPECT_EQ(run.result.err, *row.err);
    }
    return run;
}

}  // namespace kelvra::test
