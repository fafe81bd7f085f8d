#pragma once
// Each subcommand of flarepat-cli lives in its own file and is listed in main.cpp.
// A command gets the arguments after its name and returns the exit status
// (0 success, 1 the command failed, 2 usage error).

#include <string>
#include <vector>

using TArgs = std::vector<std::string>;

int run_eval(const TArgs& args);
int run_calc(const TArgs& args);
int run_convert(const TArgs& args);
int run_dump(const TArgs& args);
int run_nest(const TArgs& args);
