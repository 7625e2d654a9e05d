// Admin handlers with an in-memory Io: the passwords come from the Io's environment, the
// warnings go to its standard error.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "commands/admin/create_tenant.hpp"
#include "commands/admin/sources/set.hpp"
#include "commands/run_in_memory.hpp"

namespace kelvra::test {
namespace {

// Runs the command handlers with an Io that holds its environment and output streams in memory, so
// no process is started and the real environment plays no part. A helper builds the admin client
// and session for each run and then calls the handler. The tests read the Io for what was printed
// and the hub's log for what was sent.
class AdminRun : public RunInMemory {
protected:
    template <class O>
    void run_admin(MemoryIo& io, void (*handler)(const O&, Io&, const Session&), const O& options) {
        context_.hub_url = hub_.url();
        const HubClient admin = HubClient::new_admin(hub_.url(), hub_->admin_secret());
        // The session only points to the context and the client. Both outlive the handler call,
        // but the client ends with this function, so a handler must not keep the session.
        const Session session{.json = false, .command_name = "admin", .context = &context_, .client = &admin};
        handler(options, io, session);
    }
};

TEST_F(AdminRun, SourcePasswordsComeFromTheIosEnvironment) {
    AdminSourcesSetOptions options;
    options.tenant_id = *Uuid::parse("5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f");
    options.source = "halvo";
    options.passwords = true;
    MemoryIo io;
    io.env.set("KELVRA_SOURCE_PASSWORD_PARTNER", "p w");
    io.env.set("KELVRA_SOURCE_PASSWORD_CUSTOMER", "c-w");
    run_admin(io, &run_admin_sources_set, options);
    EXPECT_EQ(hub_->requests().all().at(0).body, R"({"credentials":{"customer_password":"c-w","partner_password":"p w"}})");
    EXPECT_EQ(io.stdout_text.rfind("Source halvo of tenant 5e1f0c3a-8d2b-4c6e-9f70-1a2b3c4d5e6f changed:\n", 0), 0u);

    // A fresh Io with just the partner's password, so the lookup gets past the first variable and
    // fails at the second.
    MemoryIo missing;
    missing.env.set("KELVRA_SOURCE_PASSWORD_PARTNER", "p");
    try {
        run_admin(missing, &run_admin_sources_set, options);
        // Reached only if the handler did not throw; without it a missing error would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "KELVRA_SOURCE_PASSWORD_CUSTOMER is not set and there is no terminal to ask for the password");
    }
    // Still the one request of the first run: both passwords must be at hand before anything is
    // sent.
    EXPECT_EQ(hub_->requests().size(), 1u);
}

TEST_F(AdminRun, PasswordWarningsGoToStandardError) {
    AdminCreateTenantOptions options;
    options.name = "Skylark";
    options.halvo_partner_user = "pu";
    options.halvo_partner_password = "pp";
    options.halvo_customer_user = "cu";
    options.halvo_customer_password = "cp";
    MemoryIo io;
    run_admin(io, &run_admin_create_tenant, options);
    EXPECT_EQ(io.stderr_text,
              "warning: --halvo-partner-password is visible in process listings (ps aux) and shell history.\n"
              "warning: --halvo-customer-password is visible in process listings (ps aux) and shell history.\n");
    EXPECT_EQ(io.stdout_text.rfind("Tenant created:\n", 0), 0u);
}

}  // namespace
}  // namespace kelvra::test
