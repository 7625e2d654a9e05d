// One frame of the board at 200x60 with 2,000 flights: the selection moves one row, the
// whole frame (header, list, footer) is drawn, passed through the frame passes and diffed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/theme.hpp"
#include "tui/actions.hpp"
#include "tui/board_rows.hpp"
#include "tui/effects.hpp"
#include "tui/ui/draw.hpp"

namespace {

using namespace kelvra;

// Measures what one key press on a full board costs, from the action to the bytes for the
// terminal. StillClock stands in for the outside world: its time is fixed, it drops jobs and it
// opens nothing, so runs are repeatable. The state and a first frame are prepared once; each
// iteration then moves the selection, draws a new buffer, runs the frame passes and diffs it
// against the previous one, which it then replaces.
class StillClock final : public Effects {
public:
    UtcTime utc_now() override { return UtcTime::from_unix(1781505000); }
    MonoTime mono_now() override { return {}; }
    void spawn(std::string_view, Job) override {}
    std::optional<std::string> env(std::string_view) override { return std::nullopt; }
    std::optional<int> local_offset(const UtcTime&) override { return 3600; }
    bool start_watcher(std::shared_ptr<WatcherLink>) override { return false; }
    bool nothing_answers(std::string_view) override { return false; }
    std::optional<std::string> open_url(std::string_view) override { return std::nullopt; }
    std::optional<std::string> launch_url(std::string_view) override { return std::nullopt; }
    std::shared_ptr<const HubClient> new_client(const std::string&, std::string_view) override { return nullptr; }
};

std::vector<BoardFlightRow> flights() {
    std::vector<BoardFlightRow> rows;
    const char* phases[] = {"scheduled", "pre_flight", "airborne", "landed"};
    for (int i = 0; i < 2000; ++i) {
        BoardFlightRow f;
        // The two low bytes of i make each id distinct: 1999 gives 0xCF and 0x07, and the rest
        // stay zero.
        f.id = Uuid(std::array<std::uint8_t, 16>{static_cast<std::uint8_t>(i & 0xFF), static_cast<std::uint8_t>(i >> 8)});
        f.halvo_id = 10000 + i;
        f.flight_number = "ZZ" + std::to_string(1000 + i);
        f.dep = "EDDF";
        f.dest = "LOWW";
        f.aircraft_reg = "D-AB" + std::to_string(i % 100);
        f.aircraft_type = "A320";
        f.phase = phases[i % 4];
        f.plan_status = static_cast<BoardPlanStatus>(i % 4);
        f.exceptions_warn = i % 3;
        f.eff_mark = static_cast<EffMark>(i % 5);
        // Departures are 21 seconds apart and start 7000 seconds before the fixed time. Row 333 is
        // 7 seconds in the past, row 334 is 14 seconds ahead, and the last one is 34979 seconds
        // ahead.
        f.std = UtcTime::from_unix(1781505000 - 7000 + i * 21);
        rows.push_back(std::move(f));
    }
    return rows;
}

void BM_BoardFrameAfterOneRowMove(benchmark::State& state) {
    StillClock clock;
    AppState s;
    s.effects = &clock;
    s.flight_list.state = SlotState::Loaded;
    s.flight_list.flights = flights();
    s.header.info = HeaderInfo{3, std::string("3.64.0"), UtcTime::from_unix(1781504900)};
    s.profile_name = "ops";
    // Runs after the flights are set, since the board rows are built from the state.
    rebuild_board_rows(s, clock.utc_now(), std::nullopt);
    const Rect area{0, 0, 200, 60};
    Buffer previous(area);
    draw_frame(previous, area, s);
    bool down = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The selection turns round at both ends, so that each iteration really moves it by one
        // row.
        if (s.selected_row == 0) down = true;
        if (s.selected_row + 1 == s.board_rows.size()) down = false;
        apply_action(s, Action{down ? ActionKind::ListDown : ActionKind::ListUp});
        // A fresh buffer is made for every frame, so its allocation is part of the measured time.
        Buffer next(area);
        draw_frame(next, area, s);
        apply_screen_bg(next, current_palette());
        blank_control_cells(next);
        const std::string out = diff_buffers(previous, next);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        previous = std::move(next);
    }
    state.counters["board_rows"] = static_cast<double>(s.board_rows.size());
    // This is the size of the last diff only, not a sum or an average.
    state.counters["diff_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BoardFrameAfterOneRowMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
