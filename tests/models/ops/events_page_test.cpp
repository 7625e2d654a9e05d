// An events page read element by element: what is set aside, what names it, and what
// still fails the page as a whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "json-io/reader.hpp"
#include "models/ops/events.hpp"

namespace kelvra {
namespace {

// Builds a readable element with all five members. Only the id changes, so the survivors on a page
// can be told apart by it.
std::string good(int id) {
    return "{\"id\":" + std::to_string(id) +
           R"(,"event_id":"6e7f8a9b-0c1d-4e2f-8a3b-4c5d6e7f8a9b","type":"sync.failed",)"
           R"("occurred_at":"2026-06-15T05:31:07Z","payload":null})";
}

// Joins the element texts as they stand, so broken bytes reach the reader untouched. The cursor 9
// and the true has_more are fixed here and checked again in the test.
std::string page_of(const std::vector<std::string>& elements) {
    std::string events;
    for (const auto& e : elements) events += (events.empty() ? "" : ",") + e;
    return "{\"events\":[" + events + "],\"next_cursor\":9,\"has_more\":true}";
}

// An exception_ptr can't be looked into directly, so the error is thrown again to get its text.
// The pointer must not be null.
std::string what(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST(EventsPageSkipping, AnElementThatCannotBeReadIsSetAsideInItsPlace) {
    const std::string not_utf8 = "event data is not valid UTF-8";
    struct Case {
        std::string bad;
        // Empty when the element has no id that reads as an i64, as with "2" in quotes, 2.5, or an
        // element that is no object.
        std::optional<std::int64_t> id;
        std::string cause;
    };
    // In {"id":2} the closing brace is the eighth character, hence column 8, although the element
    // starts further along in the page.
    const Case cases[] = {
        {"{\"id\":2,\"payload\":\"a\xFF\"}", 2, not_utf8},
        // A cut character right before the closing quote leaves the structure alone.
        {"{\"id\":2,\"type\":\"x\xC3\"}", 2, not_utf8},
        // The id is found past bad bytes, in a name too.
        {"{\"p\xFE\xFF\":1,\"id\":2}", 2, not_utf8},
        {"{\"id\":\"2\",\"type\":\"\xFF\"}", std::nullopt, not_utf8},
        // Positions count from the element's own start.
        {R"({"id":2})", 2, "missing field `event_id` at line 1 column 8"},
        {R"({"id":2.5})", std::nullopt, "invalid type: floating point `2.5`, expected i64 at line 1 column 9"},
        {"[]", std::nullopt, "invalid length 0, expected struct EventRecord with 5 elements at line 1 column 2"},
        {"null", std::nullopt, "invalid type: null, expected struct EventRecord at line 1 column 4"},
    };
    for (const auto& c : cases) {
        // Puts the bad element first, between the good ones, and last.
        for (std::size_t at = 0; at < 3; ++at) {
            std::vector<std::string> elements = {good(1), good(3)};
            elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), c.bad);
            const EventsPageRead read = read_events_page_skipping(page_of(elements));
            // Stops here on a wrong count, because the next lines index both events.
            ASSERT_EQ(read.page.events.size(), 2u) << c.cause;
            EXPECT_EQ(read.page.events[0].id, 1);
            EXPECT_EQ(read.page.events[1].id, 3);
            EXPECT_EQ(read.page.next_cursor, 9);
            EXPECT_TRUE(read.page.has_more);
            ASSERT_EQ(read.skipped.size(), 1u) << c.cause;
            // Places count from one: a bad element inserted at index 0 has place 1.
            EXPECT_EQ(read.skipped[0].place, at + 1);
            std::vector<std::string> sent;
            // Merges both lists back into the order sent. With the bad element in the middle the
            // calls give 1, skipped, 3.
            in_sent_order(
                read.page.events.size(), read.skipped,
                [&](std::size_t i) { sent.push_back(std::to_string(read.page.events[i].id)); },
                [&](const SkippedElement&) { sent.push_back("skipped"); });
            std::vector<std::string> expected = {"1", "3"};
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), "skipped");
            EXPECT_EQ(sent, expected) << c.cause;
            EXPECT_EQ(read.skipped[0].id, c.id) << c.cause;
            EXPECT_EQ(what(read.skipped[0].cause), c.cause);
        }
    }
}

// The page's own members and shape are as strict as ever: bytes that are not UTF-8 are
// forgiven only inside an event.
TEST(EventsPageSkipping, ThePageItselfStaysStrict) {
    struct Case {
        std::string body;
        std::string message;
    };
    // In the fourth case the reader passes the bad byte inside the event at column 25 and stops at
    // the one in the page's own member name, column 32. In the last, the incomplete event does not
    // matter but the comma after the page does.
    const Case cases[] = {
        {R"({"events":[],"next_cursor":1})", "missing field `has_more` at line 1 column 29"},
        {R"({"events":"x","next_cursor":1,"has_more":false})",
         "invalid type: string \"x\", expected a sequence at line 1 column 13"},
        {R"({"events":[],"events":[],"next_cursor":1,"has_more":false})",
         "duplicate field `events` at line 1 column 21"},
        {"{\"events\":[{\"id\":1,\"x\":\"\xFF\"}],\"n\xFF\":1,\"next_cursor\":1,\"has_more\":false}",
         "invalid unicode code point at line 1 column 32"},
        {R"({"events":[{"id":1}],"next_cursor":1,"has_more":false} ,)", "trailing characters at line 1 column 56"},
    };
    for (const auto& c : cases) {
        try {
            (void)read_events_page_skipping(c.body);
            // Reached only when the read returned instead of throwing.
            ADD_FAILURE() << "read: " << c.message;
        } catch (const jio::ReadError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace kelvra
