#pragma once
// Pagerend without a window, for users and scripts: the layout as JSON lines, the whole document
// as one picture, or its pages as a PDF file. Each goes through the same viewer as the window.
#include <ostream>
#include <string>
#include <vector>

// The command line asks for a headless output ("--" and an option, or "-h"); any other first
// argument is the file to show in the window.
bool IsHeadless(const std::vector<std::string>& arguments);
// --help (-h) and --version, answered on out without any window system; false for the rest.
bool AnswerHelpOrVersion(const std::vector<std::string>& arguments, std::ostream& out);
// Runs the command line when it asks for a headless output and answers the exit status;
// -1 when it does not (the window is wanted).
int RunHeadless(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
