#pragma once
// Keys into actions: the mode the state is in decides which table reads the key.
#include <cstdint>
#include <optional>

#include "tui-kit/input_decoder.hpp"
#include "tui/state.hpp"

namespace kelvra {

// The list moves and the detail moves keep their order: a detail move is its list move + 4.
enum class ActionKind : std::uint8_t {
    ListUp, ListDown, ListPageUp, ListPageDown,
    DetailScrollUp, DetailScrollDown, DetailPageUp, DetailPageDown,
    NextTab, ToggleFocus, DownloadEff, BuildPackage, Reload, ToggleSort, CycleHorizon, ToggleAttention,
    OpenSearch, OpenJump, JumpInput, NextUnseen, MarkAllSeen, ToggleAlerts,
    JumpBackspace, JumpSubmit, JumpCancel,
    SearchInput, SearchBackspace, SearchSubmit, SearchCancel,
    AddNote, NoteInput, NoteBackspace, NoteSubmit, NoteCancel,
    OverrideInput, OverrideBackspace, OverrideSubmit, OverrideCancel, OverrideToggle, ToggleBriefingPdf,
    CancelConfirm, DismissPopup, Quit, OpenTenantChooser, CycleTheme, ChooseTenant, CloseTenantChooser,
    CycleNotamSource, UpdateNotams, ToggleFlightNotamFilter, ToggleBriefingPlan,
    OpenCodesPrompt, CodesInput, CodesBackspace, CodesSubmit, CodesCancel,
    ToggleRelevantOnly, ToggleSigmets, CycleAirportSide, RefreshOfp, OpenRouteMap,
    OpenExceptionBoard, CloseExceptionBoard, ExceptionUp, ExceptionDown,
    FocusExceptionDetail, FocusExceptionFlights, ExceptionDetailUp, ExceptionDetailDown,
    ExceptionPageUp, ExceptionPageDown, ExceptionHome, ExceptionEnd,
    ToggleExceptionView, AckExceptionFlight, JumpToExceptionFlight, ToggleExceptionOpenAll,
    CycleExceptionHorizon, ReloadExceptions,
};
inline constexpr int kActionCount = 79;

// The five input actions carry the typed character, ChooseTenant its digit 1 to 9.
struct Action {
    ActionKind kind = ActionKind::Quit;
    char32_t ch = 0;
    std::uint8_t digit = 0;
    friend bool operator==(const Action&, const Action&) = default;
};

enum class KeyMode : std::uint8_t {
    Popup, TenantChooser, ExceptionBoard, JumpPrompt, SearchPrompt, CodesPrompt, NotePrompt, OverridePrompt, Board,
};

// The first mode that holds, in the order of KeyMode.
KeyMode key_mode(const AppState& state);

// A letter key in either case (`lower` is the lower-case letter).
bool key_is_letter(const Key& key, char lower);

// The action of one key press, or none.
std::optional<Action> map_key(const Key& key, const AppState& state);

}  // namespace kelvra
