// Gzip-encoded answers: whole only when the gzip stream ends; a stream cut short, broken or
// followed by more, and an encoding nobody asked for, fail the read instead of passing as a body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gzip_inflater.hpp"
#include "client/request_recipe.hpp"
#include "core/error_chain.hpp"
#include "core/error_report.hpp"
#include "hub/gzip_body.hpp"
#include "json-io/record.hpp"
#include "support/one_shot_server.hpp"

namespace kelvra {
namespace {

// Text that compresses, with enough variety to take many deflate blocks.
std::string sample_text(std::size_t size) {
    std::string text;
    text.reserve(size);
    // The fixed seed gives the same text on every run; the unsigned product simply wraps modulo
    // 2^32.
    std::uint32_t seed = 12345;
    while (text.size() < size) {
        seed = seed * 1103515245 + 12345;
        text += "flight ZZ" + std::to_string(seed % 9973) + (seed % 3 == 0 ? " EDDF-LOWW\n" : " released; ");
    }
    text.resize(size);
    return text;
}

// What a run left behind. With no parts to feed, last stays taken, so only finished tells that no
// stream ended.
struct Inflated {
    std::string out;
    GzipInflater::Fed last = GzipInflater::Fed::taken;
    bool finished = false;
    std::string failure;
};

// `parts` fed one after the other, until one is not taken.
Inflated inflate_parts(const std::vector<std::string_view>& parts) {
    GzipInflater inflater;
    Inflated result;
    // The lambda captures nothing; the output string reaches it through the context pointer, which
    // must be the address given to feed below. Returning true asks for more.
    const auto sink = [](void* context, const char* data, std::size_t size) {
        static_cast<std::string*>(context)->append(data, size);
        return true;
    };
    for (const auto part : parts) {
        result.last = inflater.feed(part, sink, &result.out);
        // A feed that failed ends the run, so last and failure describe the first part that was
        // refused and not a later one.
        if (result.last != GzipInflater::Fed::taken) break;
    }
    // A stream cut short is also taken; only finished() separates it from a whole one.
    result.finished = inflater.finished();
    result.failure = inflater.failure();
    return result;
}

// The pieces are views into data, so its owner must outlive them. The last one may be shorter: 10
// bytes by 7 give 7 and 3. Empty data gives no pieces, and piece must not be 0, or the loop would
// never advance.
std::vector<std::string_view> in_pieces(std::string_view data, std::size_t piece) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at < data.size(); at += piece) parts.push_back(data.substr(at, piece));
    return parts;
}

TEST(GzipInflater, AWholeStreamComesOutWholeHoweverItArrives) {
    const std::string large = sample_text(8 << 20);  // a large package
    const std::string small = sample_text(3000);
    const struct {
        const char* label;
        const std::string& data;
        std::size_t piece;
    } cases[] = {{"large, in the library's pieces", large, 16 * 1024}, {"large, in one piece", large, large.size()},
                 {"small, byte by byte", small, 1}, {"small, in odd pieces", small, 7}};
    for (const auto& c : cases) {
        // gz has to stay a named variable: the pieces point into it while they are fed.
        const std::string gz = test_hub::gzip_compress(c.data);
        const Inflated got = inflate_parts(in_pieces(gz, c.piece));
        EXPECT_EQ(got.last, GzipInflater::Fed::taken) << c.label;
        EXPECT_TRUE(got.finished) << c.label;
        EXPECT_EQ(got.failure, "") << c.label;
        EXPECT_TRUE(got.out == c.data) << c.label;
    }
    // Nothing, compressed, is still a header and a trailer, so the stream finishes without output.
    const Inflated empty = inflate_parts({test_hub::gzip_compress("")});
    EXPECT_TRUE(empty.finished);
    EXPECT_EQ(empty.out, "");
}

