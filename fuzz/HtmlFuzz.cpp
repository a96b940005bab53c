// The whole reader: every entry point on the input, then a layout at two widths on the
// fixed-metrics canvas and a paint of each, and a reset and a submission of every form.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Readhtml/Builder.h"
#include "Readhtml/Tokenizer.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"
#include "platform/forms/RecordingFormHost.h"

namespace {

// Fonts read their metrics on the screen canvas, which records every call: emptied after each
// parse, or the records of all runs pile up until the fuzzer runs out of memory.
platform::RecordingCanvas& Screen() {
    static platform::RecordingCanvas* canvas = nullptr;
    static platform::ScopedScreenCanvas screen([] {
        auto made = std::make_unique<platform::RecordingCanvas>();
        canvas = made.get();
        return made;
    }());
    return *canvas;
}

void LayOutAndPaint(TSectionList& document) {
    platform::RecordingCanvas canvas;
    for (const std::int32_t width : {600, 40}) {
        const std::int32_t height = document.Arrange(canvas, {0, 0, width}, 0).Height;
        document.SelStart = 3;
        document.SelEnd = document.CharCount / 2;
        document.Paint(canvas, {0, 0, width, 400}, width, 0, 0);
        document.SetScrollY(height / 2);
        document.Paint(canvas, {0, 0, width, 400}, width, 0, 0);
        document.SelectedLength();
        document.SearchText(0, "a", false);
        canvas.Calls.clear();
    }
}

// What a user could do to every form: reset it and submit it.
void ResetAndSubmit(TSectionList& document) {
    for (std::size_t i = 0; i < document.Forms.Count(); ++i) {
        document.Forms[i]->ResetForm();
        document.Forms[i]->SubmitForm();
    }
}

template <class Parse>
void Read(Parse parse) {
    // Form controls get windows that record what is asked of them.
    platform::RecordingFormHost host;
    TSectionList document;
    document.PaintPanel = &host;
    document.SubmitHandler = [](const std::string&, const std::string&, std::vector<std::string>) {
    };
    document.ImagesShown = false;  // no picture is fetched from names in the input
    document.SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                         platform::kClBlue, platform::kClWhite);
    platform::StringList names;
    try {
        parse(document, names);
    } catch (const EParseError&) {
    }
    LayOutAndPaint(document);
    ResetAndSubmit(document);
    Screen().Calls.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Screen();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The file entry points read the input from a file of this process's own, removed at exit.
    static const struct TempFile {
        std::string Name =
            (std::filesystem::temp_directory_path() / ("html-fuzz-" + std::to_string(getpid())))
                .string();
        ~TempFile() { std::filesystem::remove(Name); }
    } kFile;
    std::ofstream(kFile.Name, std::ios::binary | std::ios::trunc) << bytes;
    Read([&](TSectionList& document, platform::StringList& names) {
        ParseHtmlFile(document, names, kFile.Name);
    });
    Read([&](TSectionList& document, platform::StringList& names) {
        ParseTextFile(document, names, kFile.Name);
    });
    Read([&](TSectionList& document, platform::StringList& names) {
        ParseHtmlBuffer(document, names, bytes.data(), bytes.size());
    });
    platform::StringList lines;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        lines.Add(bytes.substr(start, end - start));
        start = end + 1;
    }
    Read([&](TSectionList& document, platform::StringList& names) {
        ParseHtmlStrings(document, names, lines);
    });
    Read([&](TSectionList& document, platform::StringList& names) {
        ParseTextStrings(document, names, lines);
    });
    Read([&](TSectionList& document, platform::StringList& names) {
        platform::MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
        ParseHtmlStream(document, names, stream);
    });
    return 0;
}
