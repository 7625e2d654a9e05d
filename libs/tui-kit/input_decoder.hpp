#pragma once
// Turns the bytes a terminal in raw mode sends into keys and pastes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

enum class KeyCode : std::uint8_t {
    character, enter, backspace, tab, back_tab, escape,
    up, down, left, right, home, end, page_up, page_down, insert, del, function,
};

struct Key {
    KeyCode code = KeyCode::character;
    char32_t ch = 0;         // the character, for KeyCode::character (a letter for Ctrl+letter)
    std::uint8_t number = 0; // 1-12 for KeyCode::function
    bool ctrl = false, alt = false, shift = false;
    friend bool operator==(const Key&, const Key&) = default;
};

struct InputEvent {
    enum class Kind : std::uint8_t { key, paste };
    Kind kind = Kind::key;
    Key key;
    std::string paste;  // for Kind::paste: the pasted bytes as sent
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// A name for a key, as the probe shows it: "a", "Ctrl+c", "Alt+x", "Enter", "F5", "Shift+Up".
std::string key_name(const Key& key);

// Bytes may arrive in any pieces: a sequence split across reads completes on the next feed.
// An Esc byte alone cannot be told from the start of a sequence, so the caller waits a short
// time (25-50 ms) for more bytes and then calls `expire`, which reads what is pending as
// typed: "\x1b" is Esc, "\x1b[" is Alt+[. Pastes (bracketed) wait for their end marker.
class InputDecoder {
public:
    std::vector<InputEvent> feed(std::string_view bytes);
    std::vector<InputEvent> expire();
    // Whether bytes are held back waiting for more (the caller then polls with the Esc timeout).
    bool pending() const { return !held_.empty() && !in_paste_; }

private:
    std::vector<InputEvent> drain(bool final);
    std::string held_;
    std::string paste_;
    bool in_paste_ = false;
};

}  // namespace kelvra
