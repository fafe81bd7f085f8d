// flarepat-cli eval: the value of each expression, one per line, as the
// shortest text that reads back to the same number.

#include "Commands.h"
#include "ExpressionParser.h"

#include <charconv>
#include <cstdio>

int run_eval(const TArgs& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: flarepat-cli eval EXPR...\n");
        return 2;
    }
    for (const auto& text : args) {
        char buffer[32]; // the longest shortest double text has 24 characters
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, parsew(text)).ptr;
        *end = '\n';
        std::fwrite(buffer, 1, static_cast<std::size_t>(end - buffer + 1), stdout);
    }
    // A full disk or a closed pipe is a failure, not an empty answer.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
