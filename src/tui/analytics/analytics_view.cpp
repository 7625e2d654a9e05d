/*
 * Runs the analytics screen on the calling thread. Each pass drains the message queue into the
 * state, draws if something changed, waits briefly for input and applies the decoded keys. Keys
 * that need the hub go through the injected effects, with the generation their loads must carry to
 * be accepted later. Frames go out as differences from the last one written.
 */
#include "tui/analytics/analytics_view.hpp"

#include <stdexcept>
#include <utility>

#include "tui-kit/cell_buffer.hpp"
#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/input_decoder.hpp"
#include "tui/analytics/analytics_draw.hpp"
#include "tui/analytics/analytics_keys.hpp"

namespace kelvra {
namespace {

// Also paces an idle loop: about 20 passes a second, each moving the spinner one tick while a slot
// is loading.
constexpr int kAnalyticsInputWaitMs = 50;

// The frame on screen and the one being drawn; a new console size starts both afresh.
class AnalyticsFrames {
public:
    void draw(TerminalPort& terminal, AnalyticsState& state, bool ascii) {
        const auto size = terminal.size();
        if (!size) throw std::runtime_error("reading the terminal size failed");
        const Rect area{0, 0, size->columns, size->rows};
        if (next_.area() != area) {
            next_ = Buffer(area);
            shown_ = Buffer(Rect{});  // the whole frame goes out
        }
        next_.reset();
        draw_analytics_screen(next_, state);
        blank_control_cells(next_);
        if (ascii) asciify_buffer(next_);
        if (!terminal.write(diff_buffers(shown_, next_))) throw std::runtime_error("writing to the terminal failed");
        // Swapped after the write succeeded, so shown_ matches what was sent. next_ gets the older
        // frame, which the reset at the next draw wipes.
        std::swap(shown_, next_);
    }
    // The screen no longer shows the last frame: the next one goes out whole.
    void forget_shown() { shown_ = Buffer(Rect{}); }

private:
    Buffer shown_{Rect{}};
    Buffer next_{Rect{}};
};

}  // namespace

int run_analytics_view(TerminalPort& terminal, AnalyticsState& state, AnalyticsChannel& receiver,
                       std::shared_ptr<const HubClient> client, bool ascii, const AnalyticsEffects& effects) {
    AnalyticsFrames frames;
    InputDecoder decoder;
    bool redraw = true;
    for (;;) {
        // The apply call stands left of the ||, so it runs for each message even after one has
        // landed. A batch of stale messages leaves this false and causes no draw by itself.
        bool applied = false;
        while (auto message = receiver.try_receive()) applied = apply_analytics_message(state, std::move(*message)) || applied;
        bool draw = applied || redraw;
        if (state.any_loading()) {
            ++state.spinner_tick;
            draw = true;
        }
        if (draw) frames.draw(terminal, state, ascii);

        const TerminalInput input = terminal.wait_input(kAnalyticsInputWaitMs);
        // Checked before closed, so a signal that arrives together with the end of input still
        // gives its number.
        if (input.stop_signal != 0) return input.stop_signal;
        if (input.closed) throw std::runtime_error("reading the terminal's input failed: it ended");
        // Drawing again is not enough here: the diff against the old frame would leave out cells
        // that did not change.
        if (input.redraw) frames.forget_shown();
        redraw = input.resized || input.redraw;
        std::vector<InputEvent> events;
        if (!input.bytes.empty()) events = decoder.feed(input.bytes);
        else if (decoder.pending()) events = decoder.expire();
        for (const InputEvent& event : events) {
            if (event.kind != InputEvent::Kind::key) continue;  // pastes mean nothing here
            redraw = true;
            const AnalyticsKeyResult result = apply_analytics_key(state, event.key);
            switch (result.kind) {
            case AnalyticsKeyResult::Kind::none: break;
            // Returns at once; later events of the same batch are not applied.
            case AnalyticsKeyResult::Kind::quit: return 0;
            case AnalyticsKeyResult::Kind::reload: effects.spawn_loads(client, state.generation); break;
            case AnalyticsKeyResult::Kind::switch_tenant: {
                const ProfileChoice chosen = state.profiles.at(result.profile);
                // The client comes first: if client_for throws, the state has not been switched.
                // The loads come last, so they carry the generation as it stands after
                // begin_tenant_switch.
                client = effects.client_for(chosen);
                begin_tenant_switch(state, result.profile);
                effects.spawn_loads(client, state.generation);
                break;
            }
            }
        }
    }
}

}  // namespace kelvra
