/*
 * Asks for the answers the input lacks, creates the tenant with the admin client, issues a key for
 * the tenant id that comes back, and stores that key in a profile. Each step feeds the next, so a
 * throw ends the run there and leaves the later steps undone. The store file is read and written
 * only after both hub calls have succeeded.
 */
#include "commands/setup/setup_wizard.hpp"

#include <stdexcept>

#include "client/endpoints/admin_endpoints.hpp"
#include "config/profile_store.hpp"
#include "core/terminal_safe.hpp"
#include "text-fmt/utf8.hpp"

namespace kelvra {

void run_setup_wizard(const HubClient& admin, const SetupInput& input, const SetupPrompts& prompts,
                      const std::function<void(std::string_view)>& out, const std::filesystem::path& store_file,
                      std::string_view program) {
    out("\n");
    CreateTenantRequest request;
    std::string name;
    if (input.sandbox) {
        name = input.name ? *input.name : prompts.line("  Tenant name      : ");
        request.kind = "sandbox";
    } else {
        request.halvo_partner_user = input.partner_user ? *input.partner_user : prompts.line("  Partner user     : ");
        request.halvo_partner_password =
            input.partner_password ? *input.partner_password : prompts.secret("  Partner password : ");
        name = input.name ? *input.name : prompts.line("  Tenant name      : ");
        request.halvo_customer_user = prompts.line("  Customer user    : ");
        request.halvo_customer_password = prompts.secret("  Customer password: ");
    }
    // Trimmed here because a name from the input has not passed through the prompt. Blanks alone
    // become empty and are refused before any request is sent.
    request.name = std::string(utf8::trim(name));
    if (request.name.empty()) throw std::runtime_error("the tenant name cannot be empty");

    out(std::string("\n  Creating ") + (input.sandbox ? "sandbox " : "") + "tenant… ");
    const TenantResponse tenant = create_tenant(admin, request);
    out("✓\n  Issuing API key… ");
    const ApiKeyResponse key = issue_key(admin, tenant.id, std::string("default"), std::nullopt, std::nullopt);
    out("✓\n  Adding profile…  ");

    // Loading first keeps the other profiles, since the whole store is written back.
    ProfileStore store = load_profiles_from(store_file);
    Profile profile;
    profile.api_key = key.key;
    profile.base_url = input.hub_url;
    profile.tenant_id = tenant.id;
    // A profile that already has this name is replaced.
    store.profiles.insert_or_assign(request.name, std::move(profile));
    store.active = request.name;
    save_profiles_to(store, store_file);

    out("✓\n\n  Profile '" + terminal_safe(request.name) + "' is now active.\n  Run: " + std::string(program) +
        " tui\n\n");
}

}  // namespace kelvra
