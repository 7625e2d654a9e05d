#include "client/pages_ahead.hpp"

#include <algorithm>
#include <utility>

namespace kelvra {

PagesAhead::PagesAhead(Fetch fetch, std::uint32_t first, std::uint32_t last, std::uint32_t connections,
                       std::size_t room_bytes)
    : fetch_(std::move(fetch)), first_(first), last_(last), room_(room_bytes), next_(first) {
    for (std::uint32_t page = first; page <= last; ++page) pages_.emplace_back(room_);
    pages_.front().ahead.want();
    const std::uint32_t threads = std::min(connections, last - first + 1);
    workers_.reserve(threads);
    try {
        for (std::uint32_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    } catch (...) {
        // No thread to be had: the threads started (or this one) do the rest.
        if (workers_.empty()) work();
    }
}

PagesAhead::~PagesAhead() {
    drop_after(first_ - 1);
    for (auto& worker : workers_) worker.join();
}

SuccessBody PagesAhead::take(std::uint32_t page) {
    Slot& slot = pages_[page - first_];
    {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return slot.done; });
    }
    // The next page is the one read next from now on: no longer held to the room.
    if (page < last_) pages_[page + 1 - first_].ahead.want();
    // Wanted before it came, this page holds nothing, but for a piece drawn as it was wanted.
    slot.ahead.release();
    if (slot.error) std::rethrow_exception(slot.error);
    if (slot.body) {
        SuccessBody body = std::move(*slot.body);
        slot.body.reset();
        return body;
    }
    try {
        return fetch_(page, nullptr);
    } catch (...) {
        stop_after(page);
        throw;
    }
}

void PagesAhead::stop_after(std::uint32_t page) {
    std::uint32_t seen = first_failed_.load();
    while (page < seen && !first_failed_.compare_exchange_weak(seen, page)) {
    }
    drop_after(page);
}

void PagesAhead::work() {
    for (;;) {
        const std::uint32_t page = next_.fetch_add(1);
        if (page > last_ || page > first_failed_.load()) return;
        Slot& slot = pages_[page - first_];
        if (slot.ahead.dropped()) return;
        try {
            slot.body = fetch_(page, &slot.ahead);
        } catch (const AnswerHeldBack&) {
            // Neither body nor error: asked again when the reader comes to it.
        } catch (...) {
            slot.error = std::current_exception();
            stop_after(page);
        }
        {
            std::lock_guard lock(mutex_);
            slot.done = true;
        }
        arrived_.notify_all();
    }
}

void PagesAhead::drop_after(std::uint32_t page) {
    for (std::uint32_t later = std::max(page + 1, first_); later <= last_; ++later)
        pages_[later - first_].ahead.drop();
}

}  // namespace kelvra
