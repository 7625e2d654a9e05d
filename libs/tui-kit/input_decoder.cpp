/*
 * Turns raw terminal input into key and paste events. Bytes collect in held_, and drain takes
 * complete keys off its front, leaving an unfinished sequence there for the next call. feed waits
 * for the rest of such a sequence, while expire settles it as it stands, which is how a lone Esc
 * becomes a key. An open paste is carried across calls in in_paste_ and paste_, and while it lasts
 * no byte is read as a key.
 */
#include "tui-kit/input_decoder.hpp"

#include <optional>

#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::size_t kMaxSequence = 32;       // a longer CSI is garbage and is dropped
constexpr std::size_t kMaxPasteKept = 1 << 20; // the views drop pastes; keep memory bounded

// `more` means the input ends inside a character; the caller then consumes nothing and waits.
enum class Parse { done, more };

InputEvent key_event(KeyCode code, char32_t ch = 0) {
    InputEvent e;
    e.key.code = code;
    e.key.ch = ch;
    return e;
}

InputEvent function_key(std::uint8_t n) {
    InputEvent e = key_event(KeyCode::function);
    e.key.number = n;
    return e;
}

// The parameter is one more than a bit set: 5 gives bits 4, Ctrl alone, and 6 gives bits 5, Shift
// and Ctrl. 0 and 1 mean no modifier.
void apply_modifier(Key& key, unsigned value) {
    if (value < 2) return;
    const unsigned bits = value - 1;
    key.shift = (bits & 1) != 0;
    key.alt = (bits & 2) != 0;
    key.ctrl = (bits & 4) != 0;
}

// Enter, Backspace and Tab are picked out first because they share their codes with Ctrl+M,
// Ctrl+J, Ctrl+H and Ctrl+I. The rest map back to the key held with Ctrl: 0x03 gives 'c', 0x1C
// gives '\\' and 0 gives the space bar.
InputEvent control_key(unsigned char b) {
    if (b == '\r' || b == '\n') return key_event(KeyCode::enter);
    if (b == 0x7F || b == 0x08) return key_event(KeyCode::backspace);
    if (b == '\t') return key_event(KeyCode::tab);
    InputEvent e = key_event(KeyCode::character, b == 0 ? U' ' : b <= 26 ? U'a' + (b - 1) : U'\\' + (b - 0x1C));
    e.key.ctrl = true;
    return e;
}