// Cut anywhere, in the header, a block or the trailer, a stream is not whole, and not broken
// either: the rest may still come.
TEST(GzipInflater, AStreamCutAnywhereIsNotFinished) {
    const std::string gz = test_hub::gzip_compress(sample_text(2000));
    // Runs from 1 to size - 1: the empty prefix and the whole stream are left out.
    for (std::size_t cut = 1; cut < gz.size(); ++cut) {
        const Inflated got = inflate_parts({std::string_view(gz).substr(0, cut)});
        EXPECT_EQ(got.last, GzipInflater::Fed::taken) << cut;
        EXPECT_FALSE(got.finished) << cut;
        EXPECT_EQ(got.failure, "") << cut;
    }
}

TEST(GzipInflater, ABrokenStreamFails) {
    const std::string gz = test_hub::gzip_compress(sample_text(2000));
    std::string bad_checksum = gz, bad_length = gz;
    // The trailer is eight bytes, the CRC-32 and then the length of the text, four bytes each. One
    // flipped bit at size - 8 spoils only the checksum, one at size - 4 only the length, so each
    // check is seen failing alone.
    bad_checksum[gz.size() - 8] ^= 1;
    bad_length[gz.size() - 4] ^= 1;
    // Bytes after the end fail whether they come in the same feed or in the next one. The gzip
    // format allows several members in a row, but here a second one counts as such bytes too.
    const std::string follows = "bytes follow the end of the gzip stream";
    const struct {
        const char* label;
        std::vector<std::string> parts;
        std::string failure;
    } cases[] = {
        {"not gzip", {"{\"flights\":[]}"}, "incorrect header check"},
        {"checksum", {bad_checksum}, "incorrect data check"},
        {"length", {bad_length}, "incorrect length check"},
        {"a byte after the trailer", {gz + "x"}, follows},
        {"a byte after it, later", {gz, "x"}, follows},
        {"a second member", {gz + gz}, follows},
    };
    for (const auto& c : cases) {
        // Two iterators in braces choose the vector's range constructor, which makes a view of
        // each string; the strings live on in c.parts.
        const Inflated got = inflate_parts({c.parts.begin(), c.parts.end()});
        EXPECT_EQ(got.last, GzipInflater::Fed::failed) << c.label;
        EXPECT_EQ(got.failure, c.failure) << c.label;
    }
}

// A small stream that inflates far is stopped within a piece of where its reader said stop.
TEST(GzipInflater, TheSinkStopsItWithinAPiece) {
    const std::string bomb = test_hub::gzip_compress(std::string(64 << 20, '\0'));
    struct Count {
        std::size_t total = 0, largest = 0;
    } count;
    GzipInflater inflater;
    const auto fed = inflater.feed(
        bomb,
        [](void* context, const char*, std::size_t size) {
            auto* c = static_cast<Count*>(context);
            c->total += size;
            c->largest = std::max(c->largest, size);
            // The piece that crosses 100000 is already counted when the sink says stop. Before it
            // the total was at most 100000, and it adds at most kPiece, which gives the bound
            // checked below.
            return c->total <= 100000;
        },
        &count);
    EXPECT_EQ(fed, GzipInflater::Fed::stopped);
    EXPECT_LE(count.largest, GzipInflater::kPiece);
    EXPECT_LE(count.total, 100000 + GzipInflater::kPiece);
    EXPECT_FALSE(inflater.finished());
}

struct GzipProbe {
    std::string name;
    static const jio::Table& json_table() {
        static constexpr jio::Member members[] = {jio::required<&GzipProbe::name>("name")};
        static constexpr auto table = jio::lenient("GzipProbe", members);
        return table;
    }
};

// The answer to GET /v1/probe as the bytes say, read as a record: "ok:<name>" or
// "exit <code>: <chain>".
std::string probe_outcome(const std::string& reply) {
    // The server must exist before its url() is asked for and must outlive the request, so it is
    // declared outside the try.
    test::OneShotServer server(reply);
    try {
        return "ok:" + get_json<GzipProbe>(HubClient::new_tenant(server.url(), "k"), "/v1/probe").name;
    } catch (...) {
        const auto error = std::current_exception();
        return "exit " + std::to_string(exit_code_for(error)) + ": " + error_chain_message(error);
    }
}

