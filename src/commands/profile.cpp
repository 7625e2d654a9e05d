/*
 * Runs the saved-profile commands as plain functions on the process's own streams. A command that
 * changes something loads the whole store, edits it in memory and writes it back with
 * save_profiles, so a failure before that call saves no part of the edit. profile_add judges its
 * input before it loads the store. profile_remove and profile_whoami also contact the hub at the
 * profile's own base_url, and they turn a failure there into a message instead of passing it on.
 */
#include "commands/profile.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string_view>

#include "client/connection_helpers.hpp"
#include "client/endpoints/admin_endpoints.hpp"
#include "client/endpoints/tenant_endpoints.hpp"
#include "client/http_transport.hpp"
#include "client/hub_client.hpp"
#include "commands/output/no_active_profile.hpp"
#include "commands/output/streams.hpp"
#include "commands/source_connections.hpp"
#include "config/profile_store.hpp"
#include "text-fmt/utf8.hpp"
#include "core/error_chain.hpp"
#include "core/failure.hpp"
#include "core/program_name.hpp"
#include "core/prompts.hpp"
#include "core/stdout_writer.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// Counted in characters as utf8::length sees them. A longer name is not cut; it pushes the rest of
// its row to the right.
constexpr std::size_t kNameColumn = 24;

// Throws kind Other; check_api_key_form throws its own failure because a malformed key counts as a
// usage error.
[[noreturn]] void fail(std::string message) { throw Failure(FailureKind::Other, std::move(message)); }

void out(std::string_view text) { print_stdout(terminal_safe(text)); }

std::string ascii_lower_trimmed(std::string_view text) {
    std::string copy(utf8::trim(text));
    for (char& c : copy)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return copy;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The scheme is matched on the URL as typed, so capitals in it or a leading space are refused
// here, unlike in check_base_url.
void check_web_app_url(const std::string& url) {
    if (!starts_with(url, "https://") && !starts_with(url, "http://"))
        fail("--web-app-url must start with https:// or http:// (got: " + url + ")");
}

// Throws unless the URL may be saved as a profile's server. Scheme and host are judged on the
// trimmed lower-case copy; url_refusal and the messages get the text as typed.
void check_base_url(const std::string& url) {
    const std::string checked = ascii_lower_trimmed(url);
    if (!starts_with(checked, "https://") && !starts_with(checked, "http://"))
        fail("--base-url must start with https:// (or http:// for this computer) (got: " + url + ")");
    if (starts_with(checked, "http://") && !is_local_host(checked))
        fail("--base-url must use https:// for a server on another computer; http:// would send the API key "
             "in clear text (got: " + url + ")");
    // What every later request would refuse is not saved: the profile would be unusable.
    if (const auto refusal = url_refusal(url)) fail("--base-url: " + *refusal + " (got: " + url + ")");
}

// `text` as one word for a POSIX shell: as it is when nothing in it is special, else in
// single quotes (an embedded one as '\'').
std::string shell_word(std::string_view text) {
    // all_of is true for an empty range, hence the separate test: an empty word has to become ''
    // or the shell would drop the argument. Bytes of non-ASCII characters are not in the list, so
    // such names are quoted.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_-.,:/@%+=").find(c) != std::string_view::npos;
    });
    if (plain) return std::string(text);
    std::string word = "'";
    // An embedded quote closes the quoted part, adds an escaped quote and opens a new part: it's
    // becomes 'it'\''s'.
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// One line of standard input: the key piped in by a script.
std::string read_key_line() {
    std::string line;
    // A last line without a newline still counts as read; getline fails here only when nothing
    // could be taken. bad() then tells a read error from plain end of input.
    if (!std::getline(std::cin, line)) {
        if (std::cin.bad()) fail("reading the API key from stdin failed");
        fail("no API key on stdin");
    }
    // getline drops the \n but leaves the \r of a CRLF line ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!utf8::is_valid(line)) fail("stream did not contain valid UTF-8");
    std::string key(utf8::trim(line));
    if (key.empty()) fail("the API key cannot be empty");
    return key;
}

