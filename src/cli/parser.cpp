/*
 * Parses the argument list into nested Matches, or into a ParseExit with the exit code and text to
 * end on. Parser reads the tokens from left to right and keeps a stack of levels, one per command
 * chosen so far; a subcommand word pushes a level, and an option's values go to the level that
 * defines it. After the last token, finish checks the relations between arguments and fills in
 * defaults, and run folds the stack into one Matches. usage_error gives errors found after parsing
 * the same layout.
 */
#include "cli/parser.hpp"

#include <algorithm>
#include <optional>

#include "cli/help_text.hpp"
#include "cli/suggestions.hpp"
#include "cli/value_parsers.hpp"
#include "text-fmt/join_texts.hpp"

namespace kelvra::cli {
namespace {

// One command level of the line being parsed.
struct Level {
    const CommandSpec* spec;
    Matches matches;
    std::vector<std::string_view> given;  // ids given on the line, in order
    // How many positionals of this command are already filled, and so the index of the next one.
    std::size_t next_positional = 0;
    // Decides in finish whether a group without a subcommand gets its whole help page or a short
    // error.
    bool saw_tokens = false;
};

// Puts the detail straight below the message and the tip after a blank line, then the usage of the
// command in `path`. Empty parts leave no line behind.
std::string format_error(const CommandPath& path, std::string_view message, std::string_view tip = {},
                         std::string_view detail = {}) {
    std::string out = "error: " + std::string(message) + "\n";
    if (!detail.empty()) out += std::string(detail) + "\n";
    if (!tip.empty()) out += "\n  tip: " + std::string(tip) + "\n";
    out += "\nUsage: " + usage_line(path) + "\n\nFor more information, try '--help'.\n";
    return out;
}

// Good for one run: the result is moved out of levels_. path_.chain and levels_ grow together, one
// entry per command, so the path in errors and help is that of the current level.
class Parser {
public:
    Parser(const CommandSpec& root, std::string_view program_name, const std::vector<std::string>& args)
        : args_(args) {
        path_.program_name = std::string(program_name);
        path_.chain.push_back(&root);
        levels_.push_back(Level{&root, Matches(root), {}, 0, false});
    }

    std::variant<Matches, ParseExit> run() {
        // pos_ is a member because take_option moves it forward when it consumes the next token as
        // a value.
        for (pos_ = 0; pos_ < args_.size(); ++pos_) {
            if (std::optional<ParseExit> exit = step(args_[pos_])) return std::move(*exit);
        }
        if (std::optional<ParseExit> exit = finish()) return std::move(*exit);
        // Nest the matches bottom-up.
        while (levels_.size() > 1) {
            // Moves the innermost level out before popping it, then hands its matches to the
            // parent. With top, admin and sources on the stack, sources goes into admin first,
            // then admin into top.
            Level last = std::move(levels_.back());
            levels_.pop_back();
            levels_.back().matches.set_subcommand(std::string(last.spec->name), std::move(last.matches));
        }
        return std::move(levels_.front().matches);
    }

private:
    Level& current() { return levels_.back(); }

    ParseExit error(std::string_view message, std::string_view tip = {}, std::string_view detail = {}) {
        return ParseExit{2, true, format_error(path_, message, tip, detail)};
    }

    std::optional<ParseExit> step(const std::string& tok) {
        // Only the first `--` is a separator. Later ones, like anything else starting with a
        // hyphen, go to word() as plain text.
        if (!only_positionals_ && tok == "--") {
            only_positionals_ = true;
            current().saw_tokens = true;
            return std::nullopt;
        }
        if (!only_positionals_ && tok.size() > 2 && tok.compare(0, 2, "--") == 0) return long_option(tok);
        // A lone `-` is too short for this test and is taken as a word.
        if (!only_positionals_ && tok.size() > 1 && tok[0] == '-') return short_option(tok);
        return word(tok);
    }

    // Finds an option of the current command, or a global one of an ancestor.
    std::pair<const ArgSpec*, Level*> find_option(std::string_view long_name, char short_name) {
        // Searches from the innermost level outwards, so a command's own option wins over an
        // ancestor's global one of the same name.
        for (std::size_t i = levels_.size(); i-- > 0;) {
            Level& level = levels_[i];
            for (const ArgSpec& a : level.spec->args) {
                if (a.positional() || (i + 1 < levels_.size() && !a.is_global)) continue;
                // A short_name of 0 means the search is by long name, hidden aliases included.
                bool hit = short_name != 0 ? a.short_name == short_name
                                           : (a.long_name == long_name ||
                                              std::find(a.hidden_aliases.begin(), a.hidden_aliases.end(),
                                                        long_name) != a.hidden_aliases.end());
                if (hit) return {&a, &level};
            }
        }
        return {nullptr, nullptr};
    }

