// check_content: loads every scene, template and level under the assets folder the way the game does,
// checks the level rules and the game scene's make-up, and prints one line per problem. Exit code 0
// when all is well, 1 when anything is wrong, 2 when the check itself cannot run.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "tools/contentcheck/ContentCheck.h"

int main(int argc, char** argv) {
    std::string assets = CROWDBURST_SOURCE_ASSETS;
    bool quiet = false;
    CLI::App cli{"Checks every scene, template and level of the game's assets."};
    cli.add_option("--assets", assets, "The assets folder")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    cli.add_flag("-q,--quiet", quiet, "Print problems only, no summary");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {
            std::fputs(cli.help().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "check_content: %s (see --help)\n", e.what());
        return 2;
    }

    return tools::RunContentCheck(assets, quiet);
}
