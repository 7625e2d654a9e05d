#include <fmt/format.h>

#include "core/terminal_safe.hpp"
#include "tui-kit/theme.hpp"
#include "tui/tabs/tab_table.hpp"
#include "tui/ui/draw.hpp"

namespace kelvra {
namespace {


using Hint = KeyHint;

void add_hints(Line& line, const std::vector<Hint>& hints, const Palette& p) {
    for (const auto& h : hints) {
        if (!line.empty()) line.push_back(Span{"  ", foreground(p.dim)});
        line.push_back(Span{h.key, foreground(p.key, true)});
        line.push_back(Span{h.label, foreground(p.dim)});
    }
}

std::string cursor(const AppState& s) { return (s.tick / 10) % 2 == 0 ? "█" : " "; }

void chooser_line(Line& line, const AppState& s, const Palette& p) {
    line.push_back(Span{"Tenant: ", foreground(p.warn, true)});
    if (const auto* choices = std::get_if<std::vector<TenantChoice>>(&s.prompts.tenant_choices)) {
        for (std::size_t i = 0; i < choices->size() && i < 9; ++i) {
            const auto& c = (*choices)[i];
            line.push_back(Span{fmt::format("[{}]", i + 1), foreground(p.key, true)});
            const bool active = s.profile_name && *s.profile_name == c.name;
            line.push_back(Span{fmt::format(" {}{}  ", terminal_safe(c.name), active ? " ▶" : ""), foreground(p.dim)});
        }
    }
    line.push_back(Span{"  [Esc] cancel", foreground(p.dim)});
}

void hint_line(Line& line, const AppState& s, const Palette& p) {
    if (s.detail_focused) {
        std::vector<Hint> h{{"[↑↓/jk]", " Scroll"}, {"[PgUp/Dn]", " Page"},
                            {"[Tab]", " " + tab_labels_text()},
                            {"[←→]", " Focus"},    {"[T]", " Tenant"},
                            {"[E]", " Exceptions"}, {"[D]", " EFF"},
                            {"[P]", " Package"},   {"[Q]", " Quit"}};
        for (auto& extra : current_tab_hints(s)) h.push_back(std::move(extra));
        add_hints(line, h, p);
    } else {
        add_hints(line,
                  {{"[↑↓/jk]", " Move"}, {"[PgUp/Dn]", " Page"}, {"[←→]", " Focus"}, {"[R]", " Reload"},
                   {"[S]", " Sort"}, {"[O]", " New OFP"}, {"[/]", " Search"}, {"[J]", " Jump"},
                   {"[W]", " Unseen"}, {"[Z]", s.marks.alerts ? " Bell: on" : " Bell: off"}, {"[T]", " Tenant"},
                   {"[E]", " Board"}, {"[D]", " EFF"}, {"[P]", " Package"}},
                  p);
        line.push_back(Span{"  ", foreground(p.dim)});
        line.push_back(Span{"[L]", foreground(p.key, true)});
        line.push_back(Span{" Theme: ", foreground(p.dim)});
        line.push_back(Span{std::string(theme_name(current_theme())), foreground(p.accent)});
        add_hints(line, {{"[Q]", " Quit"}}, p);
    }
    if (s.profile_name) line.push_back(Span{"  ● " + terminal_safe(*s.profile_name), foreground(p.accent, true)});
}

}  // namespace

void draw_footer(Buffer& buf, const Rect& area, const AppState& s) {
    const Palette& p = current_palette();
    Line line;
    if (s.prompts.tenant_chooser_open) {
        chooser_line(line, s, p);
    } else if (s.status_line) {
        line.push_back(Span{terminal_safe(*s.status_line), foreground(p.ok)});
        line.push_back(Span{"  [Esc] dismiss", foreground(p.dim)});
    } else if (s.prompts.jump) {
        line.push_back(Span{"Jump to: ", foreground(p.warn, true)});
        line.push_back(Span{terminal_safe(*s.prompts.jump), {}});
        line.push_back(Span{cursor(s), {}});
        line.push_back(Span{"  number, registration, airport or route  [Enter] go (again: next)  [Esc] cancel",
                            foreground(p.dim)});
    } else if (s.prompts.search) {
        line.push_back(Span{"Search: ", foreground(p.warn, true)});
        line.push_back(Span{terminal_safe(*s.prompts.search), {}});
        line.push_back(Span{cursor(s), {}});
        line.push_back(Span{"  [Enter] confirm  [Esc] cancel", foreground(p.dim)});
    } else {
        hint_line(line, s, p);
    }
    draw_line(buf, area.x, area.y, line, area.width);
}

}  // namespace kelvra