// Takes the key from the option first, then from a prompt if stdin is a terminal, else from one
// piped line. Its form is not judged here, so the caller must pass the result to
// check_api_key_form.
std::string obtain_api_key(const std::optional<std::string>& option) {
    if (option) {
        print_note("warning: --api-key is visible in process listings (ps aux) and shell history.\n"
                   "         Leave it out to be asked for the key, or pipe it on stdin.\n");
        return *option;
    }
    if (::isatty(STDIN_FILENO) == 1) return prompt_secret("API key: ");
    return read_key_line();
}

std::string padded_name(const std::string& name) {
    std::string text = name;
    // Measured in characters, not bytes, so accented names line up too: a name of 4 characters
    // gets 20 spaces, one of 24 or more gets none.
    const std::size_t used = utf8::length(name);
    if (used < kNameColumn) text.append(kNameColumn - used, ' ');
    return text;
}

// A note when the shell names another hub: whoami checks the profile's own.
void note_other_hub_url(const std::string& active, const Profile& profile) {
    const char* env = std::getenv("KELVRA_HUB_URL");
    // The bytes come from the environment unchecked, so they are validated before they are
    // trimmed, compared or put into a message. A variable that is unset, malformed or blank, or
    // that names the same hub, gives no note.
    if (env == nullptr || !utf8::is_valid(env)) return;
    const std::string_view trimmed = utf8::trim(env);
    if (trimmed.empty() || same_hub_url(trimmed, profile.base_url)) return;
    // One line, like the start-up notes, whatever the variable holds.
    std::string note = terminal_safe("note: profile whoami checks the active profile '" + active + "'; KELVRA_HUB_URL " +
                                     std::string(env) + " is not used here");
    // The closing newline is added after this step, otherwise it would be turned into a space as
    // well.
    std::replace(note.begin(), note.end(), '\n', ' ');
    print_note(note + "\n");
}

// Deletes the tenant on the hub as admin. A missing secret or a hub failure ends in a warning and
// a normal return, so profile_remove goes on to drop the local entry in both cases.
void delete_profile_tenant(const Profile& profile, const Uuid& tenant,
                           const std::optional<std::string>& admin_secret_option,
                           const std::optional<std::string>& configured_secret) {
    std::string secret;
    // Kept apart from the request below because the advice differs: without a secret the user is
    // given the command that removes the tenant later.
    try {
        secret = require_admin_secret(admin_secret_option, configured_secret, std::cerr);
    } catch (const Failure&) {
        print_note("warning: KELVRA_ADMIN_SECRET not set — profile removed locally only.\n"
                   "To also remove the server tenant, run:\n" +
                   program_name() + " admin remove-tenant " + tenant.to_string() + "\n");
        return;
    }
    try {
        const HubClient admin = HubClient::new_admin(profile.base_url, std::move(secret));
        delete_tenant(admin, tenant);
    } catch (...) {
        print_note(terminal_safe("warning: could not delete tenant from server: " +
                                 error_outer_message(std::current_exception()) + "\n"));
        return;
    }
    out("Tenant " + tenant.to_string() + " deleted from server.\n");
}

}  // namespace

void check_api_key_form(const std::string& key) {
    bool printable = !key.empty();
    // The range '!' to '~' is 0x21 to 0x7E, so space (0x20), tab and DEL (0x7F) are refused. Bytes
    // from 0x80 up fail as well: they are negative where char is signed and above '~' where it is
    // not.
    for (const char c : key)
        if (c < '!' || c > '~') printable = false;
    if (!printable)
        throw Failure(FailureKind::Usage,
                      "the API key must be printable ASCII without spaces, as issued by the hub "
                      "(keys begin with kv_, or hk_ before 4.16.0)");
}

void profile_list() {
    const ProfileStore store = load_profiles();
    if (store.profiles.empty()) {
        out("No profiles. Add one with: " + program_name() + " profile add <name>\n");
        return;
    }
    std::string text;
    for (const auto& [name, profile] : store.profiles) {
        // store.active is optional; when it is empty it equals no name and no row is marked. The
        // space keeps unmarked rows in line.
        text += store.active == name ? "▶" : " ";
        text += " " + padded_name(name) + "  " + profile.base_url + "  " + mask_api_key(profile.api_key) + "\n";
    }
    out(text);
}

