#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/error_report.hpp"
#include "core/process_io.hpp"
#include "core/failure.hpp"
#include "core/hub_hosts.hpp"
#include "core/program_name.hpp"

namespace kelvra {
namespace {

template <class E>
std::exception_ptr error(E e) {
    return std::make_exception_ptr(std::move(e));
}

// Wraps `inner` in one context link, as a layer does with std::throw_with_nested.
std::exception_ptr wrap(std::exception_ptr inner, const std::string& context) {
    try {
        std::rethrow_exception(inner);
    } catch (...) {
        try {
            std::throw_with_nested(Context(context));
        } catch (...) {
            return std::current_exception();
        }
    }
}

const std::string kFormerUrl = "https://" + std::string(kFormerHubHost) + "/v1/flights";

std::exception_ptr connect_failure(const std::string& url) {
    return wrap(error(HttpError(HttpErrorKind::Connect, "connection refused", url)),
                "connecting to " + url);
}

class ProgramNameScope {
public:
    explicit ProgramNameScope(std::string name) { set_program_name(std::move(name)); }
    ~ProgramNameScope() { set_program_name(std::string(kDefaultProgramName)); }
};

TEST(ExitCodeFor, ClassifiesTheFirstDecidingLink) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        int code;
    };
    const Case cases[] = {
        {"400", error(ApiError(400, "bad")), 2},
        {"401", error(ApiError(401, "no")), 3},
        {"403", error(ApiError(403, "no")), 3},
        {"404", error(ApiError(404, "gone")), 4},
        {"429", error(ApiError(429, "slow down")), 7},
        {"500", error(ApiError(500, "")), 7},
        {"599", error(ApiError(599, "")), 7},
        {"402", error(ApiError(402, "")), 1},
        {"418", error(ApiError(418, "")), 1},
        {"499", error(ApiError(499, "")), 1},
        {"600", error(ApiError(600, "")), 1},
        {"404 in two contexts", wrap(wrap(error(ApiError(404, "x")), "inner"), "outer"), 4},
        {"hub too old", wrap(error(UnknownEndpoint("old hub")), "fetching"), 6},
        {"NotReady in context", wrap(error(Failure(FailureKind::NotReady, "wait")), "ctx"), 9},
        {"Usage in context", wrap(error(Failure(FailureKind::Usage, "bad flag")), "ctx"), 2},
        {"EvidenceInvalid", error(Failure(FailureKind::EvidenceInvalid, "chain broken")), 8},
        {"connect", connect_failure("https://hub.example/v1/x"), 5},
        {"timeout", wrap(error(HttpError(HttpErrorKind::Timeout, "timed out")), "connecting"), 5},
        {"decode failure of the client", error(HttpError(HttpErrorKind::Other, "bad gzip")), 1},
        {"bare timed-out io error",
         wrap(error(std::system_error(ETIMEDOUT, std::generic_category())), "reading"), 1},
        {"plain context only", error(Context("something")), 1},
        {"not a std::exception", std::make_exception_ptr(42), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(exit_code_for(c.error), c.code) << c.name;
}

TEST(ExitCodeFor, OuterFailureDecidesBeforeInnerCauses) {
    // A handler that turns a 404 into its own Failure of kind Other ends with 1, not 4.
    std::exception_ptr chain;
    try {
        try {
            throw ApiError(404, "x");
        } catch (...) {
            std::throw_with_nested(Failure(FailureKind::Other, "lookup failed"));
        }
    } catch (...) {
        chain = std::current_exception();
    }
    EXPECT_EQ(exit_code_for(chain), 1);
}

TEST(ErrorChain, JoinsEveryLinkOutermostFirst) {
    const auto chain = wrap(wrap(error(ApiError(404, "no such flight")), "loading flight"),
                            "running flight");
    EXPECT_EQ(error_chain_message(chain),
              "running flight: loading flight: API returned 404 Not Found: no such flight");
    EXPECT_EQ(error_chain_texts(chain).size(), 3u);
    EXPECT_EQ(find_error_link<ApiError>(chain)->status(), 404);
    EXPECT_EQ(error_chain_message(std::make_exception_ptr(42)), "unknown error");

    std::exception_ptr wrapped;
    try {
        with_context("parsing API response", [] { throw ApiError(400, "x"); });
    } catch (...) {
        wrapped = std::current_exception();
    }
    EXPECT_EQ(error_chain_message(wrapped), "parsing API response: API returned 400 Bad Request: x");
    EXPECT_EQ(with_context("unused", [] { return 7; }), 7);
}

TEST(ErrorChain, CauseIsTheChainBelowTheOutermostLink) {
    const auto chain = wrap(wrap(error(ApiError(404, "no such flight")), "loading flight"), "running flight");
    EXPECT_EQ(error_chain_message(error_cause(chain)), "loading flight: API returned 404 Not Found: no such flight");
    EXPECT_EQ(error_cause(error(ApiError(401, ""))), nullptr);
    EXPECT_EQ(error_cause(nullptr), nullptr);
}

TEST(ApiErrorText, NamesStatusWithReasonPhrase) {
    EXPECT_STREQ(ApiError(429, "later").what(), "API returned 429 Too Many Requests: later");
    EXPECT_STREQ(ApiError(500, "").what(), "API returned 500 Internal Server Error: ");
    EXPECT_STREQ(ApiError(499, "x").what(), "API returned 499 <unknown status code>: x");
}

TEST(RenderError, TextForm) {
    const auto chain = wrap(wrap(error(ApiError(404, "no such flight")), "b"), "a");
    EXPECT_EQ(render_error(chain, 4, false), "error: a: b: API returned 404 Not Found: no such flight");
}

TEST(RenderError, TextFormWithHintUsesStoredProgramName) {
    ProgramNameScope name("dispatch-cli");
    const std::string former(kFormerHubHost), current(kCurrentHubHost);
    EXPECT_EQ(render_error(connect_failure(kFormerUrl), 5, false),
              "error: connecting to " + kFormerUrl + ": connection refused\nhint: " + former +
                  " is now https://" + current + ": run `dispatch-cli profile add <name> --base-url https://" +
                  current + "` (or change base_url in profiles.toml, or KELVRA_HUB_URL)");
}

TEST(RenderError, CompactJsonMembersSortedByName) {
    const auto chain = wrap(error(ApiError(404, "gone")), "ctx");
    EXPECT_EQ(render_error(chain, 4, true),
              R"({"error":{"exit_code":4,"kind":"not_found","message":"ctx: API returned 404 Not Found: gone"}})");

    const std::string json = render_error(connect_failure(kFormerUrl), 5, true);
    const auto exit_code = json.find("\"exit_code\":5"), hint = json.find("\"hint\":\""),
               kind = json.find("\"kind\":\"unreachable\""), message = json.find("\"message\":");
    ASSERT_NE(hint, std::string::npos) << json;
    EXPECT_LT(exit_code, hint);
    EXPECT_LT(hint, kind);
    EXPECT_LT(kind, message);
}

TEST(RenderError, EscapesAndFiltersMessageText) {
    const auto quoted = error(Failure(FailureKind::Other, "say \"hi\"\nbye\\"));
    EXPECT_EQ(render_error(quoted, 1, true),
              R"({"error":{"exit_code":1,"kind":"error","message":"say \"hi\"\nbye\\"}})");

