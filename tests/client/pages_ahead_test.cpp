// The pages of a list fetched ahead of their reader: what they hold of the read-ahead room
// as the reader takes them one by one, and a page held back asked again in its turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "client/pages_ahead.hpp"

namespace kelvra {
namespace {

// Pages of given sizes, drawn on their read-ahead state ten bytes at a time as the transport
// draws the pieces of a body; a page left without room gives back what it drew.
class SizedPages {
public:
    explicit SizedPages(std::map<std::uint32_t, std::size_t> sizes) : sizes_(std::move(sizes)) {}

    SuccessBody fetch(std::uint32_t page, ReadAhead* ahead) {
        const std::size_t size = sizes_.at(page);
        bool held_back = false;
        for (std::size_t drawn = 0; ahead != nullptr && drawn < size && !held_back; drawn += 10)
            held_back = !ahead->draw(std::min<std::size_t>(10, size - drawn));
        if (held_back) ahead->release();
        {
            std::lock_guard lock(mutex_);
            asked_[page].push_back(ahead != nullptr ? "fetched" : "again");
            ++fetched_;
        }
        changed_.notify_all();
        if (held_back) throw AnswerHeldBack("page " + std::to_string(page));
        return {std::string(size, 'x'), "page " + std::to_string(page)};
    }

    void wait_for_fetches(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return fetched_ >= count; });
    }
    std::map<std::uint32_t, std::vector<std::string>> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    const std::map<std::uint32_t, std::size_t> sizes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint32_t, std::vector<std::string>> asked_;
    int fetched_ = 0;
};

// One connection fetches pages 2 to 5 (40 bytes each, a room of 100) before the reader takes
// any: page 2, read next, draws nothing; 3 and 4 fill 80; 5 finds no room and is held back.
// Each page taken makes the next one the page read next, whose bytes go back to the room.
TEST(PagesAhead, PagesTakenOneByOneGiveTheirRoomBack) {
    SizedPages hub({{2, 40}, {3, 40}, {4, 40}, {5, 40}});
    PagesAhead pages([&](std::uint32_t page, ReadAhead* ahead) { return hub.fetch(page, ahead); }, 2, 5, 1, 100);
    hub.wait_for_fetches(4);
    EXPECT_EQ(pages.room().used(), 80u);
    const std::size_t used_after_taking[] = {40, 0, 0, 0};
    for (std::uint32_t page = 2; page <= 5; ++page) {
        EXPECT_EQ(pages.take(page).text.size(), 40u) << page;
        EXPECT_EQ(pages.room().used(), used_after_taking[page - 2]) << page;
    }
    using Asks = std::vector<std::string>;
    EXPECT_EQ(hub.asked(), (std::map<std::uint32_t, Asks>{
                               {2, Asks{"fetched"}}, {3, Asks{"fetched"}}, {4, Asks{"fetched"}}, {5, Asks{"fetched", "again"}}}));
}

}  // namespace
}  // namespace kelvra
