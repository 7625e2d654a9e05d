/*
 * Checks how raw bytes become frames, and frames become events, without a network. A MemorySource
 * feeds scripted text to an EventStream in small pieces; frames() then drains next_frame into
 * short strings, while the reading test drains read_next_event, which also parses the JSON and
 * names the events it cannot read. Expected lists end with "end", which shows that the stream
 * survived each fault before it. The limits on a line and on an event are tested at their exact
 * edges, and a failing source shows that a finished stream leaves its source alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/event_stream.hpp"
#include "text-fmt/utf8.hpp"
#include "core/error_chain.hpp"

namespace kelvra {
namespace {

// Hands out the text in pieces of `chunk` bytes, then the end (or a failure).
class MemorySource : public ByteSource {
public:
    // The counter may be null; if given, it must outlive the stream, because the source keeps only
    // the pointer.
    MemorySource(std::string text, std::size_t chunk, bool fail_at_end, int* reads_after_end)
        : text_(std::move(text)), chunk_(chunk), fail_at_end_(fail_at_end), reads_after_end_(reads_after_end) {}

    // Hands out the smallest of the caller's buffer, the chunk and what is left, so a line can be
    // split at any byte. Reads made after the text has run out are counted before the failure is
    // thrown, so a failing read counts as well.
    std::size_t read(char* data, std::size_t size) override {
        if (pos_ == text_.size()) {
            if (reads_after_end_) ++*reads_after_end_;
            if (fail_at_end_) throw std::runtime_error("connection reset");
            return 0;
        }
        const std::size_t n = std::min({size, chunk_, text_.size() - pos_});
        std::memcpy(data, text_.data() + pos_, n);
        pos_ += n;
        return n;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
    std::size_t chunk_;
    bool fail_at_end_;
    int* reads_after_end_;
};

// The default chunk of 7 bytes is shorter than most lines here, so a line normally arrives over
// several reads.
EventStream stream_of(std::string text, std::size_t chunk = 7, bool fail_at_end = false, int* reads = nullptr) {
    return EventStream(std::make_unique<MemorySource>(std::move(text), chunk, fail_at_end, reads));
}

// Frames as short texts: "data:<text>", "unreadable:<why>", "comment", "end", or
// "error:<chain>".
std::vector<std::string> frames(EventStream& stream, std::size_t limit = 20) {
    // An exception becomes an entry and reading goes on, which lets a test see what the stream
    // does after a failure. The limit stops the loop if a stream never reaches its end.
    std::vector<std::string> out;
    while (out.size() < limit) {
        try {
            const auto frame = stream.next_frame();
            switch (frame.kind) {
                case StreamFrame::Kind::End: out.emplace_back("end"); return out;
                case StreamFrame::Kind::Comment: out.emplace_back("comment"); break;
                case StreamFrame::Kind::Data: out.push_back("data:" + frame.data); break;
                case StreamFrame::Kind::Unreadable: out.push_back("unreadable:" + frame.why); break;
            }
        } catch (...) {
            out.push_back("error:" + error_chain_message(std::current_exception()));
        }
    }
    return out;
}

using Frames = std::vector<std::string>;

// One event's data is bounded however many lines carry it; an event past the bound is
// skipped and the stream goes on with the next.
TEST(EventStreamFraming, AnEventPastTheSizeLimitIsSkipped) {
    // Builds the stream itself in order to pass an event limit of 8 bytes, which stream_of leaves
    // at its default.
    auto events = [](std::string text) {
        EventStream stream(std::make_unique<MemorySource>(std::move(text), 7, false, nullptr), 8);
        return frames(stream);
    };
    // The line feed that joins data lines counts towards the limit: 4 + 1 + 3 = 8 just fits, while
    // 4 + 1 + 4 = 9 in the next check does not.
    EXPECT_EQ(events("data: 1234\ndata: 567\n\n"), (Frames{"data:1234\n567", "end"}));
    const std::string too_large = "unreadable:the event stream sent an event larger than 8 bytes";
    EXPECT_EQ(events("data: 1234\ndata: 5678\n\ndata: 1\n\n"), (Frames{too_large, "data:1", "end"}));
    // The first line alone is 9 bytes. The short line after it still belongs to the same event and
    // must not come out as an event of its own.
    EXPECT_EQ(events("data: 123456789\ndata: 1\n\ndata: 2\n\n"), (Frames{too_large, "data:2", "end"}));
    // The first fault met names the event.
    EXPECT_EQ(events("data: 123456789\ndata: " + std::string(kMaxEventLine, 'x') + "\n\ndata: 2\n\n"),
              (Frames{too_large, "data:2", "end"}));
    // Empty data lines add no text, but joining 100 of them takes 99 line feeds, so the bound
    // holds for them too.
    std::string many;
    for (int i = 0; i < 100; ++i) many += "data:\n";
    EXPECT_EQ(events(many + "\n"), (Frames{too_large, "end"}));
}

TEST(EventStreamFraming, LinesBecomeEventsCommentsAndTheEnd) {
    struct Case {
        const char* name;
        std::string text;
        Frames expected;
    };
    // Data waits for the blank line that closes its event, so a comment between two data lines is
    // reported before them, and data still pending at the end is lost. Carriage returns are
    // dropped only at the end of a line, however many there are.
    const Case cases[] = {
        {"one event", "data: {\"a\":1}\n\n", {"data:{\"a\":1}", "end"}},
        {"no blank after colon", "data:{}\n\n", {"data:{}", "end"}},
        {"two blanks keep one", "data:  x\n\n", {"data: x", "end"}},
        {"split data lines", "data: [1,\ndata: 2]\n\n", {"data:[1,\n2]", "end"}},
        {"crlf and double cr", "data: a\r\n\r\ndata: b\r\r\n\n", {"data:a", "data:b", "end"}},
        {"inner cr stays", "data: a\rb\n\n", {"data:a\rb", "end"}},
        {"comment between data lines", "data: a\n: keep-alive\ndata: b\n\n", {"comment", "data:a\nb", "end"}},
        {"other fields ignored", "event: x\nid: 7\nretry: 10\nfoo\ndata: a\n\n", {"data:a", "end"}},
        {"bare data adds empty value", "data\n\n", {"data:", "end"}},
        {"blank lines alone yield nothing", "\n\n\r\n", {"end"}},
        {"pending data lost at the end", "data: a\n", {"end"}},
        {"last line without line feed", "data: a\n\ndata: b", {"data:a", "end"}},
        {"field names are case-sensitive", "Data: a\n\n", {"end"}},
    };
    for (const auto& c : cases) {
        // The frames must not depend on where reads split the text: one byte at a time, three at a
        // time, or in pieces larger than any of these texts.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{8192}}) {
            auto stream = stream_of(c.text, chunk);
            EXPECT_EQ(frames(stream), c.expected) << c.name << " chunk " << chunk;
        }
    }
}

// Framing works on bytes; data that is not UTF-8, is not one event or is too long makes
// that one event unreadable, named by its id line or else by the id its data starts with,
// and the stream goes on. Bytes that are not UTF-8 in a line that carries nothing we use do
// no harm.
TEST(EventStreamReading, AnEventThatCannotBeReadIsSkippedByItsId) {
    // A sound event with id 8, placed after a bad one to show that the stream still delivers.
    const std::string good = R"({"id":8,"event_id":"5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f","type":"a",)"
                             R"("occurred_at":"2026-06-15T06:00:00Z","payload":null})";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    // In the bytes C3 28 the first opens a two-byte character and the second cannot continue it.
    // The column in a JSON message points at the offending x: second in {x, ninth in {"id":7,x}.
    // An id line counts only for its own block, so the id 7 of a good event is not carried over to
    // the bad one after it.
    const Case cases[] = {
        {"in a payload string", "id: 7\ndata: {\"payload\":\"\xC3\x28\"}\n\ndata: " + good + "\n\n",
         {"error 7: reading an event of the stream: event data is not valid UTF-8", "event 8", "end"}},
        {"outside any string, no id", "data: \xFF\n\ndata: " + good + "\n\n",
         {"error none: reading an event of the stream: event data is not valid UTF-8", "event 8", "end"}},
        {"bad JSON takes the same road", "id: 7\ndata: {x\n\ndata: " + good + "\n\n",
         {"error 7: reading an event of the stream: key must be a string at line 1 column 2", "event 8", "end"}},
        {"the id is the event's own", "id: 7\ndata: " + good + "\n\ndata: \xFF\n\n",
         {"event 8", "error none: reading an event of the stream: event data is not valid UTF-8", "end"}},
        {"comment and other fields", ": \xFF\nevent: \xFE\ndata: " + good + "\n\n", {"comment", "event 8", "end"}},
        {"without an id line the data names it", "data: {\"id\":7,\"payload\":\"\xC3\x28\"}\n\ndata: " + good + "\n\n",
         {"error 7: reading an event of the stream: event data is not valid UTF-8", "event 8", "end"}},
        {"the data names it when the JSON breaks later", "data: {\"id\":7,x}\n\n",
         {"error 7: reading an event of the stream: key must be a string at line 1 column 9", "end"}},
        {"an id on a block without data names nothing", "id: 4\n\ndata: \xFF\n\nid: 5\n: ping\n\ndata: {x\n\n",
         {"error none: reading an event of the stream: event data is not valid UTF-8", "comment",
          "error none: reading an event of the stream: key must be a string at line 1 column 2", "end"}},
        {"a line over the limit", "id: 7\ndata: " + std::string(kMaxEventLine, 'x') + "\n\ndata: " + good + "\n\n",
         {"error 7: reading an event of the stream: the event stream sent a line longer than 1048576 bytes",
          "event 8", "end"}},
        {"a line over the limit named by its data", "data: {\"id\":7,\"payload\":\"" + std::string(kMaxEventLine, 'x') +
                                                        "\"}\n\ndata: " + good + "\n\n",
         {"error 7: reading an event of the stream: the event stream sent a line longer than 1048576 bytes",
          "event 8", "end"}},
    };
    for (const auto& c : cases) {
        auto stream = stream_of(c.text, 5);
        std::vector<std::string> items;
        // The longest expected list has four entries; the cap of six ends the loop if a stream
        // keeps failing without reaching its end.
        while (items.size() < 6) {
            try {
                const auto item = read_next_event(stream);
                if (const auto* event = std::get_if<EventRecord>(&item)) {
                    items.push_back("event " + std::to_string(event->id));
                } else if (std::holds_alternative<StreamComment>(item)) {
                    items.emplace_back("comment");
                } else {
                    items.emplace_back("end");
                    break;
                }
            } catch (...) {
                const auto error = std::current_exception();
                // The UnreadableEvent may sit anywhere in the error's chain. "none" stands both
                // for an error without that link and for one whose event had no id.
                const auto unreadable = find_error_link<UnreadableEvent>(error);
                items.push_back("error " + (unreadable && unreadable->id() ? *unreadable->id() : std::string("none")) +
                                ": " + error_chain_message(error));
                // An unreadable event must leave the stream open, or the events behind it would be
                // lost.
                EXPECT_FALSE(stream.finished()) << c.name;
            }
        }
        EXPECT_EQ(items, c.expected) << c.name;
    }
}

TEST(EventStreamFraming, ReadFailureFinishesTheStreamAndLaterReadsDoNotTouchIt) {
    int reads_after_end = 0;
    // The source fails while "data: b" still waits for its blank line, so b is dropped and the
    // failure is reported in its place.
    auto stream = stream_of("data: a\n\ndata: b\n", 5, true, &reads_after_end);
    EXPECT_EQ(frames(stream), (Frames{"data:a", "error:reading the event stream: connection reset", "end"}));
    EXPECT_EQ(reads_after_end, 1);
    // Draining the same stream again gives just the end, and the counter stays at 1: the failed
    // source is not read a second time.
    EXPECT_EQ(frames(stream), (Frames{"end"}));
    EXPECT_EQ(reads_after_end, 1);
}

// The largest line fits; a longer one is read past without being kept, its event is
// skipped, and the stream goes on.
TEST(EventStreamFraming, LineLimitCountsTheLineFeed) {
    const std::string prefix = "data: ";
    // The limit includes the line feed: 6 bytes of prefix, 1048569 of text and the line feed make
    // exactly 1048576.
    const std::string fits = prefix + std::string(kMaxEventLine - 1 - prefix.size(), 'x');
    auto ok = stream_of(fits + "\n\n", 8192);
    const auto got = frames(ok);
    ASSERT_EQ(got.size(), 2u);
    // The stream drops "data: " with its blank and frames() puts "data:" in front, so the expected
    // length has 5 bytes of prefix instead of 6.
    EXPECT_EQ(got[0].size(), std::string("data:").size() + kMaxEventLine - 1 - prefix.size());
    EXPECT_EQ(got[1], "end");

    const std::string too_long = "unreadable:the event stream sent a line longer than 1048576 bytes";
    struct Case {
        const char* name;
        std::string text;
        Frames expected;
    };
    // A line over the limit costs an event only if it is data or lies inside an event that has
    // data; an overlong event field before the data does no harm. If the text ends before the
    // overlong line's line feed, its event was never closed and nothing is reported for it.
    const Case cases[] = {
        {"one byte over", fits + "x\n\ndata: b\n\n", {too_long, "data:b", "end"}},
        {"many times over", fits + std::string(3 * kMaxEventLine, 'x') + "\ndata: more\n\ndata: b\n\n",
         {too_long, "data:b", "end"}},
        // The cut at the limit splits "é": the line is still too long, not a UTF-8 fault.
        {"cut inside a character", fits + "\xC3\xA9\n\ndata: b\n\n", {too_long, "data:b", "end"}},
        // A comment belongs to no event: only one that comes inside an event loses it.
        {"a comment over the limit", ":" + std::string(kMaxEventLine, 'c') + "\n\ndata: b\n\n", {"data:b", "end"}},
        {"a comment over the limit inside an event", "data: a\n:" + std::string(kMaxEventLine, 'c') + "\n\ndata: b\n\n",
         {too_long, "data:b", "end"}},
        {"another field over the limit", "event: " + std::string(kMaxEventLine, 'e') + "\ndata: a\n\n",
         {"data:a", "end"}},
        {"the end before its line feed", fits + "xx", {"end"}},
    };
    for (const auto& c : cases) {
        auto stream = stream_of(c.text, 8192);
        EXPECT_EQ(frames(stream), c.expected) << c.name;
    }
}

TEST(EventStreamFraming, Utf8Validation) {
    EXPECT_TRUE(utf8::is_valid("plain \xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80"));
    // In turn: overlong forms in two and three bytes, a surrogate, a code point above U+10FFFF, a
    // byte that cannot start a character, a character cut short, and a continuation byte on its
    // own.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8", "\xE2\x80", "\x80"})
        EXPECT_FALSE(utf8::is_valid(bad)) << bad;
}

}  // namespace
}  // namespace kelvra
