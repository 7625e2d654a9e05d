/*
 * Runs the server's message loop: a line is read, checked, routed and answered before the next one
 * is read. serve_lines drives it, with LineReader cutting the input, handle_line turning a line
 * into an optional reply and a log text, and ProtocolWriter sending the reply. Faults in a message
 * become error replies and the loop goes on, while stream errors are thrown and end it. Log text
 * goes through McpState::diagnostic and never through the protocol writer.
 */
#include "mcp/protocol.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <system_error>

#include "core/error_chain.hpp"
#include "core/error_links.hpp"
#include "core/terminal_safe.hpp"
#include "json-io/json_value.hpp"
#include "json-io/writer.hpp"
#include "mcp/router.hpp"
#include "text-fmt/truncation.hpp"
#include "text-fmt/whitespace.hpp"

namespace kelvra::mcp {
namespace {

using nlohmann::json;

// One byte more than the limit, which leaves room for the line feed after a line of exactly
// kMaxLineBytes.
constexpr std::size_t kReadPiece = kMaxLineBytes + 1;

// True for the empty text and for a lone "\r\n" too. serve_lines skips such lines silently;
// handle_line would answer them with a parse error.
bool mcp_blank_line(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
    return true;
}

// Replies must use the compact layout: a message is one line, so a layout with line breaks would
// split it into several.
std::string compact(const json& value) { return jio::write_json(value, jio::Layout::compact); }

// For tools/call the log names the tool, since the method alone would not tell calls apart. A
// missing or non-string name shows as "tools/call ?".
std::string request_label(std::string_view method, const json& params) {
    if (method == "tools/call") {
        std::string name = "?";
        if (params.is_object()) {
            auto it = params.find("name");
            if (it != params.end() && it->is_string()) name = it->get<std::string>();
        }
        return "tools/call " + shortened(name);
    }
    return shortened(method);
}

// The log text is derived from the reply itself, so the code in the log cannot differ from the one
// sent.
Handled rejected(const json& id, std::int64_t code, std::string_view message) {
    json reply = error_reply(id, code, message);
    return {compact(reply), "rejected a message: " + outcome_summary(&reply)};
}

// Shared by three rejections in handle_line: a message with neither a method nor the parts of a
// response, a method that is not a string, and an id of another type.
constexpr std::string_view kBadRequest = "a request needs a string \"method\" and a string or number \"id\"";

}  // namespace

void throw_standard_stream_error(const std::string& context, std::error_code cause) {
    try {
        // std::throw_with_nested attaches the exception being handled at that moment. The cause is
        // therefore thrown and caught first; without that, the Context would carry no cause.
        throw std::system_error(cause);
    } catch (...) {
        std::throw_with_nested(Context(context));
    }
}

// Whitespace is collapsed before the cut, so runs of blanks do not use up the 100 characters.
std::string shortened(std::string_view text) { return truncate_chars(collapse_ws(text), 100); }

void McpState::diagnostic(std::string_view text) const {
    if (!verbose || !log) return;
    try {
        // The text can hold method and tool names sent by the client, so it passes through
        // terminal_safe; the line feed is added afterwards to stay intact.
        log("kelvra mcp: " + terminal_safe(text) + "\n");
    } catch (...) {
        // A log line that cannot be written is not worth ending the server for.
    }
}

LineReader::Status LineReader::next(std::string& line) {
    line.clear();
    try {
        std::streambuf* buf = in_.rdbuf();
        if (!buf) return Status::end;
        for (;;) {
            // Kept as an int, because eof lies outside the byte values; narrowed to char, a 0xFF
            // byte could be taken for the end.
            const int c = buf->sbumpc();
            if (c == std::char_traits<char>::eof()) break;
            line.push_back(static_cast<char>(c));
            // Tested before the size, so 1048576 bytes plus a line feed still count as a line. If
            // byte 1048577 is anything else, the line is too long.
            if (c == '\n') return Status::line;
            if (line.size() == kReadPiece) {
                // Over the limit: the rest of the line is read and dropped in pieces.
                std::size_t piece = 0;
                for (;;) {
                    const int d = buf->sbumpc();
                    if (d == std::char_traits<char>::eof() || d == '\n') break;
                    if (++piece == kReadPiece) piece = 0;
                }
                line.clear();
                return Status::too_long;
            }
        }
    } catch (...) {
        std::throw_with_nested(Context("reading stdin"));
    }
    if (in_.bad()) throw Context("reading stdin");
    // Input that ends without a line feed still yields its last line; only when nothing was read
    // is it the end.
    return line.empty() ? Status::end : Status::line;
}

json error_reply(const json& id, std::int64_t code, std::string_view message) {
    return json{{"error", {{"code", code}, {"message", std::string(message)}}}, {"id", id}, {"jsonrpc", "2.0"}};
}

// An error member is looked at before the result. isError must be the JSON boolean true; the
// string "true" still gives "ok".
std::string outcome_summary(const json* reply) {
    if (!reply) return "no answer";
    if (reply->is_object()) {
        if (auto it = reply->find("error"); it != reply->end()) {
            if (it->is_object())
                if (auto code = it->find("code"); code != it->end()) return "error " + compact(*code);
            return "error null";
        }
        if (auto it = reply->find("result"); it != reply->end() && it->is_object()) {
            auto is_error = it->find("isError");
            if (is_error != it->end() && *is_error == true) return "tool error";
        }
    }
    return "ok";
}

Handled handle_line(McpState& state, std::string_view line) {
    json message;
    try {
        message = jio::read_json(line);
    } catch (const std::exception& e) {
        return rejected(nullptr, kParseError, std::string("not JSON: ") + e.what());
    }
    if (message.is_array())
        return rejected(nullptr, kInvalidRequest, "batches (JSON arrays) are not supported: send one message per line");
    if (!message.is_object()) return rejected(nullptr, kInvalidRequest, "not a JSON-RPC message: expected an object");

    std::optional<json> id;
    // An id of null still fills the optional. Such a message is not taken for a notification but
    // fails the type check below and is refused.
    if (auto it = message.find("id"); it != message.end()) id = std::move(*it);
    const json id_or_null = id ? *id : json(nullptr);
    auto version = message.find("jsonrpc");
    if (version == message.end() || !version->is_string() || *version != "2.0")
        return rejected(id_or_null, kInvalidRequest, "\"jsonrpc\" must be \"2.0\"");

    auto method = message.find("method");
    const auto started = std::chrono::steady_clock::now();
    std::string label;
    std::optional<std::string> reply;
    std::optional<json> reply_value;
    if (method == message.end()) {
        // Without a method, the message passes only as a client's response: an id plus a result or
        // an error. It is logged and gets no reply.
        if (!id || (!message.contains("result") && !message.contains("error")))
            return rejected(id_or_null, kInvalidRequest, kBadRequest);
        label = "a response";
    } else if (!method->is_string()) {
        return rejected(id_or_null, kInvalidRequest, kBadRequest);
    } else if (!id) {
        // A notification is only labelled, never routed, so a method sent without an id has no
        // effect.
        label = "notification " + shortened(method->get_ref<const std::string&>());
    } else if (!id->is_number() && !id->is_string()) {
        return rejected(*id, kInvalidRequest, kBadRequest);
    } else {
        const std::string& name = method->get_ref<const std::string&>();
        json params = nullptr;
        if (auto it = message.find("params"); it != message.end()) params = std::move(*it);
        label = request_label(name, params);
        try {
            reply_value = json{{"id", *id}, {"jsonrpc", "2.0"}, {"result", route_request(state, name, params)}};
        } catch (const RpcError& e) {
            reply_value = error_reply(*id, e.code(), e.what());
        }
        reply = compact(*reply_value);
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    return {std::move(reply), label + ": " + outcome_summary(reply_value ? &*reply_value : nullptr) + " in " +
                                  std::to_string(elapsed.count()) + " ms"};
}

void ProtocolWriter::write(std::string reply) {
    // Added to the reply before the write, so message and line feed go out in a single call.
    reply.push_back('\n');
    std::error_code failed;
    try {
        io_.out(reply);
    } catch (const std::system_error& e) {
        // Only the code is kept, so a system error and a closed output end in the same throw
        // below.
        failed = e.code();
    } catch (...) {
        std::throw_with_nested(Context("writing to stdout"));
    }
    // The commands take a reader that left as success; a client that left cannot be served.
    if (!failed && io_.out_closed()) failed = std::error_code(EPIPE, std::generic_category());
    if (failed) throw_standard_stream_error("writing to stdout", failed);
}

void serve_lines(McpState& state, std::istream& in, ProtocolWriter& writer) {
    LineReader reader(in);
    std::string line;
    line.reserve(128);
    for (;;) {
        switch (reader.next(line)) {
            case LineReader::Status::end:
                state.diagnostic("stdin closed, done");
                return;
            case LineReader::Status::too_long:
                state.diagnostic("skipped a message longer than the limit");
                // The id is null because the dropped line was never parsed.
                writer.write(compact(error_reply(nullptr, kInvalidRequest,
                                                 "message longer than " + std::to_string(kMaxLineBytes) + " bytes")));
                // Goes on with the outer loop, whereas the break below leaves only the switch and
                // lets the line be handled.
                continue;
            case LineReader::Status::line:
                break;
        }
        if (mcp_blank_line(line)) continue;
        Handled handled = handle_line(state, line);
        // Logged before the write, so the outcome is still recorded when writing the reply throws.
        state.diagnostic(handled.log);
        if (handled.reply) writer.write(std::move(*handled.reply));
    }
}

}  // namespace kelvra::mcp
