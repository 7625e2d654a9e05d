#include "tui/tabs/fir.hpp"

#include "tui/tabs/tab_kit.hpp"
#include "tui/ui/detail_lines.hpp"

namespace kelvra {
namespace {

// FIR and RTE read the OFP's route: they load nothing of their own.
bool fir_loading(const AppState& s) { return s.ofp_slot.loading(); }

void draw_fir(Buffer& buf, const Rect& content, const Rect& panel, AppState& s) {
    draw_tab_lines(buf, content, panel, s, fir_tab_lines(s));
}

}  // namespace

const TabSpec fir_tab{DetailTab::Fir, "FIR", "Select a flight to load FIR data", "Loading…", fir_loading, nullptr,
                      false, nullptr, nullptr, nullptr, nullptr, draw_fir, nullptr, nullptr, nullptr, nullptr};

}  // namespace kelvra
