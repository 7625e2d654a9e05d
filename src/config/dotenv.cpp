/*
 * Finds the nearest .env file from a folder upwards and parses it into name and value pairs. The
 * parser walks one position through the text, an entry at a time: a malformed line is skipped and
 * reading goes on, while an unclosed quote ends it with the earlier entries kept. Loading is best
 * effort, so a missing or unreadable file gives an empty list instead of an error.
 */
#include "config/dotenv.hpp"

#include <system_error>

#include "config/config_files.hpp"

namespace kelvra {
namespace {

// The carriage return counts as a blank so that files with CRLF line ends parse without it
// sticking to the values.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_name_start(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9'); }

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        // Drops a UTF-8 byte order mark, which would otherwise make the first line look malformed.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    }

    std::vector<DotenvEntry> run() {
        while (pos_ < text_.size()) {
            if (!entry()) break;
        }
        // Moves the entries out, so a parser is good for one run.
        return std::move(entries_);
    }

private:
    // The end of the text reads as a line feed, so callers need no bounds check before looking.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\n'; }
    bool at_line_end() const { return pos_ >= text_.size() || text_[pos_] == '\n'; }
    void skip_blanks() {
        while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
    }
    void skip_line() {
        while (!at_line_end()) ++pos_;
        if (pos_ < text_.size()) ++pos_;
    }

    // One line (or one multi-line quoted entry). False when the rest cannot be read.
    bool entry() {
        skip_blanks();
        if (at_line_end() || peek() == '#') {
            skip_line();
            return true;
        }
        // The word counts as a prefix only when a blank follows: "export A=1" defines A, while
        // "export=1" defines a variable named export.
        if (text_.substr(pos_, 6) == "export" && pos_ + 6 < text_.size() &&
            is_blank(text_[pos_ + 6])) {
            pos_ += 6;
            skip_blanks();
        }
        const std::size_t name_start = pos_;
        if (!is_name_start(peek())) return skip_broken();
        while (pos_ < text_.size() && is_name_char(text_[pos_])) ++pos_;
        std::string name(text_.substr(name_start, pos_ - name_start));
        skip_blanks();
        if (peek() != '=') return skip_broken();
        ++pos_;
        // Remembered so that an unquoted value starts right after the "=". In "A= #x" the "#" then
        // has a blank before it and opens a comment, leaving the value empty; in "A=#x" it is the
        // first character and belongs to the value.
        const std::size_t raw_start = pos_;
        skip_blanks();

        std::string value;
        if (peek() == '\'' || peek() == '"') {
            const char quote = peek();
            ++pos_;
            if (!(quote == '\'' ? single_quoted(value) : double_quoted(value))) return false;
            skip_blanks();
            // Only blanks or a comment may follow the closing quote. A line such as A="b"c is
            // dropped whole, not cut to b.
            if (!at_line_end() && peek() != '#') return skip_broken();
        } else {
            pos_ = raw_start;
            value = bare();
        }
        skip_line();
        // An entry with a NUL byte is left out, since a C string would end at that byte.
        if (name.find('\0') == std::string::npos && value.find('\0') == std::string::npos) {
            entries_.push_back({std::move(name), std::move(value)});
        }
        return true;
    }

    bool skip_broken() {
        skip_line();
        return true;
    }

    // Backslashes are ordinary characters here, and the value may run over several lines up to the
    // next single quote.
    bool single_quoted(std::string& value) {
        const std::size_t end = text_.find('\'', pos_);
        if (end == std::string_view::npos) return false;
        value = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }

    // May also span lines. Known escapes are replaced and unknown ones keep their backslash, so \t
    // becomes a tab while \x stays two characters. Running out of text before the closing quote
    // returns false.
    bool double_quoted(std::string& value) {
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            if (c != '\\' || pos_ >= text_.size()) {
                value += c;
                continue;
            }
            const char e = text_[pos_++];
            switch (e) {
                case 'n': value += '\n'; break;
                case 'r': value += '\r'; break;
                case 't': value += '\t'; break;
                case '"': case '\\': case '$': value += e; break;
                default: value += '\\'; value += e;
            }
        }
        return false;
    }

    // Up to the line end; a "#" after a blank starts a comment; blanks around are dropped.
    std::string bare() {
        const std::size_t start = pos_;
        while (!at_line_end()) {
            if (text_[pos_] == '#' && pos_ > start && is_blank(text_[pos_ - 1])) break;
            ++pos_;
        }
        std::string_view v = text_.substr(start, pos_ - start);
        while (!v.empty() && is_blank(v.front())) v.remove_prefix(1);
        while (!v.empty() && is_blank(v.back())) v.remove_suffix(1);
        return std::string(v);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<DotenvEntry> entries_;
};

}  // namespace

// Entries keep the file's order, and a name defined twice appears twice.
std::vector<DotenvEntry> parse_dotenv(std::string_view text) { return Parser(text).run(); }

// The first .env on the way up wins, whatever kind of file it is. The root is its own parent,
// which ends an absolute walk; a relative folder such as a/b goes to a, then to the empty path,
// and no higher.
std::optional<std::filesystem::path> find_dotenv(const std::filesystem::path& folder) {
    std::error_code ec;
    for (auto dir = folder;; dir = dir.parent_path()) {
        auto candidate = dir / ".env";
        if (std::filesystem::exists(candidate, ec)) return candidate;
        if (dir == dir.parent_path() || dir.empty()) return std::nullopt;
    }
}

std::vector<DotenvEntry> load_dotenv(const std::filesystem::path& folder) {
    try {
        auto file = find_dotenv(folder);
        // A pipe or device named .env could block the run; only a plain file is read.
        std::error_code ec;
        if (!file || !std::filesystem::is_regular_file(*file, ec)) return {};
        return parse_dotenv(read_text_file(*file));
    } catch (...) {
        return {};
    }
}

}  // namespace kelvra