// One UTF-8 character; an invalid byte becomes U+FFFD.
Parse decode_utf8(std::string_view s, bool final, std::size_t& used, char32_t& out) {
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    char32_t cp = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 would exceed U+10FFFF,
    // so none of them is accepted as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) { n = 2; cp = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { n = 3; cp = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { n = 4; cp = lead & 0x07; }
    else { used = 1; out = 0xFFFD; return Parse::done; }
    for (std::size_t i = 1; i < n; ++i) {
        if (i >= s.size()) {
            if (!final) return Parse::more;
            used = i; out = 0xFFFD; return Parse::done;
        }
        const auto b = static_cast<unsigned char>(s[i]);
        // Only the bytes before the offending one are consumed, so that byte is decoded afresh:
        // 0xE2 followed by 'A' gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) { used = i; out = 0xFFFD; return Parse::done; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Two-byte forms need no overlong test, because a lead of 0xC2 or more already gives at least
    // U+0080.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool bad = overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    used = n;
    out = bad ? 0xFFFD : cp;
    return Parse::done;
}

// Reads up to two numbers, the key and its modifier; anything after a second ';' is ignored. "1;5"
// with 'A' is Ctrl+Up. A character other than a digit or ';' before that point makes the sequence
// unknown.
std::optional<InputEvent> csi_key(std::string_view params, char final_byte) {
    unsigned first = 0, modifier = 0;
    bool second = false;
    for (char c : params) {
        if (c == ';') { if (second) break; second = true; continue; }
        if (c < '0' || c > '9') return std::nullopt;
        unsigned& v = second ? modifier : first;
        v = v * 10 + static_cast<unsigned>(c - '0');
        // The cap is tested after every digit, so the multiplication can never overflow.
        if (v > 10000) return std::nullopt;
    }
    std::optional<InputEvent> e;
    switch (final_byte) {
        case 'A': e = key_event(KeyCode::up); break;
        case 'B': e = key_event(KeyCode::down); break;
        case 'C': e = key_event(KeyCode::right); break;
        case 'D': e = key_event(KeyCode::left); break;
        case 'H': e = key_event(KeyCode::home); break;
        case 'F': e = key_event(KeyCode::end); break;
        case 'Z': e = key_event(KeyCode::back_tab); break;
        case 'P': case 'Q': case 'R': case 'S':
            e = function_key(static_cast<std::uint8_t>(1 + final_byte - 'P')); break;
        case '~':
            switch (first) {
                case 1: case 7: e = key_event(KeyCode::home); break;
                case 2: e = key_event(KeyCode::insert); break;
                case 3: e = key_event(KeyCode::del); break;
                case 4: case 8: e = key_event(KeyCode::end); break;
                case 5: e = key_event(KeyCode::page_up); break;
                case 6: e = key_event(KeyCode::page_down); break;
                // The numbering has gaps at 16 and 22, hence the three offsets: 15 is F5, 17 is
                // F6, 21 is F10 and 23 is F11.
                case 11: case 12: case 13: case 14: case 15: e = function_key(static_cast<std::uint8_t>(first - 10)); break;
                case 17: case 18: case 19: case 20: case 21: e = function_key(static_cast<std::uint8_t>(first - 11)); break;
                case 23: case 24: e = function_key(static_cast<std::uint8_t>(first - 12)); break;
                default: break;
            }
            break;
        default: break;
    }
    if (e) apply_modifier(e->key, modifier);
    return e;
}

// This form carries no parameters, so its keys come without modifiers.
std::optional<InputEvent> ss3_key(char c) {
    switch (c) {
        case 'A': return key_event(KeyCode::up);
        case 'B': return key_event(KeyCode::down);
        case 'C': return key_event(KeyCode::right);
        case 'D': return key_event(KeyCode::left);
        case 'H': return key_event(KeyCode::home);
        case 'F': return key_event(KeyCode::end);
        case 'P': case 'Q': case 'R': case 'S': return function_key(static_cast<std::uint8_t>(1 + c - 'P'));
        default: return std::nullopt;
    }
}

// One key that does not start with Esc.
Parse plain_key(std::string_view s, bool final, std::size_t& used, InputEvent& out) {
    const auto b = static_cast<unsigned char>(s[0]);
    // Control bytes and DEL are single bytes, so they never have to wait for more input.
    if (b < 0x20 || b == 0x7F) { used = 1; out = control_key(b); return Parse::done; }
    if (b < 0x80) { used = 1; out = key_event(KeyCode::character, b); return Parse::done; }
    char32_t cp = 0;
    if (decode_utf8(s, final, used, cp) == Parse::more) return Parse::more;
    out = key_event(KeyCode::character, cp);
    return Parse::done;
}

}  // namespace

std::string key_name(const Key& key) {
    std::string name;
    if (key.ctrl) name += "Ctrl+";
    if (key.alt) name += "Alt+";
    if (key.shift) name += "Shift+";
    // Indexed by the numeric value of KeyCode, so the order here must follow the enum's.
    static constexpr const char* kNames[] = {"", "Enter", "Backspace", "Tab", "BackTab", "Esc", "Up", "Down", "Left",
                                             "Right", "Home", "End", "PageUp", "PageDown", "Insert", "Delete", "F"};
    if (key.code == KeyCode::character) {
        utf8::append(name, key.ch);
        return name;
    }
    name += kNames[static_cast<int>(key.code)];
    if (key.code == KeyCode::function) name += std::to_string(key.number);
    return name;
}

std::vector<InputEvent> InputDecoder::feed(std::string_view bytes) {
    held_.append(bytes);
    return drain(false);
}

// Meant for when no further bytes have followed. It does not close an open paste, which still
// waits for its end marker.
std::vector<InputEvent> InputDecoder::expire() { return drain(true); }

