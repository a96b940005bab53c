/*
 * Tests RunGuarded, Guarded and the scripted dialog service. ScopedScriptedDialogs makes a
 * ScriptedDialogs the current Dialogs for its scope and restores the previous one afterwards; the
 * script records every message box and file dialog, and answers from queues the test fills.
 * RunGuarded returns true when its callable finishes and false when it throws. A thrown
 * exception's message is shown in an error box with an OK button, except for EAbort, which shows
 * nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Errors.h"
#include "platform/dialogs/Guard.h"
#include "platform/dialogs/ScriptedDialogs.h"

using namespace platform;

TEST(Guard, ShowsAnEscapingExceptionInTheStandardErrorBox) {
    ScopedScriptedDialogs script;
    // The exception's message becomes the box text unchanged, quotes included.
    EXPECT_FALSE(RunGuarded([] { throw EFOpenError("Cannot open file \"x\": No such file"); }));
    ASSERT_EQ(script->Boxes.size(), 1u);
    EXPECT_EQ(script->Boxes[0].Text, "Cannot open file \"x\": No such file");
    EXPECT_EQ(script->Boxes[0].Caption, "Testprogram");
    EXPECT_EQ(script->Boxes[0].Icon, MsgIcon::Error);
    EXPECT_EQ(script->Boxes[0].Buttons, MsgButtons::Ok);
}

TEST(Guard, ShowsForeignExceptionsTooAndNothingForTheSilentAbort) {
    ScopedScriptedDialogs script;
    EXPECT_FALSE(RunGuarded([] { throw std::out_of_range("index"); }));
    // EAbort still makes RunGuarded return false, but it adds no box, so the only box recorded
    // comes from out_of_range.
    EXPECT_FALSE(RunGuarded([] { throw EAbort(); }));
    EXPECT_TRUE(RunGuarded([] {}));
    ASSERT_EQ(script->Boxes.size(), 1u);
    EXPECT_EQ(script->Boxes[0].Text, "index");
}

TEST(Guard, GuardedSlotsCallTheHandlerWithItsBoundArguments) {
    struct Form {
        int Seen = 0;
        void Handler(int value) {
            Seen = value;
            throw EConvertError("bad");
        }
    } form;
    ScopedScriptedDialogs script;
    // Guarded binds the object, the member and the argument into a callable. Calling it runs the
    // handler under the guard, so the exception ends in a box instead of escaping the test.
    Guarded(&form, &Form::Handler, 7)();
    EXPECT_EQ(form.Seen, 7);
    EXPECT_EQ(script->Boxes.size(), 1u);
}

TEST(ScriptedDialogs, AnswersInOrderAndCountsWhatItCouldNotAnswer) {
    ScopedScriptedDialogs script;
    script->BoxAnswers = {MsgResult::Yes};
    script->FileAnswers = {std::string("/tmp/a.NAV")};
    Dialogs& dialogs = Dialogs::Current();
    EXPECT_EQ(dialogs.MessageBox("q", "c", MsgIcon::Warning, MsgButtons::YesNo), MsgResult::Yes);
    // The answer queue is empty by now, so the box returns Cancel and counts as unanswered.
    EXPECT_EQ(dialogs.MessageBox("q", "c", MsgIcon::Warning, MsgButtons::YesNo), MsgResult::Cancel);
    EXPECT_EQ(dialogs.SaveFileName({"Deltakerliste|*.NAV", "NAV", false, true}), "/tmp/a.NAV");
    // No file answer is left, so the dialog returns nullopt; with the second box, this makes two
    // unanswered calls.
    EXPECT_EQ(dialogs.OpenFileName({}), std::nullopt);
    EXPECT_EQ(script->Unanswered, 2);
    ASSERT_EQ(script->FileDialogs.size(), 2u);
    EXPECT_TRUE(script->FileDialogs[0].Save);
    EXPECT_EQ(script->FileDialogs[0].Options.DefaultExtension, "NAV");
}

TEST(ScriptedDialogs, RestoresTheServiceItReplaced) {
    Dialogs* before = &Dialogs::Current();
    {
        ScopedScriptedDialogs script;
        EXPECT_NE(&Dialogs::Current(), before);
    }
    EXPECT_EQ(&Dialogs::Current(), before);
}
