// Keys into actions in every mode, with the mode precedence and the edge cases.
#include <gtest/gtest.h>

#include "tui/keys.hpp"

namespace kelvra {
namespace {

using K = ActionKind;

Key ch(char32_t c, bool ctrl = false) { return Key{KeyCode::character, c, 0, ctrl}; }
Key code(KeyCode c) { return Key{c}; }

// Reduces the mapped action to its kind for checks in which the character or number it carries
// does not matter; a key without an action stays empty.
std::optional<ActionKind> kind_of(const Key& key, const AppState& s) {
    const auto a = map_key(key, s);
    return a ? std::optional<ActionKind>(a->kind) : std::nullopt;
}

TEST(KeyMode, FirstModeThatHoldsWins) {
    // Nothing is closed along the way, so the modes pile up from the weakest to the strongest and
    // each check shows that the one just opened wins over all opened before it. An empty text
    // counts as an open prompt, because what matters is that the optional holds a value.
    AppState s;
    EXPECT_EQ(key_mode(s), KeyMode::Board);
    s.eff.override_prompt = OverridePrompt{};
    EXPECT_EQ(key_mode(s), KeyMode::OverridePrompt);
    s.note.prompt = "";
    EXPECT_EQ(key_mode(s), KeyMode::NotePrompt);
    s.ntm.codes_prompt = "";
    EXPECT_EQ(key_mode(s), KeyMode::CodesPrompt);
    s.prompts.search = "";
    EXPECT_EQ(key_mode(s), KeyMode::SearchPrompt);
    s.prompts.jump = "";
    EXPECT_EQ(key_mode(s), KeyMode::JumpPrompt);
    s.exceptions.open = true;
    EXPECT_EQ(key_mode(s), KeyMode::ExceptionBoard);
    s.prompts.tenant_chooser_open = true;
    EXPECT_EQ(key_mode(s), KeyMode::TenantChooser);
    s.popup = Popup{};
    EXPECT_EQ(key_mode(s), KeyMode::Popup);
}

TEST(KeyMap, PopupSwallowsAllButItsThreeKeys) {
    AppState s;
    s.popup = Popup{};
    EXPECT_EQ(kind_of(code(KeyCode::enter), s), K::DismissPopup);
    EXPECT_EQ(kind_of(code(KeyCode::escape), s), K::DismissPopup);
    EXPECT_EQ(kind_of(ch('o'), s), K::DismissPopup);
    EXPECT_EQ(kind_of(ch('O'), s), K::DismissPopup);
    EXPECT_EQ(kind_of(ch('q'), s), std::nullopt);
    // Even Ctrl+C does not quit while a popup is open.
    EXPECT_EQ(kind_of(ch('c', true), s), std::nullopt);
}

TEST(KeyMap, TenantChooserTakesDigitsOneToNine) {
    AppState s;
    s.prompts.tenant_chooser_open = true;
    // The digit travels as a number in the action's third field, and the character field stays 0.
    EXPECT_EQ(map_key(ch('1'), s), (Action{K::ChooseTenant, 0, 1}));
    EXPECT_EQ(map_key(ch('9'), s), (Action{K::ChooseTenant, 0, 9}));
    EXPECT_EQ(kind_of(ch('0'), s), std::nullopt);
    EXPECT_EQ(kind_of(ch('q'), s), std::nullopt);
    EXPECT_EQ(kind_of(code(KeyCode::escape), s), K::CloseTenantChooser);
}

TEST(KeyMap, ExceptionBoardByFocusedPane) {
    // The expected action by focus: flights while the list of flights has it, detail while the
    // detail pane has it. Only the up and down moves and Tab differ between the two. Tab switches
    // to the other pane, whereas right and left name a fixed pane and give the same action from
    // either. The q key does nothing here, so the exception board has to be closed before
    // quitting.
    struct Case {
        Key key;
        std::optional<ActionKind> flights, detail;
    } cases[] = {
        {code(KeyCode::up), K::ExceptionUp, K::ExceptionDetailUp},
        {ch('k'), K::ExceptionUp, K::ExceptionDetailUp},
        {code(KeyCode::down), K::ExceptionDown, K::ExceptionDetailDown},
        {ch('j'), K::ExceptionDown, K::ExceptionDetailDown},
        {code(KeyCode::right), K::FocusExceptionDetail, K::FocusExceptionDetail},
        {code(KeyCode::left), K::FocusExceptionFlights, K::FocusExceptionFlights},
        {code(KeyCode::tab), K::FocusExceptionDetail, K::FocusExceptionFlights},
        {code(KeyCode::page_up), K::ExceptionPageUp, K::ExceptionPageUp},
        {code(KeyCode::page_down), K::ExceptionPageDown, K::ExceptionPageDown},
        {code(KeyCode::home), K::ExceptionHome, K::ExceptionHome},
        {code(KeyCode::end), K::ExceptionEnd, K::ExceptionEnd},
        {code(KeyCode::enter), K::JumpToExceptionFlight, K::JumpToExceptionFlight},
        {code(KeyCode::escape), K::CloseExceptionBoard, K::CloseExceptionBoard},
        {ch('E'), K::CloseExceptionBoard, K::CloseExceptionBoard},
        {ch('a'), K::AckExceptionFlight, K::AckExceptionFlight},
        {ch('V'), K::ToggleExceptionView, K::ToggleExceptionView},
        {ch('u'), K::ToggleExceptionOpenAll, K::ToggleExceptionOpenAll},
        {ch('H'), K::CycleExceptionHorizon, K::CycleExceptionHorizon},
        {ch('r'), K::ReloadExceptions, K::ReloadExceptions},
        {ch('J'), std::nullopt, std::nullopt},
        {ch('K'), std::nullopt, std::nullopt},
        {ch('q'), std::nullopt, std::nullopt},
    };
    AppState s;
    s.exceptions.open = true;
    for (const auto& c : cases) {
        s.exceptions.detail_focused = false;
        EXPECT_EQ(kind_of(c.key, s), c.flights) << key_name(c.key);
        s.exceptions.detail_focused = true;
        EXPECT_EQ(kind_of(c.key, s), c.detail) << key_name(c.key);
    }
}

TEST(KeyMap, TextPromptsTakeCharactersAsTyped) {
    struct Prompt {
        // Returns a reference to the optional inside the state, so that one loop can open
        // whichever prompt the row names. The lambdas spell out a reference as return type;
        // otherwise they would return a copy and not convert to this pointer type.
        std::optional<std::string>& (*prompt)(AppState&);
        ActionKind input, backspace, submit, cancel;
    } prompts[] = {
        {[](AppState& s) -> auto& { return s.prompts.jump; }, K::JumpInput, K::JumpBackspace, K::JumpSubmit,
         K::JumpCancel},
        {[](AppState& s) -> auto& { return s.prompts.search; }, K::SearchInput, K::SearchBackspace, K::SearchSubmit,
         K::SearchCancel},
        {[](AppState& s) -> auto& { return s.note.prompt; }, K::NoteInput, K::NoteBackspace, K::NoteSubmit,
         K::NoteCancel},
    };
    for (const auto& p : prompts) {
        AppState s;
        // The state is new in each round, so this prompt alone is open and no stronger mode can
        // take the key.
        p.prompt(s) = "";
        EXPECT_EQ(map_key(ch(U'é'), s), (Action{p.input, U'é'}));
        // Ctrl is ignored while typing: Ctrl+Q enters a plain q instead of acting as a command.
        EXPECT_EQ(map_key(ch('q', true), s), (Action{p.input, U'q'}));
        EXPECT_EQ(kind_of(code(KeyCode::backspace), s), p.backspace);
        EXPECT_EQ(kind_of(code(KeyCode::enter), s), p.submit);
        EXPECT_EQ(kind_of(code(KeyCode::escape), s), p.cancel);
        // Tab and the arrows have no meaning in a text prompt and do not reach the board behind
        // it.
        EXPECT_EQ(kind_of(code(KeyCode::tab), s), std::nullopt);
        EXPECT_EQ(kind_of(code(KeyCode::up), s), std::nullopt);
    }
}

TEST(KeyMap, CodesPromptRaisesLettersAndDropsOthers) {
    AppState s;
    s.ntm.codes_prompt = "";
    std::u32string typed;
    // Small letters are raised, the comma and the space pass through, and the hyphen yields no
    // action, so eddf-x arrives as EDDFX.
    for (char32_t c : std::u32string(U"lszh, eddf-x"))
        if (const auto a = map_key(ch(c), s)) typed += a->ch;
    EXPECT_EQ(typed, U"LSZH, EDDFX");
    EXPECT_EQ(kind_of(code(KeyCode::enter), s), K::CodesSubmit);
}

TEST(KeyMap, OverridePromptTabTogglesUnlessTheChoiceIsFixed) {
    AppState s;
    s.eff.override_prompt = OverridePrompt{"", 0};
    EXPECT_EQ(kind_of(code(KeyCode::tab), s), K::OverrideToggle);
    EXPECT_EQ(map_key(ch('x'), s), (Action{K::OverrideInput, U'x'}));
    // With choice 2 there is nothing to switch, so Tab gives no action, whereas choice 0 can be
    // toggled.
    s.eff.override_prompt->briefing_choice = 2;
    EXPECT_EQ(kind_of(code(KeyCode::tab), s), std::nullopt);
}

TEST(KeyMap, BoardWithListFocus) {
    // Expected actions for a new state, where the list has the focus. Case matters for several
    // keys: j moves down but J opens the jump prompt, k moves up but K does nothing, and Ctrl+c
    // quits while Ctrl with a capital C does not. Ctrl also tells w, the next unseen flight, from
    // marking all as seen. The keys g, n and c are empty here because they belong to certain
    // detail tabs.
    struct Case {
        Key key;
        std::optional<ActionKind> action;
    } cases[] = {
        {code(KeyCode::up), K::ListUp},           {ch('k'), K::ListUp},
        {code(KeyCode::down), K::ListDown},       {ch('j'), K::ListDown},
        {code(KeyCode::page_up), K::ListPageUp},  {code(KeyCode::page_down), K::ListPageDown},
        {code(KeyCode::left), K::ToggleFocus},    {code(KeyCode::right), K::ToggleFocus},
        {code(KeyCode::tab), std::nullopt},       {ch('/'), K::OpenSearch},
        {ch('J'), K::OpenJump},                   {ch('d'), K::DownloadEff},
        {ch('P'), K::BuildPackage},               {ch('r'), K::Reload},
        {ch('S'), K::ToggleSort},                 {ch('h'), K::CycleHorizon},
        {ch('X'), K::ToggleAttention},            {ch('w'), K::NextUnseen},
        {ch('w', true), K::MarkAllSeen},          {ch('Z'), K::ToggleAlerts},
        {ch('q'), K::Quit},                       {ch('Q'), K::Quit},
        {ch('c', true), K::Quit},                 {ch('C', true), std::nullopt},
        {ch('t'), K::OpenTenantChooser},          {ch('L'), K::CycleTheme},
        {ch('e'), K::OpenExceptionBoard},         {ch('O'), K::RefreshOfp},
        {code(KeyCode::escape), K::CancelConfirm}, {code(KeyCode::enter), std::nullopt},
        {code(KeyCode::backspace), std::nullopt}, {code(KeyCode::home), std::nullopt},
        {code(KeyCode::back_tab), std::nullopt},  {code(KeyCode::del), std::nullopt},
        {code(KeyCode::function), std::nullopt},  {ch('5'), std::nullopt},
        {ch('K'), std::nullopt},                  {ch('v'), std::nullopt},
        {ch('y'), std::nullopt},                  {ch('a'), std::nullopt},
        {ch('g'), std::nullopt},                  {ch('m'), std::nullopt},
        {ch('n'), std::nullopt},                  {ch('c'), std::nullopt},
    };
    AppState s;
    for (const auto& c : cases) EXPECT_EQ(kind_of(c.key, s), c.action) << key_name(c.key);
}

TEST(KeyMap, BoardWithDetailFocus) {
    AppState s;
    // The same movement keys now scroll the detail, and Tab, which does nothing with the list
    // focused, goes to the next tab.
    s.detail_focused = true;
    EXPECT_EQ(kind_of(code(KeyCode::up), s), K::DetailScrollUp);
    EXPECT_EQ(kind_of(ch('j'), s), K::DetailScrollDown);
    EXPECT_EQ(kind_of(code(KeyCode::page_up), s), K::DetailPageUp);
    EXPECT_EQ(kind_of(code(KeyCode::page_down), s), K::DetailPageDown);
    EXPECT_EQ(kind_of(code(KeyCode::tab), s), K::NextTab);
    // The keys s, H and x give no action while the detail has the focus; the jump prompt opens
    // from either side.
    EXPECT_EQ(kind_of(ch('s'), s), std::nullopt);
    EXPECT_EQ(kind_of(ch('H'), s), std::nullopt);
    EXPECT_EQ(kind_of(ch('x'), s), std::nullopt);
    EXPECT_EQ(kind_of(ch('J'), s), K::OpenJump);
    // A detail move is its list move plus four.
    EXPECT_EQ(static_cast<int>(K::DetailPageDown), static_cast<int>(K::ListPageDown) + 4);
    // Ties the count to the last enumerator. An action added after ReloadExceptions makes this
    // fail until both are brought into line.
    EXPECT_EQ(static_cast<int>(K::ReloadExceptions), kActionCount - 1);
}

TEST(KeyMap, TabKeysOnlyOnTheirTabs) {
    AppState s;
    s.tab = DetailTab::Note;
    EXPECT_EQ(kind_of(ch('A'), s), K::AddNote);
    s.tab = DetailTab::Wx;
    EXPECT_EQ(kind_of(ch('g'), s), K::ToggleSigmets);
    s.tab = DetailTab::Rte;
    EXPECT_EQ(kind_of(ch('M'), s), K::OpenRouteMap);
    s.tab = DetailTab::Ntm;
    struct Case {
        // The source is kept as a plain number and cast below. The tests show b and f bound to
        // source 0, F to source 1 as long as no codes are set, and c to sources 1 and 2. Ctrl+c
        // still quits on this tab, yet Ctrl with a capital C opens the codes prompt, since only
        // the small letter is taken as quit.
        std::uint8_t source;
        bool codes;
        Key key;
        std::optional<ActionKind> action;
    } cases[] = {
        {0, false, ch('n'), K::CycleNotamSource},      {0, false, ch('U'), K::UpdateNotams},
        {0, false, ch('b'), K::ToggleBriefingPlan},    {1, false, ch('b'), std::nullopt},
        {0, false, ch('f'), K::ToggleFlightNotamFilter}, {1, false, ch('F'), K::CycleAirportSide},
        {1, true, ch('f'), std::nullopt},              {2, false, ch('f'), std::nullopt},
        {0, false, ch('c'), std::nullopt},             {1, false, ch('c'), K::OpenCodesPrompt},
        {2, false, ch('C'), K::OpenCodesPrompt},       {2, false, ch('C', true), K::OpenCodesPrompt},
        {2, false, ch('c', true), K::Quit},            {1, false, ch('i'), K::ToggleRelevantOnly},
        {0, false, ch('I'), std::nullopt},
    };
    for (const auto& c : cases) {
        s.ntm.source = static_cast<NotamSource>(c.source);
        // Both arms of the conditional need one common type, so the list is wrapped in an optional
        // explicitly; the other arm clears the codes left by the previous case.
        s.ntm.codes = c.codes ? std::optional<std::vector<std::string>>(std::vector<std::string>{"LSZH"})
                                : std::nullopt;
        EXPECT_EQ(kind_of(c.key, s), c.action) << int(c.source) << " " << key_name(c.key);
    }
}

TEST(KeyMap, PendingBuildTurnsDIntoTheBriefingToggle) {
    AppState s;
    // A pending build alone is not enough to change the key: choice 0 makes D toggle the briefing,
    // while choice 2 leaves it as the download although the build is still pending.
    s.eff_board.pending_build = FlightTarget{std::string("1")};
    s.eff_board.briefing_choice = 0;
    EXPECT_EQ(kind_of(ch('D'), s), K::ToggleBriefingPdf);
    s.eff_board.briefing_choice = 2;
    EXPECT_EQ(kind_of(ch('D'), s), K::DownloadEff);
}

}  // namespace
}  // namespace kelvra
