/*
 * Runs the board on one thread: each pass applies the waiting messages, starts the work whose
 * deadline has passed, draws if something changed and then waits briefly for input. Background
 * results enter only through the message queue at the start of a pass. The loop ends with a
 * LoopEnd on a stop signal or a quitting action, and with an exception when the terminal fails.
 */
#include "tui/event_loop.hpp"

#include <chrono>
#include <stdexcept>

#include "core/failure.hpp"
#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/input_decoder.hpp"
#include "tui-kit/theme.hpp"
#include "tui/actions.hpp"
#include "tui/effects.hpp"
#include "tui/exceptions/exception_loaders.hpp"
#include "tui/jobs.hpp"
#include "tui/keys.hpp"
#include "tui/stream/stream_refresh.hpp"
#include "tui/messages.hpp"
#include "tui/selection.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The longest wait for input, and so roughly how late an idle loop notices a message or a
// deadline.
constexpr int kInputWaitMs = 50;
constexpr int kEscapeWaitMs = 30;

[[noreturn]] void terminal_failure(const std::string& what) { throw Failure(FailureKind::Other, what); }

std::int64_t utc_minute(const UtcTime& t) {
    const std::int64_t s = t.unix_seconds();
    // Rounds down before 1970 too, where plain division would round towards zero: -60 gives minute
    // -1 and -61 gives -2.
    return s >= 0 ? s / 60 : (s - 59) / 60;
}

class BoardLoop {
public:
    BoardLoop(AppState& state, TerminalPort& port) : s_(state), fx_(*state.effects), port_(port) {}

    LoopEnd run() {
        start();
        for (;;) {
            if (const auto end = pass()) return *end;
        }
    }

private:
    void start() {
        const MonoTime mono = fx_.mono_now();
        load_window_list(s_);
        start_header_info(s_);
        refresh_eff_on_timer(s_);
        start_stream_watcher(s_);
        list_deadline_ = mono + seconds(60);
        eff_deadline_ = mono + seconds(300);
        last_flash_tick_ = mono;
        last_minute_ = utc_minute(fx_.utc_now());
    }

    std::optional<LoopEnd> pass() {
        for (auto& message : s_.ui_receiver.drain()) {
            apply_message(s_, std::move(message));
            dirty_ = true;
        }
        const MonoTime mono = fx_.mono_now();
        // Reset before loading, so one settled selection loads its tabs and is marked seen once.
        if (s_.settle_deadline && *s_.settle_deadline <= mono) {
            s_.settle_deadline.reset();
            load_selected_tabs(s_);
            mark_selected_seen(s_);
            dirty_ = true;
        }
        if (run_debounced_refresh(s_, mono)) dirty_ = true;
        if (list_deadline_ <= mono) {
            refresh_flights(s_);
            start_header_info(s_);
            // Polling slows down while the stream is live. The interval is picked when the
            // deadline fires, so a change of stream.live counts from the next one.
            list_deadline_ = mono + (s_.stream.live ? seconds(300) : seconds(60));
        }
        if (eff_deadline_ <= mono) {
            refresh_eff_on_timer(s_);
            eff_deadline_ = mono + (s_.stream.live ? seconds(900) : seconds(300));
        }
        const std::int64_t minute = utc_minute(fx_.utc_now());
        if (should_draw(mono, minute)) draw();
        if (s_.marks.bell_pending) {
            // Cleared before writing, so one request rings once.
            s_.marks.bell_pending = false;
            if (!port_.write("\x07")) terminal_failure("writing the bell to the terminal");
        }
        return wait_and_handle(minute);
    }

    // Recent changes redraw the board every 500 ms and once more when they expire: a change made
    // at 10 s is dropped at 18 s.
    bool should_draw(MonoTime mono, std::int64_t minute) {
        if (!s_.marks.recent_changes.empty()) {
            const auto before = s_.marks.recent_changes.size();
            std::erase_if(s_.marks.recent_changes,
                          [&](const auto& entry) { return entry.second + seconds(8) <= mono; });
            if (s_.marks.recent_changes.size() != before || mono - last_flash_tick_ >= milliseconds(500)) {
                last_flash_tick_ = mono;
                // This return skips the call below, so the history is loaded here as well;
                // otherwise it would wait while changes flash.
                load_exception_history(s_);
                return true;
            }
        }
        if (load_exception_history(s_)) return true;
        return state_is_busy(s_) || minute != last_minute_ || dirty_;
    }

