#include "core/masked_prompt_keys.hpp"

namespace kelvra {
namespace {

constexpr unsigned char kCtrlC = 0x03, kCtrlD = 0x04, kBackspace = 0x08, kEsc = 0x1B,
                        kDel = 0x7F;
constexpr std::string_view kStar = "*";
// Cursor one column left, a blank over the star, left again.
constexpr std::string_view kEraseStar = "\x1b[1D \x1b[1D";

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

std::size_t continuations_after(unsigned char lead) {
    if (lead >= 0xF0) return 3;
    if (lead >= 0xE0) return 2;
    if (lead >= 0xC0) return 1;
    return 0;
}

}  // namespace

MaskedPromptKeys::State MaskedPromptKeys::feed(std::string_view bytes, std::string& echo) {
    for (char c : bytes) {
        if (state_ != State::Reading) break;
        on_byte(static_cast<unsigned char>(c), echo);
    }
    return state_;
}

void MaskedPromptKeys::on_byte(unsigned char byte, std::string& echo) {
    switch (escape_) {
        case Escape::Start:
            // ESC [ and ESC O begin key sequences (arrows, function keys); ESC and a
            // character is that character typed with Alt.
            escape_ = byte == '[' ? Escape::Csi : byte == 'O' ? Escape::Ss3 : Escape::None;
            if (escape_ != Escape::None || byte == kEsc) return;
            break;
        case Escape::Csi:
            if (byte >= 0x40 && byte <= 0x7E) escape_ = Escape::None;
            return;
        case Escape::Ss3:
            escape_ = Escape::None;
            return;
        case Escape::None:
            break;
    }

    if (pending_continuations_ > 0 && is_continuation(byte)) {
        secret_ += static_cast<char>(byte);
        --pending_continuations_;
        return;
    }
    pending_continuations_ = 0;

    switch (byte) {
        case '\r':
        case '\n':
            state_ = State::Entered;
            return;
        case kCtrlC:
        case kCtrlD:
            // Raw mode turns the signal keys off; they end the prompt instead of
            // becoming part of the secret.
            state_ = State::Interrupted;
            return;
        case kBackspace:
        case kDel:
            erase_last(echo);
            return;
        case kEsc:
            escape_ = Escape::Start;
            return;
        default:
            break;
    }
    // Tab and the other control keys are not characters of a secret.
    if (byte < 0x20) return;
    secret_ += static_cast<char>(byte);
    pending_continuations_ = continuations_after(byte);
    echo += kStar;
}

void MaskedPromptKeys::erase_last(std::string& echo) {
    if (secret_.empty()) return;
    while (!secret_.empty() && is_continuation(static_cast<unsigned char>(secret_.back())))
        secret_.pop_back();
    if (!secret_.empty()) secret_.pop_back();
    echo += kEraseStar;
}

}  // namespace kelvra
