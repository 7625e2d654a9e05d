#pragma once
// The UI queue: many jobs send, the main loop alone receives. A send never blocks, and
// fails once the receiving end is gone (the message is then dropped).
#include <memory>
#include <vector>

namespace kelvra {

struct UiMessage;
struct UiChannel;

class UiSender {
public:
    UiSender() = default;
    explicit UiSender(std::shared_ptr<UiChannel> channel) : channel_(std::move(channel)) {}
    // False when nobody receives any more.
    bool send(UiMessage message) const;

private:
    std::shared_ptr<UiChannel> channel_;
};

class UiReceiver {
public:
    UiReceiver() = default;
    explicit UiReceiver(std::shared_ptr<UiChannel> channel) : channel_(std::move(channel)) {}
    ~UiReceiver();
    UiReceiver(UiReceiver&&) noexcept = default;
    UiReceiver& operator=(UiReceiver&& other) noexcept;
    UiReceiver(const UiReceiver&) = delete;
    UiReceiver& operator=(const UiReceiver&) = delete;
    // Every waiting message, in arrival order.
    std::vector<UiMessage> drain();

private:
    void close();
    std::shared_ptr<UiChannel> channel_;
};

struct UiQueueEnds {
    UiSender sender;
    UiReceiver receiver;
};
UiQueueEnds make_ui_queue();

}  // namespace kelvra
