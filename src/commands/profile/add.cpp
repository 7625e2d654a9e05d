/*
 * Declares `profile add` and saves the hub connection it describes. Control runs from the parsed
 * options through the URL checks, obtain_api_key and check_api_key_form, and only then to the
 * store, which is loaded, given the new entry and saved as a whole. A refusal on the way throws a
 * Failure, so nothing is written. Streams and the environment come in through Io, and URLs are
 * redacted before they enter an error message.
 */
#include "commands/profile/add.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "client/url_origin.hpp"
#include "client/http_transport.hpp"
#include "config/profile_store.hpp"
#include "core/failure.hpp"
#include "core/program_name.hpp"
#include "core/prompts.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

[[noreturn]] void fail_profile_add(std::string message) { throw Failure(FailureKind::Other, std::move(message)); }

std::string ascii_lower_trimmed(std::string_view text) {
    std::string copy(utf8::trim(text));
    for (char& c : copy)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return copy;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Matches the scheme on the text as typed, so capitals or a leading space are refused, then leaves
// the rest of the form to base_url_refusal.
void check_web_app_url(const std::string& url) {
    if (!starts_with(url, "https://") && !starts_with(url, "http://"))
        fail_profile_add("--web-app-url must start with https:// or http:// (got: " + redact_url(url) + ")");
    // The map's path and the key follow it: it must name its host once.
    if (const auto refusal = base_url_refusal(url))
        fail_profile_add("--web-app-url: " + *refusal + " (got: " + redact_url(url) + ")");
}

// Checks the scheme, then the form of the whole URL, then whether plain http is acceptable. The
// last step relies on the second: is_local_host can only be believed once the URL is known to name
// its host unambiguously.
void check_base_url(const std::string& url) {
    const std::string checked = ascii_lower_trimmed(url);
    // A password written into the URL never reaches the message.
    const std::string shown = redact_url(url);
    if (!starts_with(checked, "https://") && !starts_with(checked, "http://"))
        fail_profile_add("--base-url must start with https:// (or http:// for this computer) (got: " + shown + ")");
    // What every later request would refuse is not saved: the profile would be unusable. Before
    // the host is judged: a raw "@" in the password hides which host it is.
    if (const auto refusal = base_url_refusal(url)) fail_profile_add("--base-url: " + *refusal + " (got: " + shown + ")");
    if (starts_with(checked, "http://") && !is_local_host(checked))
        fail_profile_add("--base-url must use https:// for a server on another computer; http:// would send the API key "
                         "in clear text (got: " + shown + ")");
}

// `text` as one word for a POSIX shell: as it is when nothing in it is special, else in
// single quotes (an embedded one as '\'').
std::string shell_word(std::string_view text) {
    // The empty test is needed because all_of accepts an empty range; an empty word must come out
    // as '' to survive as an argument.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_-.,:/@%+=").find(c) != std::string_view::npos;
    });
    if (plain) return std::string(text);
    std::string word = "'";
    // A quote inside ends the quoted part, adds an escaped quote and starts again, so a'b becomes
    // 'a'\''b'.
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// One line of standard input: the key piped in by a script.
std::string read_key_line(std::istream& in) {
    std::string line;
    // End of input before any character and a read error both land here; bad() is set only for the
    // latter.
    if (!std::getline(in, line)) {
        if (in.bad()) fail_profile_add("reading the API key from stdin failed");
        fail_profile_add("no API key on stdin");
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!utf8::is_valid(line)) fail_profile_add("stream did not contain valid UTF-8");
    std::string key(utf8::trim(line));
    if (key.empty()) fail_profile_add("the API key cannot be empty");
    return key;
}

// The option wins over the terminal prompt, and the prompt over piped input. A key from the option
// is returned exactly as given, without the trim that read_key_line applies, so surrounding spaces
// make check_api_key_form refuse it.
std::string obtain_api_key(const std::optional<std::string>& option, Io& io) {
    if (option) {
        io.err("warning: --api-key is visible in process listings (ps aux) and shell history.\n"
               "         Leave it out to be asked for the key, or pipe it on stdin.\n");
        return *option;
    }
    if (io.in_is_terminal) return prompt_secret("API key: ", io);
    return read_key_line(io.in());
}

}  // namespace


cli::CommandSpec profile_add_command() {
    using O = ProfileAddOptions;
    using K = cli::ValueKind;
    using cli::option, cli::positional;
    // Each argument is bound to a field of ProfileAddOptions. Options left out stay empty
    // optionals, which is how run_profile_add knows to use kDefaultHubUrl or ask for the key.
    return leaf_command<O>(
        {.name = "add",
         .about = "Add a new profile",
         .args = {positional("name", "NAME", K::Text).required().to(&O::name),
                  option("api_key", "api-key", "API_KEY", K::Text,
                         "The tenant's API key. Omit it to be asked for the key, or pipe it on stdin; a flag is "
                         "visible in process listings and shell history")
                      .to(&O::api_key),
                  option("base_url", "base-url", "BASE_URL", K::Text,
                         "API base URL (defaults to http://localhost:3000). https:// unless the server runs on "
                         "this computer")
                      .to(&O::base_url),
                  option("web_app_url", "web-app-url", "WEB_APP_URL", K::Text,
                         "Address of the route map ([M] in the TUI). Only needed when the map is not served "
                         "next to the API (for a server on this computer the default is the Vite dev server, "
                         "http://127.0.0.1:5173)")
                      .to(&O::web_app_url)}},
        Need::nothing, &run_profile_add);
}

void check_api_key_form(const std::string& key) {
    bool printable = !key.empty();
    // Accepts 0x21 to 0x7E. Non-ASCII bytes fall outside that range whether char is signed or
    // unsigned, and the message leaves out the key itself.
    for (const char c : key)
        if (c < '!' || c > '~') printable = false;
    if (!printable)
        throw Failure(FailureKind::Usage,
                      "the API key must be printable ASCII without spaces, as issued by the hub "
                      "(keys begin with kv_, or hk_ before 4.16.0)");
}

// The order spares the user: a bad URL is reported before the key is asked for, and the store is
// not touched until all input has passed.
void run_profile_add(const ProfileAddOptions& options, Io& io, const Session&) {
    if (options.web_app_url) check_web_app_url(*options.web_app_url);
    const std::string base_url = options.base_url ? *options.base_url : std::string(kDefaultHubUrl);
    check_base_url(base_url);
    const std::string key = obtain_api_key(options.api_key, io);
    check_api_key_form(key);

    ProfileStore store = load_profiles(io.env);
    // Read before the insert, because afterwards the store holds at least this profile.
    const bool first = store.profiles.empty();
    Profile profile;
    profile.api_key = key;
    profile.base_url = base_url;
    profile.web_app_url = options.web_app_url;
    // Replaces an existing entry of that name completely, including any tenant_id it had, rather
    // than merging the new fields into it.
    store.profiles.insert_or_assign(options.name, std::move(profile));
    if (first) store.active = options.name;
    save_profiles(store, io.env);

    std::string text = "Profile '" + options.name + "' added" + (first ? " (set as active)" : "") + ".\n";
    // No hint when the profile is active already, as when the active one is added again.
    // shell_word makes the printed command fit to paste for names with spaces or quotes.
    if (!first && store.active != options.name)
        text += "To use it: " + program_name() + " profile use " + shell_word(options.name) + "\n";
    io.out(terminal_safe(text));
}

}  // namespace kelvra
