// Forms in a shown viewer, driven like a user: typing, clicking, Enter and the page keys in a
// field, and what OnFormSubmit receives, from the event loop, in order.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Fixture.h"

namespace {

// One call of the submit handler. The defaulted == compares action, method and results in order,
// so whole sequences of calls can be checked with a single EXPECT_EQ.
struct Received {
    std::string Action, Method;
    std::vector<std::string> Results;
    bool operator==(const Received&) const = default;
};

using Pairs = std::vector<std::string>;

class FormSubmitTest : public ViewerTest {
  protected:
    // The handler is installed before any test body runs, so every submission from the event loop
    // lands in FReceived unless a test replaces it.
    FormSubmitTest() { FViewer->SetOnFormSubmit(Keep(FReceived)); }

    // Captures the vector by reference, so the vector must outlive every call of the returned
    // handler.
    static TFormSubmitEvent Keep(std::vector<Received>& into) {
        return [&into](TPagerender&, const std::string& action, const std::string& method,
                       std::vector<std::string> results) {
            into.push_back({action, method, std::move(results)});
        };
    }

    // Shows the page and paints it, which places and shows the controls in view.
    void Show(const std::string& html) {
        FViewer->ShowHtmlBuffer(html.data(), html.size());
        FViewer->show();
        // An ASSERT inside a void helper only returns from Show, so the calling test goes on after
        // a failure here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FViewer.get()));
        FViewer->PaintPanel().repaint();
    }
    template <class Widget>
    QList<Widget*> Widgets() {
        return FViewer->PaintPanel().findChildren<Widget*>();
    }

    std::vector<Received> FReceived;
};

// Typing Enter in the first form submits its one field, with the form's METHOD given as written.
// The second form has no METHOD and receives "Get". Its radios are named r and R but act as one
// group. Its results hold only the checked radio, under the name in its own tag, and the clicked
// submit button's name=value.
TEST_F(FormSubmitTest, TypingClickingAndEnterReachTheHandlerOnlyFromTheEventLoop) {
    Show(
        "<FORM ACTION=a.cgi METHOD=post>Navn <INPUT NAME=navn></FORM>"
        "<FORM ACTION=b.cgi><INPUT TYPE=radio NAME=r VALUE=1 CHECKED>"
        "<INPUT TYPE=radio NAME=R VALUE=2><INPUT TYPE=submit NAME=go VALUE=Send></FORM>");
    const QList<QLineEdit*> edits = Widgets<QLineEdit>();
    const QList<QRadioButton*> radios = Widgets<QRadioButton>();
    const QList<QPushButton*> buttons = Widgets<QPushButton>();
    ASSERT_EQ(edits.size(), 1);
    ASSERT_EQ(radios.size(), 2);
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(edits[0]->isVisible());

    QTest::keyClicks(edits[0], "Ola Nordmann");
    QTest::keyClick(edits[0], Qt::Key_Return);
    EXPECT_TRUE(FReceived.empty());  // not inside the key press
    QCoreApplication::processEvents();
    EXPECT_EQ(FReceived, (std::vector<Received>{{"a.cgi", "post", {"navn=Ola Nordmann"}}}));

    QTest::mouseClick(radios[1], Qt::LeftButton, {}, radios[1]->rect().center());
    EXPECT_TRUE(radios[1]->isChecked());
    EXPECT_FALSE(radios[0]->isChecked());  // r and R are one group
    // The click queues a submission just as Enter did, so the count stays at 1 until the event
    // loop runs.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(FReceived.size(), 1u);
    QCoreApplication::processEvents();
    ASSERT_EQ(FReceived.size(), 2u);
    EXPECT_EQ(FReceived[1], (Received{"b.cgi", "Get", {"R=2", "go=Send"}}));
}

// Three Enters queued before the loop runs arrive in the order they were made. A waiting
// submission goes to whichever handler is set when it is delivered, not when it was made.
TEST_F(FormSubmitTest, SubmissionsWaitingForDeliveryAllArriveInOrderToTheHandlerOfThatTime) {
    Show("<FORM ACTION=1><INPUT NAME=a VALUE=x></FORM><FORM ACTION=2><INPUT NAME=b VALUE=y>");
    const QList<QLineEdit*> edits = Widgets<QLineEdit>();
    ASSERT_EQ(edits.size(), 2);
    auto enterIn = [&](int edit) { QTest::keyClick(edits[edit], Qt::Key_Return); };
    enterIn(0);
    enterIn(1);
    enterIn(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(FReceived, (std::vector<Received>{
                             {"1", "Get", {"a=x"}}, {"2", "Get", {"b=y"}}, {"1", "Get", {"a=x"}}}));

    std::vector<Received> later;
    enterIn(1);
    // The handler is swapped after Enter but before delivery, so the waiting submission reaches
    // later and FReceived stays at 3.
    FViewer->SetOnFormSubmit(Keep(later));
    QCoreApplication::processEvents();
    EXPECT_EQ(FReceived.size(), 3u);
    EXPECT_EQ(later, (std::vector<Received>{{"2", "Get", {"b=y"}}}));

    enterIn(0);
    FViewer->SetOnFormSubmit(nullptr);  // a submission waiting then goes nowhere
    QCoreApplication::processEvents();
    enterIn(0);  // and without a handler none is made
    // After the handler is cleared, the document keeps no SubmitHandler, which is why the Enter
    // above made nothing.
    EXPECT_FALSE(FViewer->Document().SubmitHandler);
    // Reinstalling a handler delivers nothing: the submission dropped at 214 and the one never
    // made at 216 leave later at one entry.
    FViewer->SetOnFormSubmit(Keep(later));
    QCoreApplication::processEvents();
    EXPECT_EQ(later.size(), 1u);
}

TEST_F(FormSubmitTest, PageKeysInAFieldScrollTheDocumentAndControlsScrolledAwayAreHidden) {
    Show("<INPUT NAME=e VALUE=abc>" + Lines(200));
    QLineEdit* edit = Widgets<QLineEdit>().value(0);
    ASSERT_TRUE(edit);
    ASSERT_TRUE(edit->isVisible());
    // PageDown typed into the field scrolls the viewer rather than being taken by the edit.
    QTest::keyClick(edit, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    const std::int32_t afterPage = FViewer->VertBar().Position32();
    EXPECT_GT(afterPage, 0);
    // Controls are placed and hidden by painting, so the repaint must come before visibility is
    // checked.
    FViewer->PaintPanel().repaint();
    EXPECT_FALSE(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_End);
    QCoreApplication::processEvents();
    // End scrolls to the largest position, the document height less the panel's.
    EXPECT_EQ(FViewer->VertBar().Position32(),
              FViewer->DocHeight() - FViewer->PaintPanel().height());
    QTest::keyClick(edit, Qt::Key_Home);
    QCoreApplication::processEvents();
    EXPECT_EQ(FViewer->VertBar().Position32(), 0);
    FViewer->PaintPanel().repaint();
    EXPECT_TRUE(edit->isVisible());
    // Scrolling leaves the field's text alone and submits nothing.
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_TRUE(FReceived.empty());

    Show("no form");  // a new document takes the old one's controls away
    EXPECT_TRUE(Widgets<QLineEdit>().isEmpty());
}

}  // namespace
