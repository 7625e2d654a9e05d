/*
 * Decides the hub, the credentials and the notes of a run from facts gathered beforehand. start_up
 * merges .env beneath the shell's variables, collects notes, stops if the profile store failed to
 * load, and then picks the hub and its key. Only after that does it work out which shell
 * credentials to withhold from a hub named by .env, and last it resolves the web app URL from the
 * chosen hub. The merged and the shell-only environments are both needed, because the merged one
 * no longer tells where a value came from.
 */
#include "startup.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include <fmt/format.h>

#include "client/url_origin.hpp"
#include "text-fmt/join_texts.hpp"
#include "text-fmt/url_redaction.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {
namespace {

// Credentials a .env-supplied hub URL must not receive from the shell, in note order.
constexpr std::array<std::string_view, 4> kShellCredentials = {
    "KELVRA_API_KEY", "KELVRA_ADMIN_SECRET", "HALVO_PARTNER_USER", "HALVO_PARTNER_PASSWORD"};

// The former name comes first and the one now read second; notes appear in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFormerVariables = {{
    {"HALVO_API_URL", "KELVRA_HUB_URL"},
    {"HALVO_API_KEY", "KELVRA_API_KEY"},
    {"HALVO_WEB_APP_URL", "KELVRA_WEB_APP_URL"},
    {"HALVO_THEME", "KELVRA_THEME"},
    {"HALVO_THEME_DETECT", "KELVRA_THEME_DETECT"},
    {"HALVO_ASCII", "KELVRA_ASCII"},
    {"HALVO_ADMIN_SECRET", "KELVRA_ADMIN_SECRET"},
}};

// A variable's value when it is set and valid Unicode.
std::optional<std::string> text_var(const EnvVars& env, std::string_view name) {
    auto it = env.find(std::string(name));
    // Invalid UTF-8 counts as not set, but an empty value is returned as it is, so callers that
    // care must check for it.
    if (it == env.end() || !utf8::is_valid(it->second)) return std::nullopt;
    return it->second;
}

std::vector<std::string> former_setting_notes(const StartupFacts& facts, const EnvVars& env) {
    std::vector<std::string> notes;
    for (const auto& [former, current] : kFormerVariables) {
        // `env` includes the .env entries, so a former name found there is noted too. Presence is
        // what counts: a current name set to an empty value also silences the note.
        if (env.contains(std::string(former)) && !env.contains(std::string(current))) {
            notes.push_back(fmt::format("note: {} is no longer read since 6.0.0; set {} instead",
                                        former, current));
        }
    }
    if (facts.home && facts.former_config_dir_exists && !facts.config_dir_examinable) {
        notes.push_back(fmt::format(
            "note: {} is from before 4.16.0 and no longer read; copy it to {} (user guide, section 4.1)",
            (*facts.home / ".config" / "halvo").string(), (*facts.home / ".config" / "kelvra").string()));
    }
    return notes;
}

}  // namespace

EnvVars with_dotenv(EnvVars env, const std::vector<DotenvEntry>& dotenv) {
    // emplace leaves an existing name alone, so the shell wins over .env, and the first of two
    // equal names in .env wins over the second.
    for (const auto& entry : dotenv) env.emplace(entry.name, entry.value);
    return env;
}

