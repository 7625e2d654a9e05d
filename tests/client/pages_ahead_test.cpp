// The pages of a list fetched ahead of their reader: asked for as the room the reader makes
// may hold them; one held back for room waits for more, or until the reader wants it, and is
// asked again by its own thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/pages_ahead.hpp"

namespace kelvra {
namespace {

using Asks = std::map<std::uint32_t, std::vector<std::string>>;

// Pages of given sizes, drawn on their read-ahead state ten bytes at a time as the transport
// draws the pieces of a body; a page left without room gives back what it drew. Each ask is
// recorded as "wanted" (asked as the page read next), "fetched", "held back", or "again" (asked
// by the reader itself). A gate holds a page's first ask, before it draws, until another page's
// first ask has started or ended. A gate that waits past a time far beyond any machine's fails
// the test, naming what it waited for, and lets the ask go on: the test ends instead of hanging.
class SizedPages {
public:
    enum class Step { Started, Ended };
    struct Gate {
        std::uint32_t page;
        Step step;
    };

    explicit SizedPages(std::map<std::uint32_t, std::size_t> sizes, std::map<std::uint32_t, Gate> gates = {})
        : sizes_(std::move(sizes)), gates_(std::move(gates)) {}

    SuccessBody fetch(std::uint32_t page, ReadAhead* ahead) {
        const bool first = note_started(page);
        if (const auto gate = gates_.find(page); first && gate != gates_.end()) pass(page, gate->second);
        const bool wanted = ahead != nullptr && ahead->wanted();
        const std::size_t size = sizes_.at(page);
        bool held_back = false;
        for (std::size_t drawn = 0; ahead != nullptr && drawn < size && !held_back; drawn += 10)
            held_back = !ahead->draw(std::min<std::size_t>(10, size - drawn));
        if (held_back) ahead->release();
        {
            std::lock_guard lock(mutex_);
            asked_[page].push_back(ahead == nullptr ? "again" : held_back ? "held back" : wanted ? "wanted" : "fetched");
            ++asks_;
        }
        changed_.notify_all();
        if (held_back) throw AnswerHeldBack("page " + std::to_string(page));
        return {std::string(size, 'x'), "page " + std::to_string(page)};
    }

    // False when fewer asks than `count` have ended within a time far beyond any machine's.
    bool wait_for_asks(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return asks_ >= count; });
    }
    Asks asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    static constexpr std::chrono::seconds kPatience{30};

    // Whether this is the page's first ask.
    bool note_started(std::uint32_t page) {
        bool first = false;
        {
            std::lock_guard lock(mutex_);
            first = started_.insert(page).second;
        }
        changed_.notify_all();
        return first;
    }
    void pass(std::uint32_t page, Gate gate) {
        std::unique_lock lock(mutex_);
        const bool reached = changed_.wait_for(lock, kPatience, [&] {
            return gate.step == Step::Started ? started_.contains(gate.page) : asked_.contains(gate.page);
        });
        if (!reached)
            ADD_FAILURE() << "page " << page << " waited " << kPatience.count() << " s for page " << gate.page
                          << "'s first ask to " << (gate.step == Step::Started ? "start" : "end");
    }

    const std::map<std::uint32_t, std::size_t> sizes_;
    const std::map<std::uint32_t, Gate> gates_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::uint32_t> started_;
    Asks asked_;
    int asks_ = 0;
};

PagesAhead::Fetch fetch_from(SizedPages& hub) {
    return [&hub](std::uint32_t page, ReadAhead* ahead) { return hub.fetch(page, ahead); };
}

// One connection, a room of 100: page 2, read next, draws nothing; 3 and 4 (40 bytes) fill 80,
// and 5 waits, as the room may not hold another page as large. The reader takes page 2: page 3
// is read next and gives its 40 bytes back, so 5 is asked, but it is larger (70) and held back.
// Once the reader has taken page 3 as well, the room holds it.
TEST(PagesAhead, PagesAreAskedForAsTheReaderMakesRoomAndOneHeldBackAsksAgain) {
    SizedPages hub({{2, 40}, {3, 40}, {4, 40}, {5, 70}});
    PagesAhead pages(fetch_from(hub), 2, 5, 1, 100);
    ASSERT_TRUE(hub.wait_for_asks(3));
    EXPECT_EQ(pages.take(2).text.size(), 40u);
    ASSERT_TRUE(hub.wait_for_asks(4));
    EXPECT_EQ(pages.take(3).text.size(), 40u);
    ASSERT_TRUE(hub.wait_for_asks(5));
    EXPECT_EQ(pages.take(4).text.size(), 40u);
    EXPECT_EQ(pages.take(5).text.size(), 70u);
    EXPECT_EQ(hub.asked(),
              (Asks{{2, {"wanted"}}, {3, {"fetched"}}, {4, {"fetched"}}, {5, {"held back", "fetched"}}}));
}

// Page 3 is held back behind page 4, which fills the room, and the reader then waits for it:
// wanted, it comes whole, bounded by its ceiling alone. The gates let no page come before page 3
// has started, so both 3 and 4 may ask whichever looks first; page 3 draws once page 4 has come,
// and page 2 comes once page 3 was held back.
TEST(PagesAhead, ThePageReadNextComesThoughLaterPagesFillTheRoom) {
    using enum SizedPages::Step;
    SizedPages hub({{2, 10}, {3, 90}, {4, 90}}, {{2, {3, Ended}}, {3, {4, Ended}}, {4, {3, Started}}});
    PagesAhead pages(fetch_from(hub), 2, 4, 3, 100);
    const std::size_t sizes[] = {10, 90, 90};
    for (std::uint32_t page = 2; page <= 4; ++page) EXPECT_EQ(pages.take(page).text.size(), sizes[page - 2]) << page;
    EXPECT_EQ(hub.asked(), (Asks{{2, {"wanted"}}, {3, {"held back", "wanted"}}, {4, {"fetched"}}}));
}

// Three connections, pages known to be 90 bytes and a room of 100: page 3 is asked ahead, and
// page 4 waits for room, however the threads are scheduled. Page 4's thread reaching the room
// first must not take it from page 3, read sooner.
TEST(PagesAhead, PagesAheadAreAskedInPageOrder) {
    SizedPages hub({{2, 10}, {3, 90}, {4, 90}});
    PagesAhead pages(fetch_from(hub), 2, 4, 3, 100, 90);
    ASSERT_TRUE(hub.wait_for_asks(2));
    EXPECT_EQ(hub.asked(), (Asks{{2, {"wanted"}}, {3, {"fetched"}}}));
    const std::size_t sizes[] = {10, 90, 90};
    for (std::uint32_t page = 2; page <= 4; ++page) EXPECT_EQ(pages.take(page).text.size(), sizes[page - 2]) << page;
}

// A reader that leaves while a page waits for room leaves no thread behind: the page is
// dropped, never asked again.
TEST(PagesAhead, LeavingDropsAPageThatWaitsForRoom) {
    SizedPages hub({{2, 30}, {3, 30}, {4, 60}});
    {
        PagesAhead pages(fetch_from(hub), 2, 4, 1, 80);
        ASSERT_TRUE(hub.wait_for_asks(3));
    }
    EXPECT_EQ(hub.asked(), (Asks{{2, {"wanted"}}, {3, {"fetched"}}, {4, {"held back"}}}));
}

}  // namespace
}  // namespace kelvra
