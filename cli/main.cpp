// flarepat-cli: the batch companion of Flarepat. It runs the window's commands
// on job files and writes drawings and job sheets without a display.

#include "Commands.h"

#include <cstdio>
#include <cstring>

namespace {

struct TCommand {
    const char* name;
    int (*run)(const TArgs&);
    const char* usage;
};

// The order here is the order of the usage lines; main matches the first argument against each
// name exactly, letter case included.
const TCommand commands[] = {
    {"eval", run_eval, "eval EXPR...            print the value of each expression"},
    {"calc", run_calc,
     "calc [JOB] [OPTIONS]    calculate a cone and its flat pattern (calc --help)"},
    {"convert", run_convert, "convert IN OUT          read a drawing and write it in OUT's format"},
    {"nest", run_nest, "nest JOB:QTY... OPTIONS  lay several jobs out on sheets (nest --help)"},
    {"dump", run_dump, "dump FILE               print the elements of a drawing as JSON"},
};

int usage() {
    std::fprintf(stderr, "usage: flarepat-cli COMMAND [ARGS] | --version\ncommands:\n");
    for (const auto& c : commands)
        std::fprintf(stderr, "  %s\n", c.usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // --version counts only as the first argument; after a command name it is passed on to that
    // command.
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("flarepat-cli %s\n", FLAREPAT_VERSION);
        return 0;
    }
    for (const auto& c : commands) {
        // The command gets only the arguments after its name: "nest a.cone:2 --json" passes two.
        if (std::strcmp(argv[1], c.name) == 0) return c.run(TArgs(argv + 2, argv + argc));
    }
    // An unknown command prints the list and exits with 2, as a call with no arguments does.
    return usage();
}
