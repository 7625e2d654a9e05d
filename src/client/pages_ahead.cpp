#include "client/pages_ahead.hpp"

#include <algorithm>
#include <utility>

namespace kelvra {

PagesAhead::PagesAhead(Fetch fetch, std::uint32_t first, std::uint32_t last, std::uint32_t connections,
                       std::size_t room_bytes, std::size_t page_bytes)
    : fetch_(std::move(fetch)), first_(first), last_(last), room_(room_bytes), largest_(page_bytes), next_(first) {
    for (std::uint32_t page = first; page <= last; ++page) pages_.emplace_back(room_);
    pages_.front().ahead.want();
    const std::uint32_t threads = std::min(connections, last - first + 1);
    workers_.reserve(threads);
    try {
        for (std::uint32_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(true); });
    } catch (...) {
        // No thread to be had: the threads started (or this one) do the rest.
        if (workers_.empty()) work(false);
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
    room_changed();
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

void PagesAhead::work(bool wait_for_room) {
    for (;;) {
        std::uint32_t page = 0;
        {
            // Taken and marked waiting at once: a later page, taken after it by another thread,
            // never finds it not yet looking and asks first.
            std::lock_guard lock(mutex_);
            page = next_++;
            if (page > last_ || page > first_failed_.load()) return;
            pages_[page - first_].waiting = wait_for_room;
        }
        Slot& slot = pages_[page - first_];
        if (!fetch_ahead(page, slot, wait_for_room)) return;
        {
            std::lock_guard lock(mutex_);
            slot.done = true;
        }
        arrived_.notify_all();
    }
}

bool PagesAhead::fetch_ahead(std::uint32_t page, Slot& slot, bool wait_for_room) {
    for (bool again = false;; again = true) {
        {
            std::unique_lock lock(mutex_);
            if (wait_for_room) {
                slot.waiting = true;
                room_changed_.wait(lock, [&] { return slot.ahead.wanted() || slot.ahead.dropped() || may_ask(slot, again); });
                slot.waiting = false;
            }
            if (slot.ahead.dropped()) return false;
            slot.asking = true;          // before the lock is left: counted by the next page's look
            room_changed_.notify_all();  // the next page waiting may be the first now
        }
        bool held_back = false;
        try {
            slot.body = fetch_(page, &slot.ahead);
        } catch (const AnswerHeldBack&) {
            held_back = true;
        } catch (...) {
            slot.error = std::current_exception();
            stop_after(page);
        }
        {
            std::lock_guard lock(mutex_);
            slot.asking = false;
            if (slot.body) largest_ = std::max(largest_, slot.body->text.size());
        }
        // What it drew is back in the room, or it has come: a page waiting may ask now.
        room_changed_.notify_all();
        if (!held_back || !wait_for_room) return true;
    }
}

bool PagesAhead::may_ask(const Slot& slot, bool again) const {
    if (first_waiting() != &slot) return false;
    const auto asking = static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Slot& s) { return s.asking && !s.ahead.wanted(); }));
    // Held back, it would only be held back again with less room than it drew, or beside
    // other pages drawing: it asks again alone.
    if (again) return asking == 0 && room_.has_room_for(std::max(slot.ahead.needs(), largest_));
    return room_.has_room_for(largest_ * (asking + 1));
}

const PagesAhead::Slot* PagesAhead::first_waiting() const {
    for (const Slot& slot : pages_)
        if (slot.waiting) return &slot;
    return nullptr;
}

void PagesAhead::drop_after(std::uint32_t page) {
    for (std::uint32_t later = std::max(page + 1, first_); later <= last_; ++later)
        pages_[later - first_].ahead.drop();
    room_changed();
}

void PagesAhead::room_changed() {
    // Taken and left at once: a thread that found nothing to wait for is either not yet
    // looking or already waiting, and so wakes.
    { std::lock_guard lock(mutex_); }
    room_changed_.notify_all();
}

}  // namespace kelvra
