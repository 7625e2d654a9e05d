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
// by the reader itself). A gate holds a page's first ask until another page's first ask ended.
class SizedPages {
public:
    explicit SizedPages(std::map<std::uint32_t, std::size_t> sizes, std::map<std::uint32_t, std::uint32_t> gates = {})
        : sizes_(std::move(sizes)), gates_(std::move(gates)) {}

    SuccessBody fetch(std::uint32_t page, ReadAhead* ahead) {
        if (const auto gate = gates_.find(page); gate != gates_.end()) {
            std::unique_lock lock(mutex_);
            if (!asked_.contains(page)) changed_.wait(lock, [&] { return asked_.contains(gate->second); });
        }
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
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return asks_ >= count; });
    }
    Asks asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    const std::map<std::uint32_t, std::size_t> sizes_;
    const std::map<std::uint32_t, std::uint32_t> gates_;
    std::mutex mutex_;
    std::condition_variable changed_;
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
// wanted, it comes whole, bounded by its ceiling alone.
TEST(PagesAhead, ThePageReadNextComesThoughLaterPagesFillTheRoom) {
    SizedPages hub({{2, 10}, {3, 90}, {4, 90}}, {{2, 3}, {3, 4}});
    PagesAhead pages(fetch_from(hub), 2, 4, 3, 100);
    const std::size_t sizes[] = {10, 90, 90};
    for (std::uint32_t page = 2; page <= 4; ++page) EXPECT_EQ(pages.take(page).text.size(), sizes[page - 2]) << page;
    EXPECT_EQ(hub.asked(), (Asks{{2, {"wanted"}}, {3, {"held back", "wanted"}}, {4, {"fetched"}}}));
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
