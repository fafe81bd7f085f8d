#pragma once
// flarepat-cli calc on the example job in a scratch folder, with no display and no platform
// set, as a batch run on a server would start it.

#include "PdfTools.h"

#include <filesystem>
#include <string>

// Returns the exit status; stderr goes to err. FLAREPAT_CLI names the program.
inline int headless_example_calc(const std::filesystem::path& dir, const std::string& options,
                                 std::string& err) {
    const std::string job = (dir / "test.cone").string();
    const std::string errors = (dir / "stderr.txt").string();
    int status = -1;
    command_output("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" FLAREPAT_CLI
                   "' calc --example '" +
                       job + "' " + options + " >/dev/null 2>'" + errors + "'",
                   &status);
    err = command_output("cat '" + errors + "'");
    return status;
}
