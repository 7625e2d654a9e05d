// kelvra-test-hub as `make demo` uses it: URL on the first line, serving until SIGTERM.
#include <gtest/gtest.h>

#include "support/process_runner.hpp"

namespace kelvra::test {
namespace {

// Runs the real hub binary, once through a bash script and once directly, and judges it by its
// output and exit code. The script starts the hub in the background, waits up to about ten seconds
// for the URL, sends one request with the extra key, then signals the process and prints its exit
// status.
TEST(HubProgram, PrintsItsUrlServesAndStopsOnSigterm) {
    RunOptions options;
    options.env = {{"HUB", KELVRA_TEST_HUB_BIN}};
    options.time_limit = std::chrono::seconds(20);
    auto result = run_program("/bin/bash", {"-c", R"(
        "$HUB" --port 0 --key extra-key >"$HOME/out" 2>/dev/null & pid=$!
        for _ in $(seq 200); do [ -s "$HOME/out" ] && break; sleep 0.05; done
        url=$(head -n1 "$HOME/out"); echo "$url"
        exec 3<>"/dev/tcp/127.0.0.1/${url##*:}"
        printf 'GET /v1/tenant HTTP/1.1\r\nHost: hub\r\nAuthorization: Bearer extra-key\r\nConnection: close\r\n\r\n' >&3
        head -n1 <&3 | tr -d '\r'
        kill -TERM "$pid"; wait "$pid"; echo "exit $?"
    )"}, options);
    ASSERT_FALSE(result.timed_out);
    std::string first_line = result.out.substr(0, result.out.find('\n'));
    EXPECT_TRUE(first_line.starts_with("http://127.0.0.1:")) << result.out;
    // The prefix checked above is 17 characters long, so the rest is the port: asking for 0 must
    // yield a real one.
    EXPECT_NE(first_line.substr(17), "0");
    EXPECT_EQ(result.out.substr(first_line.size() + 1), "HTTP/1.1 200 OK\nexit 0\n");
}

TEST(HubProgram, RefusesUnknownOptions) {
    // "red" serves as the value of --colour, so the refusal comes from the unknown name, not from
    // a missing value.
    auto result = run_program(KELVRA_TEST_HUB_BIN, {"--colour", "red"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.err.find("usage: kelvra-test-hub"), std::string::npos);
}

}  // namespace
}  // namespace kelvra::test
