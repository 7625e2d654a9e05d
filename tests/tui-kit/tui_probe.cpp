// A small full-screen program for the terminal tests: draws a frame, shows the keys it
// decodes, quits on q or Ctrl+c. "o" writes a page (no browser), "x" throws, "s" crashes.
// Usage: tui_probe <folder for pages>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <stdexcept>
#include <string>

#include "tui-kit/cell_buffer.hpp"
#include "tui-kit/input_decoder.hpp"
#include "tui-kit/terminal.hpp"
#include "tui-kit/url_opener.hpp"
#include "tui-kit/widgets.hpp"

namespace {

using namespace kelvra;

// Builds a complete frame in `buf` and writes nothing to the terminal; run() sends only what
// differs from the frame before.
void render(Buffer& buf, const std::deque<std::string>& keys, int pastes, std::size_t pages) {
    buf.reset();
    Block block;
    block.border_set = BorderSet::rounded;
    block.titles = {{{Span{" probe ", {Color::ansi(6), Color::none(), true}}}, false, false}};
    const Rect inner = draw_block(buf, buf.area(), block);
    std::vector<Line> lines = {
        {Span{"size " + std::to_string(buf.area().width) + "x" + std::to_string(buf.area().height), {}}},
        {Span{"pastes dropped " + std::to_string(pastes) + ", pages " + std::to_string(pages), {}}},
    };
    std::string shown = "keys:";
    for (const auto& k : keys) shown += " <" + k + ">";
    lines.push_back({Span{shown, {}}});
    draw_paragraph(buf, inner, lines, true);
}

int run(const char* pages_root) {
    PosixTerminal term(0, 1);
    // This launcher reports success without starting anything, so the page is still written and
    // counted as pending.
    UrlOpener opener(pages_root, std::chrono::system_clock::now,
                     [](std::string_view, std::string_view) { return std::optional<std::string>(); });
    if (auto error = enter_terminal(term)) {
        const std::string line = "probe: " + *error + "\n";
        [[maybe_unused]] auto n = ::write(2, line.data(), line.size());
        return 1;
    }
    // Created only once entering has succeeded, so the early return above does not leave a screen
    // that was never entered.
    TerminalGuard guard(term);
    InputDecoder decoder;
    std::deque<std::string> keys;
    int pastes = 0;
    auto size = term.size().value_or(TerminalSize{80, 24});
    Buffer shown({0, 0, size.columns, size.rows});
    // `shown` mirrors what the terminal displays and `next` is the frame being built; the swap in
    // the loop reuses the older one.
    Buffer next = shown;
    int stop = 0;
    for (bool running = true; running;) {
        render(next, keys, pastes, opener.pending_pages().size());
        term.write(diff_buffers(shown, next));
        std::swap(shown, next);
        // Bytes held by the decoder may be an unfinished key sequence, so the wait drops to 30 ms
        // to settle them soon.
        const TerminalInput in = term.wait_input(decoder.pending() ? 30 : 1000);
        if (in.stop_signal != 0) {
            stop = in.stop_signal;
            break;
        }
        if (in.closed) break;
        if (in.resized) {
            size = term.size().value_or(size);
            // The screen is wiped below, so the mirror must be blank too; otherwise the diff would
            // skip cells it believes are already drawn.
            shown = Buffer({0, 0, size.columns, size.rows});
            next = shown;
            term.write("\x1b[2J");
        }
        // Pending bytes expire only when the wait brought nothing; new bytes are fed in, as they
        // may complete the sequence.
        auto events = in.bytes.empty() && decoder.pending() ? decoder.expire() : decoder.feed(in.bytes);
        for (const InputEvent& e : events) {
            if (e.kind == InputEvent::Kind::paste) {
                ++pastes;
                continue;
            }
            const Key& k = e.key;
            // Clearing the flag does not cut the batch short: the remaining events are handled
            // before the loop ends.
            if ((k.code == KeyCode::character && k.ch == U'q' && !k.ctrl && !k.alt) || (k.ctrl && k.ch == U'c')) running = false;
            if (k.code == KeyCode::character && k.ch == U'x' && !k.ctrl) throw std::runtime_error("probe: thrown on purpose");
            if (k.code == KeyCode::character && k.ch == U's' && !k.ctrl) ::raise(SIGSEGV);
            if (k.code == KeyCode::character && k.ch == U'o' && !k.ctrl) opener.open_url("https://web.example/map#key=secret");
            keys.push_back(key_name(k));
            if (keys.size() > 12) keys.pop_front();
        }
    }
    // A process ended by a signal runs no destructors, so the terminal is left and the pages are
    // deleted here, before the signal is raised again.
    if (stop != 0) {
        leave_terminal(term);
        opener.delete_all_pages();
        reraise_signal(stop);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    return run(argv[1]);
}
