/*
 * Runs one session of the board, from the saved preferences to their write-back. It fills an
 * AppState, hands it to the event loop on the terminal, and then leaves in a fixed order. An
 * exception from the loop is kept rather than passed on at once, so the temporary pages are
 * deleted and the preferences saved in that case too.
 */
#include "tui/run_tui.hpp"

#include <exception>

#include "config/profile_store.hpp"
#include "core/error_chain.hpp"
#include "core/failure.hpp"
#include "tui-kit/glyph_mode.hpp"
#include "tui-kit/terminal.hpp"
#include "tui-kit/theme.hpp"
#include "tui/effects.hpp"
#include "tui/event_loop.hpp"
#include "tui/tui_prefs.hpp"

namespace kelvra {
namespace {

// A failure to load the profiles becomes the text the tenant chooser holds in place of choices, so
// the board still starts.
std::variant<std::vector<TenantChoice>, std::string> tenant_choices_of(const Environment& env) {
    try {
        std::vector<TenantChoice> choices;
        for (const auto& [name, profile] : load_profiles(env).profiles)
            choices.push_back({name, profile.api_key, profile.base_url, profile.web_app_url});
        return choices;
    } catch (...) {
        return error_outer_message(std::current_exception());
    }
}

}  // namespace

void run_tui(TuiStart start, Io& io) {
    const LineSink lines = [&io](std::string_view line) { io.err(std::string(line) + "\n"); };
    const std::optional<Prefs> saved = read_saved_prefs(io.env, lines);
    // Declared before `state`, which keeps a plain pointer to it, so it is destroyed after the
    // state.
    SystemEffects fx(io.env, lines, start.limits);
    const EnvLookup lookup = [&fx](std::string_view name) { return fx.env(name); };
    set_current_theme(choose_theme(lookup, saved, lines));

    AppState state;
    state.client = fx.new_client(start.hub_url, start.api_key);
    state.effects = &fx;
    state.window_from_text = std::move(start.window_from);
    state.window_to_text = std::move(start.window_to);
    state.profile_name = std::move(start.profile);
    state.web_app = std::move(start.web_app);
    apply_saved_prefs(state, saved);
    state.prompts.tenant_choices = tenant_choices_of(io.env);
    state.ascii_mode = detect_ascii_mode(lookup);

    // Until tui.toml is written: a closing terminal's second hang-up waits for it.
    StopSignalHold hold;
    LoopEnd end;
    std::exception_ptr failure;
    try {
        // Checked inside the try, so a missing terminal takes the same way out as an error of the
        // loop.
        const auto descriptors = io.terminal_descriptors();
        if (!descriptors || !io.in_is_terminal || !io.out_is_terminal)
            throw Failure(FailureKind::Other, "`tui` needs a terminal: standard input and output must both be one");
        // Local to the try block: its destructor has run before the saving and error handling
        // below.
        PosixTerminal terminal(descriptors->in, descriptors->out);
        end = run_event_loop(state, terminal);
    } catch (...) {
        failure = std::current_exception();
    }
    fx.delete_temp_pages();  // before a signal is raised again, which skips destructors
    const Prefs next = prefs_to_save(state, saved, current_theme());
    if (prefs_need_write(saved, next)) save_prefs(io.env, next, lines);
    hold.release();  // a signal kept meanwhile ends the process now, before any error report
    // The error goes first; the signal is raised again only when the loop returned normally.
    if (failure) std::rethrow_exception(failure);
    if (end.stop_signal != 0) reraise_signal(end.stop_signal);
}

}  // namespace kelvra
