#pragma once
// A document read from HTML whose form controls are recorded with fixed metrics (frames 2,
// scroll bars 16, drop-down lists 21 high) and whose submissions are kept.
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "Readhtml/Builder.h"
#include "platform/forms/RecordingFormHost.h"

namespace model {

struct Submission {
    std::string Action, Method;
    std::vector<std::string> Results;
};

using Pairs = std::vector<std::string>;

class FormTest : public DocumentTest {
  protected:
    FormTest() {
        FDocument.PaintPanel = &FHost;
        FDocument.SubmitHandler = [this](const std::string& action, const std::string& method,
                                         std::vector<std::string> results) {
            FSubmissions.push_back({action, method, std::move(results)});
        };
    }

    // Reads the HTML into the document and lays it out, which sizes the controls.
    void Read(const std::string& html, std::int32_t width = 600) {
        FDocument.Clear();
        FNames.Clear();
        ParseHtmlBuffer(FDocument, FNames, html.data(), html.size());
        Arrange(width);
    }

    ThtmlForm& Form(std::size_t form = 0) { return *FDocument.Forms[form]; }
    TFormControlObj& Control(std::size_t index, std::size_t form = 0) {
        return *Form(form).ControlList[index];
    }
    // The recorded window control of a control.
    template <class Window>
    Window& WindowOf(std::size_t index, std::size_t form = 0) {
        return dynamic_cast<Window&>(*Control(index, form).TheControl);
    }
    const platform::RecordedPlace& PlaceOf(const TFormControlObj& control) {
        return dynamic_cast<const platform::RecordedPlace&>(*control.TheControl);
    }
    // What the form submits now.
    Pairs Submit(std::size_t form = 0) {
        const std::size_t before = FSubmissions.size();
        Form(form).SubmitForm();
        EXPECT_EQ(FSubmissions.size(), before + 1);
        return FSubmissions.empty() ? Pairs{} : FSubmissions.back().Results;
    }

    platform::RecordingFormHost FHost;
    platform::StringList FNames;
    std::vector<Submission> FSubmissions;
};

}  // namespace model

using FormTest = model::FormTest;
