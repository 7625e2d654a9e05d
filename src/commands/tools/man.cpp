/*
 * Writes manual pages from the session's command tree: the root page to standard output, or a set
 * of pages into a folder when one is given. The two ways exclude each other.
 */
#include "commands/tools/man.hpp"

#include <string>

#include "cli/manual_page.hpp"
#include "core/error_chain.hpp"
#include "core/program_name.hpp"

namespace kelvra {

cli::CommandSpec man_command() {
    using O = ManOptions;
    using K = cli::ValueKind;
    using cli::option;
    return leaf_command<O>(
        {.name = "man",
         .about = "Print the manual page (roff), or write one page per command into a folder",
         .args = {option("out_dir", "out-dir", "OUT_DIR", K::Path,
                         "Write kelvra.1, kelvra-flights.1, ... into this folder instead of printing kelvra.1")
                      .to(&O::out_dir)}},
        Need::no_configuration, &run_man);
}

void run_man(const ManOptions& options, Io& io, const Session& session) {
    const cli::CommandSpec& tree = session.command_tree();
    if (!options.out_dir) {
        std::string page = with_context("rendering the manual page", [&] {
            // The path holds the root command alone, so this page is the one for the program
            // itself.
            return cli::manual_page(cli::CommandPath{program_name(), {&tree}});
        });
        io.out(page);
        return;
    }
    cli::write_manual_pages(tree, program_name(), *options.out_dir);
    // The confirmation goes to standard error, so standard output carries nothing but a page.
    io.err("wrote the manual pages to " + options.out_dir->string() + "\n");
}

}  // namespace kelvra
