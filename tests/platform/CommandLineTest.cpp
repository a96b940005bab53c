/*
 * Checks AnswerCommandLine against a table of argument lists: the status it returns and what it
 * writes to the output and error streams. File names, including a lone dash, give no status and no
 * text. Help and version answer on output with status 0, even after a file name. An unknown option
 * gives status 2, with its name and the usage written to error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/CommandLine.h"

using platform::AnswerCommandLine;

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndUnknownOptionsOnStandardError) {
    const struct {
        std::vector<std::string> Arguments;
        std::optional<int> Status;
        std::string Out, Err;
    } cases[] = {
        {{"duoplan"}, std::nullopt, "", ""},
        {{"duoplan", "LISTE.NAV"}, std::nullopt, "", ""},
        {{"duoplan", "-"}, std::nullopt, "", ""},  // a lone dash is a file name
        {{"duoplan", "--help"}, 0, "USAGE\n", ""},
        {{"duoplan", "a.nav", "-h"}, 0, "USAGE\n", ""},
        {{"duoplan", "--version"},
         0,
         std::string("duoplan ") + platform::SuiteVersion() + "\n",
         ""},
        {{"duoplan", "--print"}, 2, "", "duoplan: unknown option --print\nUSAGE\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        // The last argument labels each case, so a failure names the list it came from.
        EXPECT_EQ(AnswerCommandLine(c.Arguments, "duoplan", "USAGE\n", out, err), c.Status)
            << c.Arguments.back();
        EXPECT_EQ(out.str(), c.Out) << c.Arguments.back();
        EXPECT_EQ(err.str(), c.Err) << c.Arguments.back();
    }
    EXPECT_STRNE(platform::SuiteVersion(), "");
}