    // Candidates for the tip after an unknown option. They follow the reach rule of find_option,
    // but hidden options and aliases are left out so that a tip doesn't reveal them.
    std::vector<std::string_view> visible_long_names() {
        std::vector<std::string_view> names;
        for (std::size_t i = 0; i < levels_.size(); ++i)
            for (const ArgSpec& a : levels_[i].spec->args)
                if (!a.positional() && !a.is_hidden && (a.is_global || i + 1 == levels_.size()))
                    names.push_back(a.long_name);
        names.push_back("help");
        if (current().spec->has_version) names.push_back("version");
        return names;
    }

    std::optional<ParseExit> help_exit() {
        return ParseExit{0, false, help_page(path_)};
    }

    std::optional<ParseExit> long_option(const std::string& tok) {
        std::string_view body = std::string_view(tok).substr(2);
        std::optional<std::string_view> inline_value;
        // Splits at the first `=` only: `--set=a=b` gives the name `set` and the value `a=b`.
        // `--set=` gives an empty value, which differs from none.
        if (std::size_t eq = body.find('='); eq != std::string_view::npos) {
            inline_value = body.substr(eq + 1);
            body = body.substr(0, eq);
        }
        // Ends the parse at once, so help appears even when required arguments are missing. Errors
        // in earlier tokens have already been returned.
        if (body == "help") return help_exit();
        if (body == "version" && current().spec->has_version)
            return ParseExit{0, false, path_.program_name + " " + std::string(current().spec->version) + "\n"};
        auto [arg, owner] = find_option(body, 0);
        if (arg == nullptr) {
            std::string tip;
            if (auto near = closest_match(body, visible_long_names()))
                tip = "a similar argument exists: '--" + *near + "'";
            return error("unexpected argument '--" + std::string(body) + "' found", tip);
        }
        return take_option(*arg, *owner, inline_value);
    }

    std::optional<ParseExit> short_option(const std::string& tok) {
        char c = tok[1];
        std::optional<std::string_view> inline_value;
        // `-ofile` and `-o=file` both give the value `file`. Short flags can't be bundled: `-ab`
        // is option `a` with the value `b`.
        if (tok.size() > 2) inline_value = std::string_view(tok).substr(tok[2] == '=' ? 3 : 2);
        if (c == 'h' && !inline_value) return help_exit();
        if (c == 'V' && !inline_value && current().spec->has_version)
            return ParseExit{0, false, path_.program_name + " " + std::string(current().spec->version) + "\n"};
        // `h` and `V` are reserved here. `-hx`, or `-V` on a command without a version, is
        // reported as unexpected and not looked up in the table.
        auto [arg, owner] = c == 'h' || c == 'V' ? std::pair<const ArgSpec*, Level*>{nullptr, nullptr}
                                                 : find_option({}, c);
        if (arg == nullptr) {
            std::string tip;
            bool wants_positional = false;
            for (const ArgSpec& a : current().spec->args)
                if (a.positional()) wants_positional = true;
            if (wants_positional) tip = "to pass '" + tok + "' as a value, use '-- " + tok + "'";
            return error("unexpected argument '" + tok + "' found", tip);
        }
        return take_option(*arg, *owner, inline_value);
    }

    // `owner` may be an ancestor of the current level when the option is global. Values and the
    // given mark go to the owner, so the readers find them on the command that defines the option.
    std::optional<ParseExit> take_option(const ArgSpec& arg, Level& owner,
                                         std::optional<std::string_view> inline_value) {
        // Set on the current level and not the owner: the token was typed after the current
        // command's name.
        current().saw_tokens = true;
        // Looks at the owner's list, so a global option given once before and once after the
        // subcommand also counts as repeated.
        if (!arg.is_repeatable &&
            std::find(owner.given.begin(), owner.given.end(), arg.id) != owner.given.end())
            return error("the argument '" + arg_display(arg) + "' cannot be used multiple times");
        if (!arg.takes_value()) {
            if (inline_value)
                return error("unexpected value '" + std::string(*inline_value) + "' for '" +
                             arg_display(arg) + "' found; no more were expected");
            owner.given.push_back(arg.id);
            owner.matches.add(arg.id, Value(true));
            return std::nullopt;
        }
        std::string text;
        if (inline_value) {
            text = std::string(*inline_value);
        } else {
            // The next token is a value unless it starts with a hyphen; an empty one and a lone
            // `-` qualify. A value such as `-5` therefore has to be attached: `--name=-5`.
            bool next_is_value = pos_ + 1 < args_.size() &&
                                 (args_[pos_ + 1].empty() || args_[pos_ + 1][0] != '-' ||
                                  args_[pos_ + 1] == "-");
            if (!next_is_value)
                return error("a value is required for '" + arg_display(arg) + "' but none was supplied");
            // Steps onto the value, so the loop in run continues with the token after it.
            text = args_[++pos_];
        }
        // A repeatable option is listed once however often it is given; its values still pile up
        // in the matches.
        if (std::find(owner.given.begin(), owner.given.end(), arg.id) == owner.given.end())
            owner.given.push_back(arg.id);
        return store_values(arg, owner, text);
    }

