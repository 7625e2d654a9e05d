// kelvra-test-hub: the stand-in hub as a program, for `make demo` and for trying kelvra by hand.
// Prints its base URL as the first line of standard output, then serves until SIGINT or SIGTERM.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include <pthread.h>

#include "hub/test_hub.hpp"

namespace {

// Turns the command line into hub settings, runs one hub, and reports the outcome as the exit
// code: 0 after a stop signal or --help, 1 when an exception ends the run, 2 for a bad command
// line. The stop signals are blocked before the hub starts, the URL is printed once it has
// started, and main then sleeps in sigwait until it is time to stop. Here only the URL goes to
// standard output, so a script can read it from there; usage and status text go to standard error.
int usage(const char* message) {
    std::cerr << "kelvra-test-hub: " << message << "\n"
              << "usage: kelvra-test-hub [--port N] [--fixtures DIR] [--key KEY] [--admin-secret S]\n"
              << "                       [--tls-cert PEM --tls-key PEM] [--delay MS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kelvra::test_hub::HubOptions options;
    options.fixtures_dir = KELVRA_HUB_FIXTURES;
    kelvra::test_hub::TlsFiles tls;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage("the stand-in kelvra hub");
            return 0;
        }
        // Past --help each option takes a value, so a trailing one is refused before its name is
        // looked at.
        if (i + 1 >= argc) return usage("an option lacks its value");
        std::string value = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            // strtol leaves end at the first character it cannot use: "80x" stops at the x and is
            // refused.
            if (*end != '\0' || port < 0 || port > 65535) return usage("--port wants a number from 0 to 65535");
            options.port = static_cast<int>(port);
        } else if (arg == "--fixtures") {
            options.fixtures_dir = value;
        } else if (arg == "--key") {
            options.extra_tenant_keys.push_back(value);
        } else if (arg == "--admin-secret") {
            options.admin_secret = value;
        } else if (arg == "--delay") {
            char* end = nullptr;
            long ms = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || ms < 0 || ms > 60000) return usage("--delay wants milliseconds from 0 to 60000");
            options.answer_delay = std::chrono::milliseconds(ms);
        } else if (arg == "--tls-cert") {
            tls.certificate = value;
        } else if (arg == "--tls-key") {
            tls.key = value;
        } else {
            return usage("unknown option");
        }
    }

    // Block the stop signals before any thread starts, so only sigwait below sees them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Threads started later inherit this mask. One left unblocked could take SIGTERM with its
    // default action and end the process before hub.stop() runs.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    if (tls.certificate.empty() != tls.key.empty())
        return usage("--tls-cert and --tls-key go together");
    try {
        kelvra::test_hub::TestHub hub(options, tls);
        hub.start();
        // endl flushes, so a reader of a redirected file sees the URL while the hub is still
        // serving.
        std::cout << hub.base_url() << std::endl;
        std::cerr << "kelvra-test-hub: serving " << options.fixtures_dir.string() << " on " << hub.base_url()
                  << " until SIGINT or SIGTERM\n";
        int received = 0;
        sigwait(&stop_signals, &received);
        hub.stop();
    } catch (const std::exception& e) {
        std::cerr << "kelvra-test-hub: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
