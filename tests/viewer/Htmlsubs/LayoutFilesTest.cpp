// Layout cases written as HTML: layout/NAME.htm is read, laid out on the fixed-metrics canvas at
// the width its first line states ("<!-- width 600 -->") and dumped; the dump must equal
// layout/NAME.layout. On a mismatch the dump is written to layout/NAME.layout.actual, to be
// compared and, once reviewed, moved over NAME.layout.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "DocumentFixture.h"
#include "Htmlsubs/LayoutDump.h"
#include "Readhtml/Builder.h"
#include "platform/forms/RecordingFormHost.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCases = LAYOUT_CASES_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cases by name, in order; a name is letters, digits and underscores.
std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kCases))
        if (entry.path().extension() == ".htm") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LayoutFileTest : public model::DocumentTest,
                       public ::testing::WithParamInterface<std::string> {
  protected:
    // Form controls get fixed metrics too.
    LayoutFileTest() { FDocument.PaintPanel = &FHost; }

    // The dump of the case laid out at its width.
    std::string Dump(const fs::path& html) {
        const std::string source = ReadAll(html);
        std::smatch width;
        const std::string firstLine = source.substr(0, source.find('\n'));
        if (!std::regex_search(firstLine, width, std::regex("<!-- width ([0-9]+) -->"))) {
            ADD_FAILURE() << html << " does not start with <!-- width N -->";
            return {};
        }
        platform::StringList names;
        ParseHtmlFile(FDocument, names, html.string());
        FDocument.Arrange(FCanvas, {0, 0, std::stoi(width[1])}, 0);
        std::ostringstream dump;
        DumpLayout(FDocument, dump);
        return dump.str();
    }

    platform::RecordingFormHost FHost;
};

TEST_P(LayoutFileTest, LaysOutAsRecorded) {
    const fs::path html = kCases / (GetParam() + ".htm");
    const fs::path expected = kCases / (GetParam() + ".layout");
    const fs::path actual = kCases / (GetParam() + ".layout.actual");
    const std::string dump = Dump(html);
    if (fs::exists(expected) && dump == ReadAll(expected)) {
        fs::remove(actual);
        return;
    }
    std::ofstream(actual, std::ios::binary) << dump;
    ADD_FAILURE() << expected << (fs::exists(expected) ? " differs" : " is missing")
                  << "; the layout was written to " << actual;
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutFileTest, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& name) {
                             return name.param;
                         });

}  // namespace