// Both URLs are checked before the key is obtained, so nobody types a secret only to have the URL
// refused. The store is loaded last, once the whole input is accepted.
void profile_add(const ProfileAddOptions& options) {
    if (options.web_app_url) check_web_app_url(*options.web_app_url);
    const std::string base_url = options.base_url ? *options.base_url : std::string(kDefaultHubUrl);
    check_base_url(base_url);
    const std::string key = obtain_api_key(options.api_key);
    check_api_key_form(key);

    ProfileStore store = load_profiles();
    // Must be taken before the insert, after which the store is no longer empty.
    const bool first = store.profiles.empty();
    Profile profile;
    profile.api_key = key;
    profile.base_url = base_url;
    profile.web_app_url = options.web_app_url;
    // A profile already saved under this name is replaced whole; its old tenant_id and web_app_url
    // are not carried over.
    store.profiles.insert_or_assign(options.name, std::move(profile));
    if (first) store.active = options.name;
    save_profiles(store);

    std::string text = "Profile '" + options.name + "' added" + (first ? " (set as active)" : "") + ".\n";
    // Adding the active profile again under its own name needs no hint, hence the second test.
    if (!first && store.active != options.name)
        text += "To use it: " + program_name() + " profile use " + shell_word(options.name) + "\n";
    out(text);
}

void profile_use(const std::string& name) {
    ProfileStore store = load_profiles();
    // Without this check a misspelt name would be saved as active and profile_whoami would then
    // fail to find it.
    if (!store.profiles.contains(name))
        fail("profile '" + name + "' not found — run `" + program_name() + " profile list` to see available profiles");
    store.active = name;
    save_profiles(store);
    out("Active profile set to '" + name + "'.\n");
}

void profile_remove(const std::string& name, const std::optional<std::string>& admin_secret_option,
                    const std::optional<std::string>& configured_secret) {
    ProfileStore store = load_profiles();
    const auto found = store.profiles.find(name);
    if (found == store.profiles.end()) fail("profile '" + name + "' not found");
    const Profile removed = found->second;
    // Runs while the entry is still in the store, since the request needs its base_url and
    // tenant_id. A profile without a recorded tenant never contacts the hub.
    if (removed.tenant_id) delete_profile_tenant(removed, *removed.tenant_id, admin_secret_option, configured_secret);

    const std::optional<std::string> before = store.active;
    const std::optional<std::string> after = remove_profile(store, name);
    // Comparing the active name before and after picks the message. If "a" was active and "b"
    // takes over, the switch is announced; if the idle "b" is removed, both sides are "a" and the
    // plain message is printed.
    if (after && after != before)
        out("Profile '" + name + "' removed. Active profile switched to '" + *after + "'.\n");
    else if (!after && store.profiles.empty())
        out("Profile '" + name + "' removed. No profiles remaining.\n");
    else
        out("Profile '" + name + "' removed.\n");
    save_profiles(store);
}

void profile_whoami() {
    const ProfileStore store = load_profiles();
    if (!store.active) throw no_active_profile_error();
    const auto found = store.profiles.find(*store.active);
    // The active name and the profiles are separate data in the store, so the name can point to an
    // entry that is not there.
    if (found == store.profiles.end()) fail("Active profile '" + *store.active + "' not found in profiles file.");
    const Profile& profile = found->second;
    note_other_hub_url(*store.active, profile);

    // Printed before the hub is asked, so the profile's own details appear even if the check below
    // fails.
    out("Active profile : " + *store.active + "\n" + "Server         : " + profile.base_url + "\n" +
        "Key            : " + mask_api_key(profile.api_key) + "\n");
    std::vector<SourceConnection> connections;
    try {
        const HubClient client = HubClient::new_tenant(profile.base_url, profile.api_key);
        connections = check_source_connections(client);
    } catch (...) {
        // The failure becomes one more line of the report and the function returns normally, so an
        // unreachable hub does not make the command itself fail.
        out("Sources        : FAILED — " + error_outer_message(std::current_exception()) + "\n");
        return;
    }
    print_source_connections(connections, "Source         : ");
}

}  // namespace kelvra
