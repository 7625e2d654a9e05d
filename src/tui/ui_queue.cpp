/*
 * Passes messages from sending threads to one receiver through a shared, mutex-guarded channel.
 * make_ui_queue creates the channel and gives both ends a share in it, so it lives until the last
 * holder lets go. Closing the receiver clears receiving, after which sends return false.
 */
#include "tui/ui_queue.hpp"

#include <deque>
#include <mutex>

#include "tui/messages.hpp"

namespace kelvra {

struct UiChannel {
    std::mutex mutex;
    std::deque<UiMessage> waiting;
    bool receiving = true;
};

bool UiSender::send(UiMessage message) const {
    if (!channel_) return false;
    const std::lock_guard lock(channel_->mutex);
    // Checked under the same lock that close takes, so no message can slip in after the queue was
    // emptied.
    if (!channel_->receiving) return false;
    channel_->waiting.push_back(std::move(message));
    return true;
}

UiReceiver::~UiReceiver() { close(); }

UiReceiver& UiReceiver::operator=(UiReceiver&& other) noexcept {
    if (this != &other) {
        close();
        channel_ = std::move(other.channel_);
    }
    return *this;
}

void UiReceiver::close() {
    if (!channel_) return;
    // Declared outside the locked block, so the messages are destroyed after the mutex is
    // released.
    std::deque<UiMessage> dropped;
    {
        const std::lock_guard lock(channel_->mutex);
        channel_->receiving = false;
        dropped.swap(channel_->waiting);
    }
    channel_.reset();
}

std::vector<UiMessage> UiReceiver::drain() {
    std::vector<UiMessage> out;
    if (!channel_) return out;
    std::deque<UiMessage> taken;
    {
        const std::lock_guard lock(channel_->mutex);
        // Swapping keeps the lock short; the messages are moved out afterwards.
        taken.swap(channel_->waiting);
    }
    out.reserve(taken.size());
    for (auto& m : taken) out.push_back(std::move(m));
    return out;
}

UiQueueEnds make_ui_queue() {
    auto channel = std::make_shared<UiChannel>();
    return {UiSender(channel), UiReceiver(channel)};
}

}  // namespace kelvra