    // Parses the text, or each part between commas, and stores the values in order. Empty parts
    // count: `a,,b` gives `a`, an empty text and `b`. On a bad part the earlier ones are already
    // stored, but the returned exit ends the parse and drops them.
    std::optional<ParseExit> store_values(const ArgSpec& arg, Level& owner, std::string_view text) {
        std::vector<std::string_view> pieces;
        if (arg.splits_commas) {
            std::size_t start = 0;
            while (true) {
                std::size_t comma = text.find(',', start);
                pieces.push_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
        } else {
            pieces.push_back(text);
        }
        for (std::string_view piece : pieces) {
            auto parsed = parse_value(arg, piece);
            if (auto* reason = std::get_if<std::string>(&parsed)) return invalid_value(arg, piece, *reason);
            owner.matches.add(arg.id, std::move(std::get<Value>(parsed)));
        }
        return std::nullopt;
    }

    // For a choice the allowed values are listed in place of the parser's reason, with a tip when
    // one is close.
    ParseExit invalid_value(const ArgSpec& arg, std::string_view text, const std::string& reason) {
        std::string message = "invalid value '" + std::string(text) + "' for '" + arg_display(arg) + "'";
        if (arg.kind != ValueKind::Choice) return error(message + ": " + reason);
        const std::string list = join_texts(arg.choices, ", ");
        std::string tip;
        if (auto near = closest_match(text, arg.choices)) tip = "a similar value exists: '" + *near + "'";
        return error(message, tip, "  [possible values: " + list + "]");
    }

    std::optional<ParseExit> word(const std::string& tok) {
        Level& level = current();
        level.saw_tokens = true;
        if (level.spec->is_group()) {
            // Tested before the table lookup, so `help` works in every group without being defined
            // there.
            if (tok == "help") return help_command();
            const CommandSpec* sub = level.spec->find_subcommand(tok);
            if (sub == nullptr) {
                std::vector<std::string_view> names;
                for (const CommandSpec& s : level.spec->subcommands) names.push_back(s.name);
                names.push_back("help");
                std::string tip;
                if (auto near = closest_match(tok, names)) tip = "a similar subcommand exists: '" + *near + "'";
                return error("unrecognized subcommand '" + tok + "'", tip);
            }
            path_.chain.push_back(sub);
            // push_back may move the levels in memory, so `level` must not be used after this
            // line.
            levels_.push_back(Level{sub, Matches(*sub), {}, 0, false});
            return std::nullopt;
        }
        std::size_t seen = 0;
        for (const ArgSpec& a : level.spec->args) {
            if (!a.positional()) continue;
            // `seen` counts the positionals passed over, in definition order. With one already
            // filled, the first is skipped (0 against 1) and the second takes the token; when all
            // are filled, the loop ends in the error below.
            if (seen++ == level.next_positional) {
                ++level.next_positional;
                level.given.push_back(a.id);
                return store_values(a, level, tok);
            }
        }
        return error("unexpected argument '" + tok + "' found");
    }

    // `help [COMMAND]...`: the help of the named command, on standard output.
    std::optional<ParseExit> help_command() {
        // Works on a copy of the path and reads the remaining tokens itself. pos_ can stay where
        // it is, since both ways out end the parse.
        CommandPath target = path_;
        for (std::size_t i = pos_ + 1; i < args_.size(); ++i) {
            const CommandSpec* sub = nullptr;
            for (const CommandSpec& s : target.leaf().subcommands)
                if (s.name == args_[i]) sub = &s;
            if (sub == nullptr)
                return ParseExit{2, true, format_error(target, "unrecognized subcommand '" + args_[i] + "'")};
            target = target.child(*sub);
        }
        return ParseExit{0, false, help_page(target)};
    }

    std::optional<ParseExit> finish() {
        Level& last = current();
        if (last.spec->is_group()) {
            // A bare group shows its full help, yet with exit code 2, because no command was run.
            if (!last.saw_tokens) return ParseExit{2, true, help_page(path_)};
            std::vector<std::string_view> names;
            for (const CommandSpec& s : last.spec->subcommands) names.push_back(s.name);
            names.push_back("help");
            return error("'" + path_.display() + "' requires a subcommand but one was not provided", {},
                         "  [subcommands: " + join_texts(names, ", ") + "]");
        }
        // All levels are checked before any default is filled in, so a missing or clashing
        // argument is reported ahead of a default that doesn't parse.
        for (Level& level : levels_) {
            if (std::optional<ParseExit> e = check_relations(level)) return e;
        }
        for (Level& level : levels_) {
            if (std::optional<ParseExit> e = fill_defaults(level)) return e;
        }
        return std::nullopt;
    }

    // True only for what was typed. Defaults don't enter `given`, so they neither cause a conflict
    // nor satisfy a requirement.
    static bool given(const Level& level, std::string_view id) {
        return std::find(level.given.begin(), level.given.end(), id) != level.given.end();
    }

    // Compares arguments within one level only; conflicts and requirements between a command and
    // its ancestors aren't seen here. Conflicts come first and return at once, while missing
    // arguments are gathered into a single error.
    std::optional<ParseExit> check_relations(Level& level) {
        const CommandSpec& cmd = *level.spec;
        for (std::string_view id : level.given) {
            const ArgSpec* a = cmd.find_arg(id);
            for (std::string_view other_id : level.given) {
                if (other_id == id) continue;
                const ArgSpec* b = cmd.find_arg(other_id);
                // Looks from both sides, so it is enough that one of the two arguments declares
                // the conflict.
                bool clash = std::find(a->conflicts_ids.begin(), a->conflicts_ids.end(), other_id) != a->conflicts_ids.end() ||
                             std::find(b->conflicts_ids.begin(), b->conflicts_ids.end(), id) != b->conflicts_ids.end();
                if (clash)
                    return error("the argument '" + arg_display(*a) + "' cannot be used with '" +
                                 arg_display(*b) + "'");
            }
        }
        std::vector<const ArgSpec*> missing;
        auto note_missing = [&](const ArgSpec* a) {
            // An argument can be missing twice over, as required and as needed by another one, but
            // is listed once.
            if (std::find(missing.begin(), missing.end(), a) == missing.end()) missing.push_back(a);
        };
        for (const ArgSpec& a : cmd.args) {
            if (given(level, a.id)) continue;
            bool needed = a.is_required;
            // A non-empty list overrides is_required: the argument is needed unless at least one
            // of the listed ones was given.
            if (!a.required_unless_ids.empty()) {
                needed = true;
                for (std::string_view other : a.required_unless_ids)
                    if (given(level, other)) needed = false;
            }
            if (needed) note_missing(&a);
        }
        for (std::string_view id : level.given) {
            for (std::string_view need : cmd.find_arg(id)->requires_ids)
                if (!given(level, need)) note_missing(cmd.find_arg(need));
        }
        if (missing.empty()) return std::nullopt;
        std::string list;
        for (const ArgSpec* a : missing) list += "\n  " + arg_display(*a);
        return error("the following required arguments were not provided:" + list);
    }

    std::optional<ParseExit> fill_defaults(Level& level) {
        for (const ArgSpec& a : level.spec->args) {
            if (level.matches.has(a.id)) continue;
            if (a.kind == ValueKind::Flag) {
                // An absent flag gets an explicit false. Matches::flag relies on this, as it
                // throws when there is no value.
                level.matches.add(a.id, Value(false));
            } else if (!a.default_value.empty()) {
                // The default is parsed whole, without the comma split of store_values. An empty
                // default counts as none, and the argument then stays absent.
                auto parsed = parse_value(a, a.default_value);
                if (auto* reason = std::get_if<std::string>(&parsed))
                    return invalid_value(a, a.default_value, *reason);
                level.matches.add(a.id, std::move(std::get<Value>(parsed)));
            }
        }
        return std::nullopt;
    }

    // A reference, so the list must outlive the parser.
    const std::vector<std::string>& args_;
    std::size_t pos_ = 0;
    bool only_positionals_ = false;
    CommandPath path_;
    std::vector<Level> levels_;
};

}  // namespace

std::variant<Matches, ParseExit> parse_args(const CommandSpec& root, std::string_view program_name,
                                            const std::vector<std::string>& args) {
    // The list is read from index 0, so the caller passes it without the program's own name.
    return Parser(root, program_name, args).run();
}

// Skips the first name, which stands for the top level, and follows the others as far as they are
// known. If the third of three names is unknown, the usage shown is that of the second.
ParseExit usage_error(const CommandSpec& root, std::string_view program_name,
                      const std::vector<std::string>& path_names, std::string_view message) {
    CommandPath path{std::string(program_name), {&root}};
    for (std::size_t i = 1; i < path_names.size(); ++i) {
        const CommandSpec* sub = path.leaf().find_subcommand(path_names[i]);
        if (sub == nullptr) break;
        path = path.child(*sub);
    }
    return ParseExit{2, true, format_error(path, message)};
}

}  // namespace kelvra::cli