    void draw() {
        if (state_is_busy(s_)) ++s_.tick;
        const auto size = port_.size();
        if (!size) terminal_failure("reading the terminal size");
        const Rect area{0, 0, size->columns, size->rows};
        // A new size starts from a blank buffer and a cleared screen, so the difference below
        // covers the whole frame.
        if (!shown_ || shown_->area() != area) {
            shown_.emplace(area);
            if (!port_.write("\x1b[2J")) terminal_failure("writing to the terminal");
        }
        Buffer next(area);
        draw_frame(next, area, s_);
        // These passes alter the cells before the comparison, because shown_ must hold exactly
        // what was written.
        apply_screen_bg(next, current_palette());
        blank_control_cells(next);
        if (s_.ascii_mode) asciify_buffer(next);
        if (!port_.write(diff_buffers(*shown_, next))) terminal_failure("writing to the terminal");
        shown_ = std::move(next);
    }

    std::optional<LoopEnd> wait_and_handle(std::int64_t minute) {
        const TerminalInput in = port_.wait_input(decoder_.pending() ? kEscapeWaitMs : kInputWaitMs);
        // Keeps the minute measured before drawing, so one that turns during the wait is noticed
        // in the next pass. The dirty flag is cleared before the input is handled, so what is set
        // below counts for the next frame.
        last_minute_ = minute;
        dirty_ = false;
        if (in.stop_signal != 0) return LoopEnd{in.stop_signal};
        if (in.resized) dirty_ = true;
        if (in.redraw) {
            shown_.reset();  // what was on screen is gone: the next frame goes out whole
            dirty_ = true;
        }
        // A started escape sequence that gets no more bytes within the short wait is taken as it
        // stands, which is how a lone Escape key comes through.
        std::vector<InputEvent> events =
            in.bytes.empty() && decoder_.pending() ? decoder_.expire() : decoder_.feed(in.bytes);
        // No more bytes can complete a sequence now. The remaining keys are still handled before
        // the failure below, so a quitting key among them ends the loop normally.
        if (in.closed) {
            auto rest = decoder_.expire();
            events.insert(events.end(), rest.begin(), rest.end());
        }
        for (const InputEvent& event : events) {
            if (event.kind != InputEvent::Kind::key) continue;
            // Done before the action, while the selection is still the flight the user was looking
            // at. A selection that has not settled yet is left to its deadline in pass.
            if (!s_.settle_deadline && !s_.exceptions.open && !s_.prompts.tenant_chooser_open) mark_selected_seen(s_);
            dirty_ = true;
            if (const auto action = map_key(event.key, s_))
                if (apply_action(s_, *action)) return LoopEnd{};
        }
        if (in.closed) terminal_failure("reading the terminal: the input ended");
        return std::nullopt;
    }

    AppState& s_;
    Effects& fx_;
    TerminalPort& port_;
    InputDecoder decoder_;
    // What the terminal shows now; empty means the next frame is drawn in full.
    std::optional<Buffer> shown_;
    MonoTime list_deadline_{};
    MonoTime eff_deadline_{};
    MonoTime last_flash_tick_{};
    std::int64_t last_minute_ = 0;
    bool dirty_ = false;
};

}  // namespace

LoopEnd run_event_loop(AppState& state, TerminalPort& port) {
    if (const auto error = enter_terminal(port)) terminal_failure(*error);
    // Made right after entering, so its destructor also runs when a later failure unwinds.
    TerminalGuard guard(port);
    // Checked before the loop starts any loads.
    if (!port.size()) terminal_failure("reading the terminal size");
    return BoardLoop(state, port).run();
}

}  // namespace kelvra
