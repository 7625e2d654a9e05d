#pragma once
// The later pages of one list, fetched side by side while their reader works on the earlier
// ones, and handed over in page order.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "client/http_transport.hpp"
#include "client/request_recipe.hpp"

namespace kelvra {

// Pages first..last asked for on `connections` threads (one connection each) and handed over
// in page order, each as soon as it has come: the reader works on one page while the later
// ones are on their way. The page the reader takes next is bounded by its answer ceiling
// alone; the pages beyond it share the read-ahead room, so huge pages cannot each grow to the
// ceiling. Pages ahead are asked for in page order, as many at once as the room may hold at the
// size of the largest page that came; the others wait for the room the reader makes as it takes
// pages, and are asked then, while it works on the pages before them. A page that finds the room
// full all the same is held back, never failed: it waits, and asks again alone once the room
// may hold it. A page the reader wants next is asked at once. What the pages hold together
// never decides what the list holds. A page after one that failed is not asked for, and one on its way is dropped:
// the reader would never take it. However the reader leaves, the pages still coming are
// dropped and every thread is waited for.
class PagesAhead {
public:
    // Asks for one page: with its read-ahead state while fetched ahead, with none when asked
    // again for the reader. A page that finds no room throws AnswerHeldBack.
    using Fetch = std::function<SuccessBody(std::uint32_t page, ReadAhead* ahead)>;

    // `page_bytes`: how large a page of the list is known to be (0: not known).
    PagesAhead(Fetch fetch, std::uint32_t first, std::uint32_t last, std::uint32_t connections,
               std::size_t room_bytes, std::size_t page_bytes = 0);
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;
    ~PagesAhead();

    // The page's body once it has come (asked again first when it was held back with no
    // thread of its own to ask again); its error is thrown. Pages are taken in order, each once.
    SuccessBody take(std::uint32_t page);
    // The reader failed on this page: no later page is asked for, and those on their way are
    // dropped.
    void stop_after(std::uint32_t page);

private:
    // One page: its body, the error it met, or neither when it was held back.
    struct Slot {
        explicit Slot(ReadAheadRoom& room) : ahead(room) {}
        std::optional<SuccessBody> body;
        std::exception_ptr error;
        bool done = false;
        bool asking = false;   // on its way
        bool waiting = false;  // until there may be room for it or it is wanted
        ReadAhead ahead;
    };

    // With `wait_for_room` false (no thread of its own: the reader would wait on itself), a
    // page held back is left to the reader to ask again.
    void work(bool wait_for_room);
    // Asks until the page has come or failed, or without waiting has been held back; false
    // when it was dropped.
    bool fetch_ahead(std::uint32_t page, Slot& slot, bool wait_for_room);
    // Whether the page, not wanted yet, may ask now (`again`: after it was held back).
    bool may_ask(const Slot& slot, bool again) const;
    const Slot* first_waiting() const;
    void drop_after(std::uint32_t page);
    // Room given back, a page wanted or dropped: held-back pages look again.
    void room_changed();

    const Fetch fetch_;
    const std::uint32_t first_, last_;
    ReadAheadRoom room_;
    std::deque<Slot> pages_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable room_changed_;
    std::size_t largest_;  // the largest page that came, or was known before
    std::uint32_t next_;  // the next page a thread takes; guarded by mutex_
    std::atomic<std::uint32_t> first_failed_{std::numeric_limits<std::uint32_t>::max()};
    std::vector<std::thread> workers_;
};

}  // namespace kelvra
