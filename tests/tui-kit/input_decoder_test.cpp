/*
 * Feeds raw terminal bytes to an InputDecoder and compares the keys and pastes that come out as
 * one line of names. feed returns the events completed so far and holds an unfinished sequence for
 * the next call. expire plays the part of the Esc timeout and turns a held Esc into keys. pending
 * tells whether that timeout is needed, which is not so inside a paste.
 */
#include <gtest/gtest.h>

#include "tui-kit/input_decoder.hpp"

namespace kelvra {
namespace {

std::string names(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) out += ' ';
        // Pasted text keeps its raw bytes in parentheses, so an "\x1b[A" inside a paste cannot be
        // mistaken for the Up key.
        out += e.kind == InputEvent::Kind::paste ? "paste(" + e.paste + ")" : key_name(e.key);
    }
    return out;
}

// Each input fed in one read, then the Esc timeout.
TEST(InputDecoder, SequencesInOneRead) {
    // The three bytes of a surrogate give one U+FFFD here, where utf8::next gives three.
    const std::pair<std::string, std::string> cases[] = {
        {"a", "a"},
        {"Zé日😀", "Z é 日 😀"},
        {"\r", "Enter"},
        {"\n", "Enter"},
        {"\x7f\x08", "Backspace Backspace"},
        {"\t", "Tab"},
        {"\x1b[Z", "BackTab"},
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "Up Down Right Left"},
        {"\x1bOA\x1bOD", "Up Left"},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~", "Home End Home End Home End"},
        {"\x1bOH\x1bOF", "Home End"},
        {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", "PageUp PageDown Insert Delete"},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", "F1 F2 F3 F4"},
        {"\x1b[11~\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", "F1 F5 F6 F10 F11 F12"},
        {"\x1b[1;5C\x1b[1;2A\x1b[3;3~\x1b[1;5P", "Ctrl+Right Shift+Up Alt+Delete Ctrl+F1"},
        {"\x03\x01\x1a", "Ctrl+c Ctrl+a Ctrl+z"},
        {"\x1bx\x1b\r", "Alt+x Alt+Enter"},
        {"\x1b", "Esc"},
        {"\x1b\x1b", "Esc Esc"},
        {"\x1b[", "Alt+["},
        {"\x1b[200~hello\x1b[Aworld\x1b[201~q", "paste(hello\x1b[Aworld) q"},
        {"\x1b[99~\x1b[1;2;3;4X\x1b[?1049hq", "q"},         // unknown sequences are dropped whole
        {"\xff\xc3(", "\xef\xbf\xbd \xef\xbf\xbd ("},        // broken UTF-8 becomes U+FFFD
        {"\xed\xa0\x80", "\xef\xbf\xbd"},                    // a surrogate is not a character
    };
    for (const auto& [bytes, want] : cases) {
        InputDecoder d;
        auto events = d.feed(bytes);
        // Needed by inputs that stop in mid-sequence: "\x1b[" could still become an arrow key, and
        // only the timeout makes it Alt+[.
        const auto rest = d.expire();
        events.insert(events.end(), rest.begin(), rest.end());
        EXPECT_EQ(names(events), want) << testing::PrintToString(bytes);
        EXPECT_FALSE(d.pending());
    }
}

// Every input split at every byte: the same keys come out and the timeout is not needed.
TEST(InputDecoder, SequencesSplitAcrossReads) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x1b[1;5C", "Ctrl+Right"},
        {"日\x1bOP", "日 F1"},
        {"\x1b[200~a\x1b[201~b", "paste(a) b"},
        {"\x1b[24~x", "F12 x"},
    };
    for (const auto& [bytes, want] : cases) {
        // Both reads get at least one byte. The cuts also fall inside "日", whose first bytes must
        // be held and not replaced as broken.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
            InputDecoder d;
            auto events = d.feed(bytes.substr(0, cut));
            const auto rest = d.feed(bytes.substr(cut));
            events.insert(events.end(), rest.begin(), rest.end());
            EXPECT_EQ(names(events), want) << testing::PrintToString(bytes) << " cut at " << cut;
        }
    }
}

TEST(InputDecoder, LoneEscWaitsForTheTimeoutButAltDoesNot) {
    InputDecoder d;
    EXPECT_TRUE(d.feed("\x1b").empty());
    EXPECT_TRUE(d.pending());
    EXPECT_EQ(names(d.feed("v")), "Alt+v");  // more bytes within the timeout: Alt
    EXPECT_TRUE(d.feed("\x1b").empty());
    EXPECT_EQ(names(d.expire()), "Esc");     // none: a lone Esc
    EXPECT_FALSE(d.pending());
    EXPECT_TRUE(d.expire().empty());
}

TEST(InputDecoder, AnUnfinishedPasteIsHeldNotTimedOut) {
    InputDecoder d;
    // The trailing "\x1b[2" may be the start of the end marker "\x1b[201~", so it is held with the
    // text. Once "01~" arrives the marker is complete and none of it ends up in the paste.
    EXPECT_TRUE(d.feed("\x1b[200~abc\x1b[2").empty());
    EXPECT_FALSE(d.pending());
    EXPECT_TRUE(d.expire().empty());
    EXPECT_EQ(names(d.feed("01~")), "paste(abc)");
}

}  // namespace
}  // namespace kelvra