    // Hub text reaches the terminal without its escape sequences; non-ASCII survives.
    const auto hostile = error(ApiError(500, "bad\x1b[31m red \u2014 caf\u00E9\x9b"));
    EXPECT_EQ(render_error(hostile, 7, false),
              "error: API returned 500 Internal Server Error: bad [31m red \u2014 caf\u00E9\uFFFD");
    EXPECT_EQ(render_error(hostile, 7, true),
              "{\"error\":{\"exit_code\":7,\"kind\":\"unavailable\",\"message\":\"API returned 500 "
              "Internal Server Error: bad [31m red \u2014 caf\u00E9\uFFFD\"}}");
}

TEST(OldHostHint, OnlyForRequestsToTheFormerHost) {
    struct Case {
        std::string url;
        bool hint;
    };
    const std::string former(kFormerHubHost);
    const Case cases[] = {
        {"https://" + former + "/v1/flights", true},
        {"https://" + former + ":8443/v1/flights", true},
        {"https://user@" + former + "/v1", true},
        {"https://" + std::string(kCurrentHubHost) + "/v1/flights", false},
        {"https://API.HALVO-EFB.AERO/v1", false},  // exact bytes, no case folding
        {"https://" + former + ".evil.example/v1", false},
        {"http://127.0.0.1:3000/v1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(old_host_hint(connect_failure(c.url)).has_value(), c.hint) << c.url;

    EXPECT_FALSE(old_host_hint(error(HttpError(HttpErrorKind::Connect, "refused"))));
    EXPECT_FALSE(old_host_hint(error(Context(kFormerUrl))));
}

TEST(ErrorOneLine, OuterMessageAndHintOnly) {
    EXPECT_EQ(error_one_line(wrap(error(ApiError(500, "boom")), "loading flights")),
              "loading flights");
    const std::string line = error_one_line(connect_failure(kFormerUrl));
    EXPECT_EQ(line, "connecting to " + kFormerUrl + " \u2014 " + *old_host_hint(connect_failure(kFormerUrl)));
}

TEST(FailureText, DisplayAndDebugForms) {
    const Failure failure(FailureKind::NotReady, "say \"wait\"");
    EXPECT_STREQ(failure.what(), "say \"wait\"");
    EXPECT_EQ(fmt_failure(failure), R"(Failure { kind: NotReady, message: "say \"wait\"" })");
    EXPECT_EQ(kind_name(6), "hub_too_old");
    EXPECT_EQ(kind_name(8), "evidence_invalid");
}

TEST(ReportAndExit, WritesToStandardErrorAndExitsWithTheCode) {
    const auto chain = wrap(error(Failure(FailureKind::NotReady, "not yet")), "ctx");
    ProcessIo io;
    EXPECT_EXIT(report_and_exit(io, chain, false), testing::ExitedWithCode(9), "^error: ctx: not yet\n$");
    EXPECT_EXIT(report_and_exit(io, chain, true), testing::ExitedWithCode(9),
                R"(^\{"error":\{"exit_code":9,"kind":"not_ready","message":"ctx: not yet"\}\}
$)");
}

// The run ends without the libraries' teardown: text still in a stream's buffer must not be lost.
TEST(ReportAndExit, BufferedTextReachesItsFile) {
    const std::filesystem::path path = testing::TempDir() + "kelvra-report-and-exit-buffered.txt";
    const auto chain = error(Failure(FailureKind::NotReady, "not yet"));
    EXPECT_EXIT(
        {
            std::FILE* file = std::fopen(path.c_str(), "w");
            if (file == nullptr) std::_Exit(1);
            std::fputs("written before the error", file);
            ProcessIo io;
            report_and_exit(io, chain, false);
        },
        testing::ExitedWithCode(9), "^error: not yet\n$");
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "written before the error");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace kelvra
