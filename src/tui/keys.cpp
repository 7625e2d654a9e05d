/*
 * Turns a key press into at most one action without changing the state. The state first decides
 * the mode, that is, which overlay or prompt owns the keyboard, and the mode picks the function
 * that reads the key. A key the mode has no use for gives no action and isn't passed on to the
 * board underneath. On the board itself, keys left over after the shared ones go to the current
 * tab.
 */
#include "tui/keys.hpp"

#include "tui/tabs/tab_table.hpp"

namespace kelvra {

// Accepts both cases, with the capital found by offset: 'k' - 'a' + 'A' is 'K'. So `lower` must be
// a letter from a to z. Ctrl isn't looked at.
bool key_is_letter(const Key& key, char lower) {
    return key.code == KeyCode::character &&
           (key.ch == static_cast<char32_t>(lower) || key.ch == static_cast<char32_t>(lower - 'a' + 'A'));
}

namespace {

using K = ActionKind;

Action act(ActionKind kind) { return Action{kind}; }

// Case matters here, which lets 'j' and 'J' mean different things.
bool is_char(const Key& key, char32_t c) { return key.code == KeyCode::character && key.ch == c; }

bool is_letter(const Key& key, char lower) { return key_is_letter(key, lower); }

std::optional<Action> popup_key(const Key& key) {
    if (key.code == KeyCode::enter || key.code == KeyCode::escape || is_letter(key, 'o')) return act(K::DismissPopup);
    return std::nullopt;
}

std::optional<Action> chooser_key(const Key& key) {
    if (key.code == KeyCode::escape) return act(K::CloseTenantChooser);
    // The range check comes before the subtraction and keeps the choice between 1 and 9: '3' gives
    // 3, and '0' gives no action.
    if (key.code == KeyCode::character && key.ch >= U'1' && key.ch <= U'9')
        return Action{K::ChooseTenant, 0, static_cast<std::uint8_t>(key.ch - U'0')};
    return std::nullopt;
}

// `detail` says whether the detail pane has the focus. It changes only up, down, k, j and Tab; the
// other keys act the same in both panes.
std::optional<Action> exception_key(const Key& key, bool detail) {
    switch (key.code) {
        case KeyCode::up: return act(detail ? K::ExceptionDetailUp : K::ExceptionUp);
        case KeyCode::down: return act(detail ? K::ExceptionDetailDown : K::ExceptionDown);
        case KeyCode::right: return act(K::FocusExceptionDetail);
        case KeyCode::left: return act(K::FocusExceptionFlights);
        case KeyCode::tab: return act(detail ? K::FocusExceptionFlights : K::FocusExceptionDetail);
        case KeyCode::page_up: return act(K::ExceptionPageUp);
        case KeyCode::page_down: return act(K::ExceptionPageDown);
        case KeyCode::home: return act(K::ExceptionHome);
        case KeyCode::end: return act(K::ExceptionEnd);
        case KeyCode::enter: return act(K::JumpToExceptionFlight);
        case KeyCode::escape: return act(K::CloseExceptionBoard);
        default: break;
    }
    if (is_char(key, U'k')) return act(detail ? K::ExceptionDetailUp : K::ExceptionUp);
    if (is_char(key, U'j')) return act(detail ? K::ExceptionDetailDown : K::ExceptionDown);
    if (is_letter(key, 'e')) return act(K::CloseExceptionBoard);
    if (is_letter(key, 'a')) return act(K::AckExceptionFlight);
    if (is_letter(key, 'v')) return act(K::ToggleExceptionView);
    if (is_letter(key, 'u')) return act(K::ToggleExceptionOpenAll);
    if (is_letter(key, 'h')) return act(K::CycleExceptionHorizon);
    if (is_letter(key, 'r')) return act(K::ReloadExceptions);
    return std::nullopt;
}

// The four actions in which the prompts differ, so one function can serve them all.
struct PromptActions {
    ActionKind input, backspace, submit, cancel;
};

// Folds small letters to capitals, so 'k' becomes 'K'. Digits, capitals, comma and space pass
// unchanged; other characters give nothing and the key is dropped.
std::optional<char32_t> codes_char(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U',' || c == U' ') return c;
    return std::nullopt;
}

std::optional<Action> prompt_key(const Key& key, const PromptActions& a, KeyMode mode, const AppState& state) {
    switch (key.code) {
        case KeyCode::character:
            if (mode == KeyMode::CodesPrompt) {
                if (auto c = codes_char(key.ch)) return Action{a.input, *c};
                return std::nullopt;
            }
            return Action{a.input, key.ch};
        case KeyCode::backspace: return act(a.backspace);
        case KeyCode::enter: return act(a.submit);
        case KeyCode::escape: return act(a.cancel);
        case KeyCode::tab:
            // The mode test must come first: only in this mode does key_mode guarantee that
            // override_prompt is set and may be dereferenced.
            if (mode == KeyMode::OverridePrompt && state.eff.override_prompt->briefing_choice != 2)
                return act(K::OverrideToggle);
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::optional<Action> board_key(const Key& key, const AppState& s) {
    // Has to precede the letter table, where 'd' downloads the EFF. Without a pending build, or
    // with briefing choice 2, the key falls through to that meaning.
    if (is_letter(key, 'd') && s.eff_board.pending_build && s.eff_board.briefing_choice != 2)
        return act(K::ToggleBriefingPdf);
    if (key.code == KeyCode::escape) return act(K::CancelConfirm);
    const bool focused = s.detail_focused;
    switch (key.code) {
        case KeyCode::up: return act(focused ? K::DetailScrollUp : K::ListUp);
        case KeyCode::down: return act(focused ? K::DetailScrollDown : K::ListDown);
        case KeyCode::page_up: return act(focused ? K::DetailPageUp : K::ListPageUp);
        case KeyCode::page_down: return act(focused ? K::DetailPageDown : K::ListPageDown);
        // Both arrows toggle, so pressing the same one twice returns the focus to where it was.
        case KeyCode::left:
        case KeyCode::right: return act(K::ToggleFocus);
        // Tab changes tabs only while the detail pane has the focus.
        case KeyCode::tab: return focused ? std::optional<Action>(act(K::NextTab)) : std::nullopt;
        default: break;
    }
    if (key.code != KeyCode::character) return std::nullopt;
    // Returns before the tab sees the key, so no tab can give Ctrl+C another meaning.
    if (key.ctrl && key.ch == U'c') return act(K::Quit);
    // Exact case, since capital 'J' opens the jump prompt below. A capital 'K' isn't taken here
    // and goes on to the current tab.
    if (is_char(key, U'k')) return act(focused ? K::DetailScrollUp : K::ListUp);
    if (is_char(key, U'j')) return act(focused ? K::DetailScrollDown : K::ListDown);
    if (is_char(key, U'/')) return act(K::OpenSearch);
    if (is_char(key, U'J')) return act(K::OpenJump);
    if (is_letter(key, 'w')) return act(key.ctrl ? K::MarkAllSeen : K::NextUnseen);
    struct Plain {
        char letter;
        ActionKind kind;
    };
    // These letters work in either case and with either pane focused. They are tried before the
    // tab's own keys, so a tab that wants one of them won't receive it.
    static constexpr Plain kPlain[] = {{'d', K::DownloadEff},       {'p', K::BuildPackage},
                                       {'r', K::Reload},            {'z', K::ToggleAlerts},
                                       {'q', K::Quit},              {'t', K::OpenTenantChooser},
                                       {'l', K::CycleTheme},        {'e', K::OpenExceptionBoard},
                                       {'o', K::RefreshOfp}};
    for (const auto& p : kPlain)
        if (is_letter(key, p.letter)) return act(p.kind);
    // With the detail pane focused, s, h and x are free for the current tab.
    if (!focused) {
        if (is_letter(key, 's')) return act(K::ToggleSort);
        if (is_letter(key, 'h')) return act(K::CycleHorizon);
        if (is_letter(key, 'x')) return act(K::ToggleAttention);
    }
    return current_tab_key(key, s);
}

}  // namespace

// The order is the priority when several are open: a popup over the exception board gets the keys
// first, and once it is gone the board has them again. Anything new that takes over the keyboard
// needs its place in this order.
KeyMode key_mode(const AppState& s) {
    if (s.popup) return KeyMode::Popup;
    if (s.prompts.tenant_chooser_open) return KeyMode::TenantChooser;
    if (s.exceptions.open) return KeyMode::ExceptionBoard;
    if (s.prompts.jump) return KeyMode::JumpPrompt;
    if (s.prompts.search) return KeyMode::SearchPrompt;
    if (s.ntm.codes_prompt) return KeyMode::CodesPrompt;
    if (s.note.prompt) return KeyMode::NotePrompt;
    if (s.eff.override_prompt) return KeyMode::OverridePrompt;
    return KeyMode::Board;
}

std::optional<Action> map_key(const Key& key, const AppState& state) {
    const KeyMode mode = key_mode(state);
    switch (mode) {
        case KeyMode::Popup: return popup_key(key);
        case KeyMode::TenantChooser: return chooser_key(key);
        // The exception board keeps its own focus flag, apart from the board's detail_focused.
        case KeyMode::ExceptionBoard: return exception_key(key, state.exceptions.detail_focused);
        case KeyMode::JumpPrompt:
            return prompt_key(key, {K::JumpInput, K::JumpBackspace, K::JumpSubmit, K::JumpCancel}, mode, state);
        case KeyMode::SearchPrompt:
            return prompt_key(key, {K::SearchInput, K::SearchBackspace, K::SearchSubmit, K::SearchCancel}, mode, state);
        case KeyMode::CodesPrompt:
            return prompt_key(key, {K::CodesInput, K::CodesBackspace, K::CodesSubmit, K::CodesCancel}, mode, state);
        case KeyMode::NotePrompt:
            return prompt_key(key, {K::NoteInput, K::NoteBackspace, K::NoteSubmit, K::NoteCancel}, mode, state);
        case KeyMode::OverridePrompt:
            return prompt_key(key, {K::OverrideInput, K::OverrideBackspace, K::OverrideSubmit, K::OverrideCancel},
                              mode, state);
        case KeyMode::Board: return board_key(key, state);
    }
    // Each case above returns, so this is reached only by a value outside the listed modes.
    return std::nullopt;
}

}  // namespace kelvra
