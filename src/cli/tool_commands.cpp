/*
 * Answers two commands from the command table and the program name, sending generated text to
 * standard output or, for manual pages with an output directory, to files.
 */
#include "cli/tool_commands.hpp"

#include <cstdio>

#include "cli/command_tree.hpp"
#include "cli/completions.hpp"
#include "cli/manual_page.hpp"
#include "core/error_chain.hpp"
#include "core/program_name.hpp"
#include "core/stdout_writer.hpp"

namespace kelvra::cli {

void run_man(const cmd::Man& command) {
    const CommandSpec& tree = command_tree();
    if (!command.out_dir) {
        std::string page = with_context("rendering the manual page", [&] {
            // The path holds just the root, so this renders the top-level page.
            return manual_page(CommandPath{program_name(), {&tree}});
        });
        print_stdout(page);
        return;
    }
    write_manual_pages(tree, program_name(), *command.out_dir);
    // Reached after write_manual_pages returns, so an exception there leaves this message
    // unprinted.
    std::fprintf(stderr, "wrote the manual pages to %s\n", command.out_dir->string().c_str());
}

void run_completions(const cmd::Completions& command) {
    print_stdout(completion_script(command.shell, command_tree(), program_name()));
}

}  // namespace kelvra::cli
