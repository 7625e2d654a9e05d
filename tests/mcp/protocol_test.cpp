// Framing and validation of the server loop: each line's exact reply, in-process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "mcp/protocol.hpp"
#include "mcp/mcp_in_process.hpp"

namespace kelvra::mcp {
namespace {

using test::McpInProcess;
using test::Served;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The backslashes are part of the text: err() pastes a message into JSON as it stands, so quotes
// have to arrive already escaped.
const std::string kBad = R"(a request needs a string \"method\" and a string or number \"id\")";
const std::string kVersion = R"(\"jsonrpc\" must be \"2.0\")";

// Builds the expected line by hand with its keys in alphabetical order, the order in which
// nlohmann::json writes an object. The id is raw JSON text, so a string id would need its own
// quotes and a missing one is "null".
std::string err(const std::string& id, int code, const std::string& message) {
    return R"({"error":{"code":)" + std::to_string(code) + R"(,"message":")" + message + R"("},"id":)" + id +
           R"(,"jsonrpc":"2.0"})";
}

struct LineCase {
    const char* line;
    std::string reply;  // empty: no reply
};

class Framing : public McpInProcess {};

TEST_F(Framing, EachLineGetsItsReplyOrNone) {
    // The cases show the order of the checks: valid JSON, no array, an object, the version, and
    // only then method and id. So a result without "jsonrpc" is refused with its id, while the
    // same with the version is a response and gets no reply. A method without an id is a
    // notification and stays unanswered even when unknown. An id of the wrong type is still
    // echoed, and the columns in parse errors count bytes from 1.
    const std::vector<LineCase> cases = {
        {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", R"({"id":1,"jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":"a b","method":"ping","params":[1]})", R"({"id":"a b","jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})", R"({"id":1.5,"jsonrpc":"2.0","result":{}})"},
        {R"({"jsonrpc":"2.0","id":-7,"method":"ping"})", R"({"id":-7,"jsonrpc":"2.0","result":{}})"},
        {"not json", err("null", -32700, "not JSON: expected ident at line 1 column 2")},
        {R"({"jsonrpc":"2.0","id":1,"method":"ping"} {})", err("null", -32700, "not JSON: trailing characters at line 1 column 42")},
        {"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"p\xff\"}", err("null", -32700, "not JSON: invalid unicode code point at line 1 column 36")},
        {R"({"jsonrpc":"2.0","id":1)", err("null", -32700, "not JSON: EOF while parsing an object at line 2 column 0")},
        {"[]", err("null", -32600, "batches (JSON arrays) are not supported: send one message per line")},
        {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", err("null", -32600, "batches (JSON arrays) are not supported: send one message per line")},
        {"null", err("null", -32600, "not a JSON-RPC message: expected an object")},
        {"1", err("null", -32600, "not a JSON-RPC message: expected an object")},
        {R"("ping")", err("null", -32600, "not a JSON-RPC message: expected an object")},
        {R"({"jsonrpc":"2.00","id":3,"method":"ping"})", err("3", -32600, kVersion)},
        {R"({"jsonrpc":2.0,"id":3,"method":"ping"})", err("3", -32600, kVersion)},
        {R"({"id":3,"method":"ping"})", err("3", -32600, kVersion)},
        {R"({"id":3,"result":{}})", err("3", -32600, kVersion)},
        {R"({"jsonrpc":"2.0","method":"ping"})", ""},
        {R"({"jsonrpc":"2.0","method":"no/such"})", ""},
        {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", ""},
        {R"({"jsonrpc":"2.0","id":9,"result":{}})", ""},
        {R"({"jsonrpc":"2.0","id":null,"error":{"code":1}})", ""},
        {R"({"jsonrpc":"2.0","id":9})", err("9", -32600, kBad)},
        {R"({"jsonrpc":"2.0"})", err("null", -32600, kBad)},
        {R"({"jsonrpc":"2.0","method":5})", err("null", -32600, kBad)},
        {R"({"jsonrpc":"2.0","id":null,"method":"ping"})", err("null", -32600, kBad)},
        {R"({"jsonrpc":"2.0","id":true,"method":"ping"})", err("true", -32600, kBad)},
        {R"({"jsonrpc":"2.0","id":{"a":1},"method":"ping"})", err(R"({"a":1})", -32600, kBad)},
        {R"({"jsonrpc":"2.0","id":[1],"method":"ping"})", err("[1]", -32600, kBad)},
        {R"({"jsonrpc":"2.0","id":4,"method":["ping"]})", err("4", -32600, kBad)},
    };
    for (const LineCase& c : cases) {
        // Each rejected line is followed by a served one: the loop goes on.
        const Served s = serve(std::string(c.line) + "\n" + R"({"jsonrpc":"2.0","id":"next","method":"ping"})" + "\n");
        std::vector<std::string> expected;
        if (!c.reply.empty()) expected.push_back(c.reply);
        expected.push_back(R"({"id":"next","jsonrpc":"2.0","result":{}})");
        // The whole list is compared, so a stray extra reply fails as much as a missing one.
        EXPECT_EQ(s.replies, expected) << c.line;
        // Without the verbose flag even a rejected line leaves nothing on stderr.
        EXPECT_THAT(s.err, IsEmpty()) << c.line;
    }
}

TEST_F(Framing, BlankLinesAndTheEndOfInput) {
    EXPECT_EQ(serve("").out, "");
    // Lines of blanks, a form feed or a lone carriage return count as empty and get no parse
    // error.
    EXPECT_EQ(serve("\n  \t\r\n\f\n\n").out, "");
    // A final line without a line feed is served like any other.
    EXPECT_THAT(serve(R"({"jsonrpc":"2.0","id":1,"method":"ping"})").replies,
                ElementsAre(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
    // The carriage return of a CRLF ending does not disturb the parse.
    EXPECT_THAT(serve("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\r\n").replies,
                ElementsAre(R"({"id":1,"jsonrpc":"2.0","result":{}})"));
}

// Returns a valid ping of exactly the given length, line feed not included. The fixed parts take
// 49 bytes; a smaller size would wrap the unsigned subtraction.
std::string padded_ping(std::size_t bytes) {
    std::string line = R"({"jsonrpc":"2.0","id":1,"method":"ping","pad":")";
    const std::string tail = "\"}";
    line.append(bytes - line.size() - tail.size(), 'x');
    return line + tail;
}

// The limit counts the line without its line feed: 1048576 bytes are served and one more is
// refused. The refusal carries a null id because the line is not parsed, and the ping after it
// shows that reading resumes at the next line.
TEST_F(Framing, TheLineLimitIsOneMebibyte) {
    const std::string too_long = err("null", -32600, "message longer than 1048576 bytes");
    const std::string next = R"({"jsonrpc":"2.0","id":2,"method":"ping"})";
    const std::string pong = R"({"id":2,"jsonrpc":"2.0","result":{}})";
    EXPECT_THAT(serve(padded_ping(1048576) + "\n" + next + "\n").replies,
                ElementsAre(R"({"id":1,"jsonrpc":"2.0","result":{}})", pong));
    EXPECT_THAT(serve(padded_ping(1048577) + "\n" + next + "\n").replies, ElementsAre(too_long, pong));
    // Far over the limit: read to its end in pieces, one reply.
    EXPECT_THAT(serve(std::string(3 * 1048577 + 5, 'x') + "\n" + next + "\n").replies, ElementsAre(too_long, pong));
    // Over-long final line without a line feed: one reply, then the end.
    EXPECT_THAT(serve(std::string(1048577, ' ')).replies, ElementsAre(too_long));
    // At the limit a line of spaces is just blank and gets no reply. One space more, as above, and
    // it is too long: length is judged before blankness.
    EXPECT_THAT(serve(std::string(1048576, ' ')).replies, IsEmpty());
}

TEST_F(Framing, VerboseLogsEachMessageButNoReply) {
    // Eight messages, each ending differently: served, unknown method, notification, response,
    // batch, over-long line, unknown tool, and a known tool with arguments of the wrong type. The
    // last is logged as a tool error, not as an error code.
    const Served s = serve(std::string(R"({"jsonrpc":"2.0","id":1,"method":"ping"})") + "\n" +
                               R"({"jsonrpc":"2.0","id":2,"method":"Ping"})" + "\n" +
                               R"({"jsonrpc":"2.0","method":"notifications/initialized"})" + "\n" +
                               R"({"jsonrpc":"2.0","id":2,"result":{}})" + "\n" + "[]\n" + std::string(1048577, 'x') +
                               "\n" + R"({"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"nope"}})" +
                               "\n" + R"({"jsonrpc":"2.0","id":4,"method":"tools/call","params":{"name":"tenant_status","arguments":[]}})" + "\n",
                           true);
    std::vector<std::string> lines;
    std::istringstream in(s.err);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Answered and silent messages are logged with their duration, which varies and so needs a
    // pattern. The rejected and the skipped line carry none and are compared literally.
    EXPECT_THAT(lines, ElementsAre(MatchesRegex("kelvra mcp: ping: ok in [0-9]+ ms"),
                                   MatchesRegex("kelvra mcp: Ping: error -32601 in [0-9]+ ms"),
                                   MatchesRegex("kelvra mcp: notification notifications/initialized: no answer in [0-9]+ ms"),
                                   MatchesRegex("kelvra mcp: a response: no answer in [0-9]+ ms"),
                                   "kelvra mcp: rejected a message: error -32600",
                                   "kelvra mcp: skipped a message longer than the limit",
                                   MatchesRegex("kelvra mcp: tools/call nope: error -32602 in [0-9]+ ms"),
                                   MatchesRegex("kelvra mcp: tools/call tenant_status: tool error in [0-9]+ ms"),
                                   "kelvra mcp: stdin closed, done"));
    // Eight messages less the notification and the response, which get no answer.
    EXPECT_EQ(s.replies.size(), 6u);
    // Replies hold a "result" member and so did the response sent in; neither body may turn up in
    // the log.
    EXPECT_EQ(s.err.find("result"), std::string::npos);
}

TEST_F(Framing, LogLabelsAreCollapsedCutAndSafe) {
    // The tab and the double space each become one space, so "a b " takes 4 characters and 96 of
    // the 150 m's fill the label up to 100 before the ellipsis. The escape character at the end
    // must not reach the log.
    const std::string method = "a\tb  " + std::string(150, 'm') + "\x1b";
    // There is no id, so this is logged as a notification. dump() escapes the control characters,
    // which keeps the line valid JSON.
    nlohmann::json line = {{"jsonrpc", "2.0"}, {"method", method}};
    const Served s = serve(line.dump() + "\n", true);
    EXPECT_THAT(s.err, MatchesRegex("kelvra mcp: notification a b m{96}…: no answer in [0-9]+ ms\nkelvra mcp: stdin closed, done\n"));
    nlohmann::json call = {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "tools/call"},
                           {"params", {{"name", std::string(150, 't')}}}};
    // The tool name is cut to 100 characters on its own; "tools/call " in front does not count
    // towards them.
    EXPECT_THAT(serve(call.dump() + "\n", true).err,
                MatchesRegex("kelvra mcp: tools/call t{100}…: error -32602 in [0-9]+ ms\nkelvra mcp: stdin closed, done\n"));
    // A name that is not a string is logged as a question mark, and the call still gets its error
    // reply.
    call["params"] = {{"name", 5}};
    EXPECT_THAT(serve(call.dump() + "\n", true).err, ::testing::StartsWith("kelvra mcp: tools/call ?: error -32602"));
}

TEST(OutcomeSummary, NamesTheOutcome) {
    using nlohmann::json;
    // A null pointer stands for a message that got no reply.
    EXPECT_EQ(outcome_summary(nullptr), "no answer");
    const json err1 = error_reply(1, -32601, "x");
    EXPECT_EQ(outcome_summary(&err1), "error -32601");
    // An error that is not an object has no code to read; the summary then says null instead of
    // throwing.
    const json odd = {{"error", "text"}};
    EXPECT_EQ(outcome_summary(&odd), "error null");
    const json tool = {{"result", {{"isError", true}}}};
    EXPECT_EQ(outcome_summary(&tool), "tool error");
    // An isError member alone does not make a tool error, its value has to be true.
    const json fine = {{"result", {{"isError", false}}}};
    EXPECT_EQ(outcome_summary(&fine), "ok");
}

// A client that left: the reply cannot go out, and the run says so.
class ClosedOut final : public Io {
public:
    // Does not throw; it only sets the flag inherited from Io, and the writer has to notice that
    // and raise the error.
    void out(std::string_view) override { out_closed_ = true; }
    void err(std::string_view) override {}
    std::istream& in() override { return in_; }
    std::istringstream in_{"{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ping\"}\n"};
};

TEST(ProtocolWriter, AClosedPipeIsAWriteError) {
    ClosedOut io;
    ProtocolWriter writer(io);
    try {
        writer.write("{}");
        // FAIL() records the failure and returns from the test, so the catch below does not see it
        // as the expected exception.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // The whole message is compared, so the error has to name the step that failed.
        EXPECT_STREQ(e.what(), "writing to stdout");
    }
}

}  // namespace
}  // namespace kelvra::mcp