std::string chunked(std::string_view body) {
    char size[32];
    // The chunk size is in hex: 16 bytes are announced as 10. The zero chunk after the data ends
    // the body, so body must not be empty, or its own size line would already be that end.
    std::snprintf(size, sizeof size, "%zx\r\n", body.size());
    return size + std::string(body) + "\r\n0\r\n\r\n";
}

// Through the real transport: framed by a length, by chunks, or by the connection's end.
TEST(GzipAnswers, OnlyAWholeGzipStreamIsABody) {
    const std::string json = R"({"name":"Probe"})";
    const std::string gz = test_hub::gzip_compress(json);
    const std::string cut = gz.substr(0, gz.size() / 2);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    // The length counts the bytes really sent, also for a cut stream, so the HTTP framing is
    // complete and only the gzip stream can show the cut.
    const auto sized = [&](const std::string& headers, const std::string& body) {
        return head + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    // Without a length the closing connection ends the body, so a cut looks like a normal end to
    // HTTP.
    const auto closed = [&](const std::string& headers, const std::string& body) {
        return head + headers + "Connection: close\r\n\r\n" + body;
    };
    const std::string decode = "exit 1: parsing API response: error decoding response body: ";
    const std::string cut_short = decode + "transfer closed before the end of the gzip-encoded body";
    // Zero bytes count as cut when only the close ends the body, but as an empty body when
    // Content-Length says 0. The br case carries plain JSON and is still refused, since the header
    // decides. Two codings are undone one after the other, so a whole outer stream does not make
    // up for a cut inner one.
    const struct {
        const char* label;
        std::string reply;
        std::string want;
    } cases[] = {
        {"whole, sized", sized("Content-Encoding: gzip\r\n", gz), "ok:Probe"},
        {"whole, to the close", closed("Content-Encoding: gzip\r\n", gz), "ok:Probe"},
        {"whole, x-gzip", sized("Content-Encoding: x-gzip\r\n", gz), "ok:Probe"},
        {"whole, as a transfer coding", head + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked(gz), "ok:Probe"},
        {"identity", sized("Content-Encoding: identity\r\n", json), "ok:Probe"},
        {"cut, its length the bytes sent", sized("Content-Encoding: gzip\r\n", cut), cut_short},
        {"cut, to the close", closed("Content-Encoding: gzip\r\n", cut), cut_short},
        {"cut inside the header", closed("Content-Encoding: gzip\r\n", gz.substr(0, 4)), cut_short},
        {"nothing, to the close", closed("Content-Encoding: gzip\r\n", ""), cut_short},
        {"cut, chunks ended", head + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(cut),
         cut_short},
        {"cut, as a transfer coding", head + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunked(cut), cut_short},
        // What an empty body is when the head says so; as any empty body, it is no record.
        {"no body announced", sized("Content-Encoding: gzip\r\n", ""),
         decode + "EOF while parsing a value at line 1 column 0"},
        {"checksum", sized("Content-Encoding: gzip\r\n", gz.substr(0, gz.size() - 8) + "\1\2\3\4" + gz.substr(gz.size() - 4)),
         decode + "the gzip-encoded body is broken: incorrect data check"},
        {"more after the stream", sized("Content-Encoding: gzip\r\n", gz + json),
         decode + "the gzip-encoded body is broken: bytes follow the end of the gzip stream"},
        {"not asked for", sized("Content-Encoding: br\r\n", json),
         decode + "the answer is encoded as \"br\", which was not asked for: only gzip is decoded"},
        {"twice", sized("Content-Encoding: gzip\r\nTransfer-Encoding: gzip\r\n", test_hub::gzip_compress(gz)),
         "ok:Probe"},
        {"twice, the inner one cut", sized("Content-Encoding: gzip, gzip\r\n", test_hub::gzip_compress(cut)), cut_short},
    };
    for (const auto& c : cases) EXPECT_EQ(probe_outcome(c.reply), c.want) << c.label;
}

}  // namespace
}  // namespace kelvra