std::vector<InputEvent> InputDecoder::drain(bool final) {
    std::vector<InputEvent> events;
    // `s` is a view into held_, so held_ must not change until the loop is done; take() only moves
    // the view and counts the bytes to erase.
    std::string_view s = held_;
    std::size_t consumed = 0;
    const auto take = [&](std::size_t n) { s.remove_prefix(n); consumed += n; };
    while (!s.empty()) {
        if (in_paste_) {
            const std::size_t end = s.find(kPasteEnd);
            if (end == std::string_view::npos) {
                // Keep the tail that may be the start of the end marker; cap what is kept.
                if (s.size() > kPasteEnd.size()) {
                    // The marker is 6 bytes long, so of 100 bytes without it 94 are moved out and
                    // the last 6 stay held. They are taken even when the paste is full, which
                    // keeps held_ small.
                    const std::size_t n = s.size() - kPasteEnd.size();
                    if (paste_.size() < kMaxPasteKept) paste_.append(s.substr(0, std::min(n, kMaxPasteKept - paste_.size())));
                    take(n);
                }
                break;
            }
            if (paste_.size() < kMaxPasteKept) paste_.append(s.substr(0, std::min(end, kMaxPasteKept - paste_.size())));
            InputEvent e;
            e.kind = InputEvent::Kind::paste;
            e.paste = std::move(paste_);
            // A moved-from string has an unspecified value, so it is cleared before the next paste
            // uses it.
            paste_.clear();
            events.push_back(std::move(e));
            in_paste_ = false;
            take(end + kPasteEnd.size());
            continue;
        }
        if (s[0] != '\x1b') {
            std::size_t used = 0;
            InputEvent e;
            // A character cut off at the end of the input stays in held_ until its remaining bytes
            // arrive.
            if (plain_key(s, final, used, e) == Parse::more) break;
            events.push_back(e);
            take(used);
            continue;
        }
        if (s.size() == 1) {
            // A single Esc may be the first byte of a sequence, so only expire reports it as the
            // Esc key.
            if (!final) break;
            events.push_back(key_event(KeyCode::escape));
            take(1);
            continue;
        }
        if (s[1] == '[') {
            std::size_t i = 2;
            // Parameter and intermediate bytes are skipped up to the final byte. In Esc "[1;5A"
            // the scan stops at index 5, which leaves "1;5" as the parameters.
            while (i < s.size() && i < kMaxSequence && static_cast<unsigned char>(s[i]) >= 0x20 &&
                   static_cast<unsigned char>(s[i]) <= 0x3F)
                ++i;
            if (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x40 && static_cast<unsigned char>(s[i]) <= 0x7E) {
                const std::string_view params = s.substr(2, i - 2);
                // The start marker yields no event; the bytes after it go to the paste branch at
                // the top of the loop.
                if (params == "200" && s[i] == '~') {
                    in_paste_ = true;
                    take(i + 1);
                    continue;
                }
                if (auto e = csi_key(params, s[i])) events.push_back(*e);
                take(i + 1);  // unknown sequences are dropped whole
                continue;
            }
            if (i < s.size()) {
                // The byte at i is kept and decoded on its own, so a line feed breaking into a
                // sequence still arrives as Enter.
                take(i);  // not a sequence after all: drop what was read of it
                continue;
            }
            if (!final) break;
            // On expiry a bare Esc "[" is taken as Alt+[, whereas a sequence that already has
            // parameters is dropped without an event.
            if (i == 2) {
                InputEvent e = key_event(KeyCode::character, U'[');
                e.key.alt = true;
                events.push_back(e);
            }
            take(i);
            continue;
        }
        if (s[1] == 'O') {
            // Esc "O" is either Alt+O or the start of a three-byte key, and only expiry settles it
            // as the former.
            if (s.size() == 2) {
                if (!final) break;
                InputEvent e = key_event(KeyCode::character, U'O');
                e.key.alt = true;
                events.push_back(e);
                take(2);
                continue;
            }
            // All three bytes are consumed even when the third names no known key.
            if (auto e = ss3_key(s[2])) events.push_back(*e);
            take(3);
            continue;
        }
        if (s[1] == '\x1b') {  // Esc pressed twice
            events.push_back(key_event(KeyCode::escape));
            // Only the first Esc is consumed, as the second may begin a sequence: Esc Esc "[A"
            // gives Esc and then Up.
            take(1);
            continue;
        }
        std::size_t used = 0;
        InputEvent e;
        // Esc directly before another key means Alt. If that key is a character still incomplete,
        // the Esc stays held along with it.
        if (plain_key(s.substr(1), final, used, e) == Parse::more) break;
        e.key.alt = true;
        events.push_back(e);
        take(1 + used);
    }
    // Erasing once at the end spares a shift of the string per key; what remains is the unfinished
    // tail, parsed again from its start next time.
    held_.erase(0, consumed);
    return events;
}

}  // namespace kelvra
