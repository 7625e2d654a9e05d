// The MCP server's own cost: a tools/call of tenant_status against the bare hub round trip
// it makes (the same two requests through the endpoints), on a local HTTP server; and the
// resident memory of an idle `kelvra mcp` after initialize.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "client/endpoints/tenant_endpoints.hpp"
#include "core/io.hpp"
#include "json-io/json_value.hpp"
#include "json-io/record.hpp"
#include "mcp/protocol.hpp"
#include "mcp/shape/tenant_status.hpp"
#include "mcp/tools/budget.hpp"

// Splits the cost of an MCP tool call into parts that can be compared. LocalHub serves two fixed
// JSON answers from its own thread; one benchmark fetches them directly, another goes through
// handle_line, and others time only the shaping and writing or a ping. The last one starts the
// real program as a child process, talks to it over two pipes and reads its memory from /proc. The
// hub starts at the first call of local_hub and is shared from then on.
extern char** environ;

namespace {

using namespace kelvra;

// The delimiter j is needed because the name ends in a parenthesis followed by a quote, which
// would close a plain raw string.
const char* kTenant =
    R"j({"id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","name":"Skylark Regional (demo)","kind":"airline",)j"
    R"("last_synced_at":"2026-06-15T05:58:12Z","server_version":"3.64.0","key_scopes":["read"]})";
const char* kSources =
    R"({"sources":[{"name":"halvo","capabilities":["ofp","atc_plan","weight_and_balance","refresh"],)"
    R"("last_synced_at":"2026-06-15T05:58:12Z"},{"name":"tirna","capabilities":["actuals"],)"
    R"("last_synced_at":"2026-06-15T05:55:40Z"}]})";

// A hub of two routes on a free loopback port, for the length of the program.
struct LocalHub {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    LocalHub() {
        server.Get("/v1/tenant", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kTenant, "application/json");
        });
        server.Get("/v1/sources", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(kSources, "application/json");
        });
        // Without this, small writes can be held back until earlier data is acknowledged, and that
        // delay would swamp the round trip being measured.
        server.set_tcp_nodelay(true);
        // Binding happens before the thread starts, so the port is known and url() is valid once
        // the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, so it gets its own thread. The
        // wait below makes sure that no client connects before the server runs.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHub() {
        // Stopping has to come first: it makes listen_after_bind return, and without that the join
        // would wait forever.
        server.stop();
        thread.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

LocalHub& local_hub() {
    static LocalHub hub;
    return hub;
}

void BM_HubRoundTrip(benchmark::State& state) {
    const HubClient hub = HubClient::new_tenant(local_hub().url(), "kv_bench");
    for (auto _ : state) {
        // The two requests run one after the other, so an iteration costs the sum of both.
        benchmark::DoNotOptimize(get_tenant(hub));
        benchmark::DoNotOptimize(list_sources(hub));
    }
}
BENCHMARK(BM_HubRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_ToolsCallTenantStatus(benchmark::State& state) {
    const HubClient hub = HubClient::new_tenant(local_hub().url(), "kv_bench");
    mcp::McpState mcp(hub, false, [] { return UtcTime::now(); }, {});
    const std::string line = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"tenant_status"}})";
    for (auto _ : state) {
        auto handled = mcp::handle_line(mcp, line);
        benchmark::DoNotOptimize(handled);
    }
}
BENCHMARK(BM_ToolsCallTenantStatus)->Unit(benchmark::kMicrosecond);

// What tools/call adds to the two decoded answers: shaping, the budget's measure, the
// result's text and the reply line.
void BM_ToolsCallLocalWork(benchmark::State& state) {
    // Decoding stays outside the loop, because the hub round trip already pays for it.
    const TenantInfo tenant = jio::read_record<TenantInfo>(kTenant);
    const auto sources = jio::read_record<SourceList>(kSources).sources;
    for (auto _ : state) {
        nlohmann::json result = mcp::shape_tenant_status(tenant, sources);
        mcp::apply_budget(result);
        // The text has to be written before result is moved into structuredContent below. The
        // reply carries the same data twice, once as an escaped string and once as JSON.
        std::string text = jio::write_json(result, jio::Layout::compact);
        nlohmann::json reply = {
            {"id", 1},
            {"jsonrpc", "2.0"},
            {"result", {{"content", {{{"text", std::move(text)}, {"type", "text"}}}}, {"isError", false},
                        {"structuredContent", std::move(result)}}}};
        benchmark::DoNotOptimize(jio::write_json(reply, jio::Layout::compact));
    }
}
BENCHMARK(BM_ToolsCallLocalWork);

// The line framing and routing alone, without the hub.
void BM_PingLine(benchmark::State& state) {
    const HubClient hub = HubClient::new_tenant("http://127.0.0.1:1", "kv_bench");
    mcp::McpState mcp(hub, false, [] { return UtcTime::now(); }, {});
    const std::string line = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    for (auto _ : state) {
        auto handled = mcp::handle_line(mcp, line);
        benchmark::DoNotOptimize(handled);
    }
}
BENCHMARK(BM_PingLine);

long rss_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The number starts after the six characters of the label; stol skips the blanks before it and
    // stops at the unit. A process without such a line, for example one that has already exited,
    // gives -1.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// `kelvra mcp` answers initialize, then idles; its resident set is measured while it waits.
void BM_IdleServerRss(benchmark::State& state) {
    int to_child[2], from_child[2];
    if (::pipe(to_child) != 0 || ::pipe(from_child) != 0) {
        state.SkipWithError("pipe");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads its standard input from to_child and writes its standard output to
    // from_child.
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    // If the child kept the write end of its own input pipe, it would never see the end of its
    // input.
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    std::string url = "KELVRA_HUB_URL=" + local_hub().url();
    std::string home = "HOME=/nonexistent-kelvra-bench";
    char key[] = "KELVRA_API_KEY=kv_bench";
    // The child gets only these three variables, so the settings of the user running the benchmark
    // do not affect it.
    char* envp[] = {url.data(), key, home.data(), nullptr};
    char arg0[] = KELVRA_BIN, arg1[] = "mcp";
    char* argv[] = {arg0, arg1, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, KELVRA_BIN, &actions, nullptr, argv, envp) != 0) {
        state.SkipWithError("could not start kelvra");
        return;
    }
    // The parent next closes the ends that belong to the child. With from_child[1] still open
    // here, the read loop would hang if the child died before answering.
    posix_spawn_file_actions_destroy(&actions);
    ::close(to_child[0]);
    ::close(from_child[1]);
    const std::string init =
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-11-25"}})" "\n";
    long rss = -1;
    if (::write(to_child[1], init.data(), init.size()) == static_cast<ssize_t>(init.size())) {
        char buf[4096];
        std::string got;
        // A read may return only part of the reply, so pieces are collected until the newline; end
        // of file or an error ends the wait.
        while (got.find('\n') == std::string::npos) {
            const ssize_t n = ::read(from_child[0], buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the scope check has ended
        rss = rss_kib(pid);
    }
    // The loop only satisfies the benchmark library; the result is the counter, not the time.
    for (auto _ : state) benchmark::DoNotOptimize(rss);
    // Converts KiB to MiB, so 20480 becomes 20. A failed measurement shows as -1 / 1024, just
    // below zero.
    state.counters["rss_MiB"] = static_cast<double>(rss) / 1024.0;
    ::close(to_child[1]);
    ::close(from_child[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
}
// A fixed count keeps the library from calling the function repeatedly to calibrate, which would
// start a new process each time.
BENCHMARK(BM_IdleServerRss)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
