#pragma once
// What every program answers on its command line before it opens a window: --help and -h print
// the usage and --version the version, both on standard output with exit status 0; any other
// word starting with "-" is an unknown option, answered with the usage on standard error and
// exit status 2.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The suite's version, the same for every program and the package.
const char* SuiteVersion();

// The exit status when the arguments were answered here; none when the program goes on.
// program is the name --version prints.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments,
                                     std::string_view program, std::string_view usage,
                                     std::ostream& out, std::ostream& err);

}  // namespace platform
