// Arbitrary typing into the board's text prompts (search, jump, NOTAM codes, note, override
// reason): the first byte picks the prompt that is open, the rest are terminal bytes decoded
// and applied as the board's loop does, then the frame is drawn. Prompts always hold valid
// UTF-8 within their bounds and the codes prompt only what the codes parser reads. The same
// bytes also go straight to the codes parser and the search hits' source-id reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "client/hub_client.hpp"
#include "models/ops/eff_readiness.hpp"
#include "text-fmt/utf8.hpp"
#include "tui-kit/cell_buffer.hpp"
#include "tui-kit/input_decoder.hpp"
#include "tui/actions.hpp"
#include "tui/board_flight.hpp"
#include "tui/board_rows.hpp"
#include "tui/effects.hpp"
#include "tui/eff/eff_messages.hpp"
#include "tui/keys.hpp"
#include "tui/tabs/ntm_rows.hpp"
#include "tui/selection.hpp"
#include "tui/state.hpp"
#include "tui/ui/draw.hpp"

namespace {

using namespace kelvra;

const UtcTime kNow = UtcTime::from_unix(1781505000);  // 2026-06-15T06:30:00Z

// Jobs are dropped unrun: the prompts' texts are what is under test, not the hub.
class QuietEffects final : public Effects {
public:
    UtcTime utc_now() override { return kNow; }
    MonoTime mono_now() override { return MonoTime{}; }
    void spawn(std::string_view, Job) override {}
    std::optional<std::string> env(std::string_view) override { return std::nullopt; }
    std::optional<int> local_offset(const UtcTime&) override { return 0; }
    bool start_watcher(std::shared_ptr<WatcherLink>) override { return false; }
    bool nothing_answers(std::string_view) override { return false; }
    std::optional<std::string> open_url(std::string_view) override { return std::nullopt; }
    std::optional<std::string> launch_url(std::string_view) override { return std::nullopt; }
    std::shared_ptr<const HubClient> new_client(const std::string&, std::string_view) override { return nullptr; }
};

BoardFlightRow row(int n, std::int64_t departs_in) {
    BoardFlightRow r;
    r.id = *Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n));
    r.halvo_id = n;
    r.flight_number = "ZZ" + std::to_string(n);
    r.dep = "EDDF";
    r.dest = "LOWW";
    r.phase = "scheduled";
    r.std = kNow.plus_seconds(departs_in);
    return r;
}

void board(AppState& s, QuietEffects& fx) {
    static const auto client = std::make_shared<const HubClient>(HubClient::new_tenant("http://127.0.0.1:9", "k"));
    s.effects = &fx;
    s.client = client;
    s.horizon = Horizon::All;
    s.flight_list.state = SlotState::Loaded;
    s.flight_list.flights = {row(1, 3600), row(2, 7200), row(3, 18000)};
    rebuild_board_rows(s, kNow, std::nullopt);
    // An R7 failure, so P on the EFF tab opens the override prompt.
    auto eff = std::make_shared<FlightReadiness>();
    RuleResult r7;
    r7.id = "R7";
    r7.status = "fail";
    r7.blocking = true;
    eff->report.rules = {r7};
    s.eff.slot.state = SlotState::Loaded;
    s.eff.slot.value = eff;
}

void open_prompt(AppState& s, std::uint8_t which) {
    switch (which % 6) {
        case 0: s.prompts.search = std::string(); break;
        case 1: s.prompts.jump = std::string(); break;
        case 2:
            s.tab = DetailTab::Ntm;
            s.ntm.source = NotamSource::Airport;
            s.ntm.codes_prompt = std::string();
            break;
        case 3:
            s.tab = DetailTab::Note;
            s.note.prompt = std::string();
            break;
        case 4:
            s.tab = DetailTab::Eff;
            s.eff.override_prompt = OverridePrompt{std::string(), 1, {"R7"}};
            break;
        default: break;  // the board's own keys open them
    }
}

bool code_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void check_codes(const std::vector<std::string>& codes) {
    std::set<std::string> seen;
    for (const auto& code : codes) {
        if (code.empty() || !seen.insert(code).second) std::abort();
        for (char c : code)
            if (c == ',' || c == ' ' || (c >= 'a' && c <= 'z')) std::abort();
    }
}

void check_prompts(const AppState& s) {
    for (const auto* p : {&s.prompts.search, &s.prompts.jump, &s.note.prompt})
        if (*p && !utf8::is_valid(**p)) std::abort();
    const auto& reason = s.eff.override_prompt;
    if (reason && (!utf8::is_valid(reason->text) || utf8::length(reason->text) > 500)) std::abort();
    if (s.ntm.codes_prompt) {
        if (s.ntm.codes_prompt->size() > 100) std::abort();
        for (char c : *s.ntm.codes_prompt)
            if (!code_char(c) && c != ',' && c != ' ') std::abort();
    }
    if (s.ntm.codes) {
        check_codes(*s.ntm.codes);
        for (const auto& code : *s.ntm.codes)
            for (char c : code)
                if (!code_char(c)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    check_codes(parse_code_list(bytes));
    if (const auto number = halvo_number_of(bytes))
        if (halvo_number_of(std::to_string(*number)) != number) std::abort();

    QuietEffects fx;
    AppState s;
    board(s, fx);
    open_prompt(s, data[0]);
    InputDecoder decoder;
    auto events = decoder.feed(bytes);
    for (auto& e : decoder.expire()) events.push_back(std::move(e));
    for (const InputEvent& event : events) {
        if (event.kind != InputEvent::Kind::key) continue;
        if (!s.settle_deadline && !s.exceptions.open && !s.prompts.tenant_chooser_open) mark_selected_seen(s);
        const auto action = map_key(event.key, s);
        if (!action) continue;
        if (action->kind == ActionKind::Quit) break;
        apply_action(s, *action);
        check_prompts(s);
    }
    Buffer buf(Rect{0, 0, 100, 30});
    draw_frame(buf, buf.area(), s);
    return 0;
}
