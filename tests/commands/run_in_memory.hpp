#pragma once
// Drives a command's handler in-process: the stand-in hub, a tenant client for it, and an
// in-memory Io, so a test sees exactly what the handler wrote and nothing reaches the
// process streams.
#include <gtest/gtest.h>

#include <string>

#include "client/hub_client.hpp"
#include "commands/command.hpp"
#include "config/run_context.hpp"
#include "core/io.hpp"
#include "support/hub_runner.hpp"

namespace kelvra::test {

class RunInMemory : public ::testing::Test {
protected:
    // The handler's output; its failure is thrown unchanged.
    template <class O>
    MemoryIo run(void (*handler)(const O&, Io&, const Session&), const O& options, bool json = false) {
        MemoryIo io;
        run_with(io, handler, options, json);
        return io;
    }

    template <class O>
    void run_with(MemoryIo& io, void (*handler)(const O&, Io&, const Session&), const O& options, bool json = false) {
        context_.hub_url = hub_.url();
        context_.api_key = hub_.tenant_key();
        const HubClient client = HubClient::new_tenant(hub_.url(), hub_.tenant_key());
        const Session session{.json = json, .command_name = "test", .context = &context_, .client = &client};
        handler(options, io, session);
    }

    kelvra::test::RunningHub hub_;
    RunContext context_;
};

}  // namespace kelvra::test
