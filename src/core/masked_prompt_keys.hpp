#pragma once
// Key handling of the masked prompt, as a pure state machine over the bytes a raw
// terminal sends, so it can be tested without a terminal.
#include <string>
#include <string_view>

namespace kelvra {

class MaskedPromptKeys {
public:
    enum class State { Reading, Entered, Interrupted };

    // Feeds bytes; appends to `echo` what must be written to the screen. Bytes after
    // the input has ended are ignored.
    State feed(std::string_view bytes, std::string& echo);

    State state() const { return state_; }
    const std::string& secret() const { return secret_; }

private:
    enum class Escape { None, Start, Csi, Ss3 };

    void on_byte(unsigned char byte, std::string& echo);
    void erase_last(std::string& echo);

    State state_ = State::Reading;
    Escape escape_ = Escape::None;
    std::string secret_;
    std::size_t pending_continuations_ = 0;
};

}  // namespace kelvra