StartupResult start_up(const StartupFacts& facts) {
    const EnvVars env = with_dotenv(facts.shell_env, facts.dotenv);
    std::vector<std::string_view> shell_credentials;
    for (auto name : kShellCredentials) {
        // Looks at the shell alone: a credential found only in .env may go to the hub that the
        // same .env names.
        if (facts.shell_env.contains(std::string(name))) shell_credentials.push_back(name);
    }

    StartupResult result;
    result.notes = former_setting_notes(facts, env);
    result.notes.insert(result.notes.end(), facts.config_warnings.begin(), facts.config_warnings.end());
    // The notes gathered so far are still returned, but `context` stays absent.
    if (facts.profiles_error) {
        result.error = facts.profiles_error;
        return result;
    }

    // Which hub, and the key that belongs to it: a profile's key only goes to its own URL.
    const ProfileStore& store = facts.profiles;
    const Profile* active = active_profile(store);
    std::optional<std::string> env_hub;
    if (auto raw = text_var(env, "KELVRA_HUB_URL")) {
        // A blank KELVRA_HUB_URL counts as not given, so it neither displaces the profile nor
        // replaces the default hub.
        auto trimmed = utf8::trim(*raw);
        if (!trimmed.empty()) env_hub = std::string(trimmed);
    }
    RunContext ctx;
    bool profile_in_force = false;
    // The profile applies when no hub is named or the named one is its own. Its key then takes
    // precedence over KELVRA_API_KEY.
    if (active && (!env_hub || same_hub_url(*env_hub, active->base_url))) {
        ctx.hub_url = active->base_url;
        ctx.api_key = active->api_key;
        ctx.profile = store.active;
        profile_in_force = true;
    } else if (active) {
        ctx.hub_url = *env_hub;
        ctx.api_key = text_var(env, "KELVRA_API_KEY");
        if (!facts.profile_whoami) {
            result.notes.push_back(fmt::format(
                "note: using KELVRA_HUB_URL {} from the environment, not the active profile '{}' ({}); "
                "the profile's key is not sent there",
                redact_url(*env_hub), *store.active, redact_url(active->base_url)));
        }
    } else {
        ctx.hub_url = env_hub.value_or(std::string(kDefaultHubUrl));
        ctx.api_key = text_var(env, "KELVRA_API_KEY");
    }

    // A hub URL planted by a .env must not collect the credentials the shell holds.
    std::vector<std::string_view> withheld;
    // Without the name in the shell, a value in the merged environment can only be from .env. An
    // exported one, even empty, rules .env out as the source.
    const auto dotenv_hub = facts.shell_env.contains("KELVRA_HUB_URL")
                                ? std::nullopt
                                : text_var(env, "KELVRA_HUB_URL");
    if (dotenv_hub) {
        const std::string d(utf8::trim(*dotenv_hub));
        const std::string t = active ? active->base_url : std::string(kDefaultHubUrl);
        // `t` is the hub this run would use without .env. Credentials are withheld only if the
        // origins differ, unless both are local hosts. For example, with no profile, a .env hub of
        // another origin and KELVRA_ADMIN_SECRET exported, that secret is withheld, while a
        // KELVRA_API_KEY found only in .env is still used.
        if (!d.empty() && normalize_origin(d) != normalize_origin(t) &&
            !(is_local_host(d) && is_local_host(t)) && !shell_credentials.empty()) {
            withheld = shell_credentials;
            const std::string names = join_texts(withheld, ", ");
            result.notes.push_back(fmt::format(
                "note: KELVRA_HUB_URL {} comes from a .env file, so {} from the shell {} not sent "
                "there; export KELVRA_HUB_URL in the shell to use that server",
                redact_url(*dotenv_hub), names, withheld.size() == 1 ? "is" : "are"));
        }
    }
    const auto is_withheld = [&](std::string_view name) {
        return std::find(withheld.begin(), withheld.end(), name) != withheld.end();
    };
    // With the profile in force the key came from the profile, not the shell, so it must stay.
    if (is_withheld("KELVRA_API_KEY") && !profile_in_force) ctx.api_key.reset();
    const auto unless_withheld = [&](std::string_view name) {
        return is_withheld(name) ? std::nullopt : text_var(env, name);
    };
    ctx.admin_secret = unless_withheld("KELVRA_ADMIN_SECRET");
    ctx.partner_user = unless_withheld("HALVO_PARTNER_USER");
    ctx.partner_password = unless_withheld("HALVO_PARTNER_PASSWORD");

    // Needs the final `hub_url`, and passes the profile's web app URL only when that profile is in
    // force.
    const auto web = resolve_web_app_url(profile_in_force ? active->web_app_url : std::nullopt,
                                         text_var(env, "KELVRA_WEB_APP_URL"), ctx.hub_url);
    ctx.web_app_url = web.url;
    ctx.web_app_gets_key = web.key_allowed;
    result.context = std::move(ctx);
    return result;
}

}  // namespace kelvra
