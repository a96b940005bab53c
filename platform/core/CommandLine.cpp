/*
 * Scans the arguments after the program name and answers the first help, version or option word it
 * meets; plain words are left for the program to handle.
 */
#include "platform/core/CommandLine.h"

namespace platform {

const char* SuiteVersion() { return BRIDGE_SUITE_VERSION; }

std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments,
                                     std::string_view program, std::string_view usage,
                                     std::ostream& out, std::ostream& err) {
    // Starts at 1 to skip the program's own name, and the first match decides: "-x --help" is an
    // unknown option with status 2, while a lone "-" passes as a plain word.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            out << usage;
            return 0;
        }
        if (argument == "--version") {
            out << program << " " << SuiteVersion() << "\n";
            return 0;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            err << program << ": unknown option " << argument << "\n" << usage;
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace platform
