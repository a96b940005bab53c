// The window's controls, its table count and numeric edits, and the About window.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>

#include "Fixture.h"
#include "platform/widgets/UpDown.h"
#include "startlist/About.h"

namespace startlist {

// Each control's geometry is checked against a fixed rectangle, with the class name reported on a
// mismatch.
TEST_F(DuoplanTest, TheWindowShowsItsControlsWhereTheyBelong) {
    Start();
    EXPECT_EQ(FForm->windowTitle(), "Duoplan for Holtvik's program");
    struct Place {
        QWidget* Control;
        QRect Rect;
    };
    const Place places[] = {
        {FForm->edBord, {520, 0, 33, 28}},       {FForm->udBord, {553, 0, 15, 28}},
        {FForm->bnProcess, {152, 32, 233, 28}},  {FForm->edLo, {424, 32, 41, 28}},
        {FForm->edHi, {512, 32, 41, 28}},        {FForm->ListView1, {8, 68, 561, 473}},
        {FForm->edSelNum, {8, 548, 33, 28}},     {FForm->edSelNavn, {56, 548, 321, 24}},
        {FForm->edSelClub, {376, 548, 161, 24}}, {FForm->bnOK, {536, 549, 41, 24}},
    };
    for (const Place& place : places)
        EXPECT_EQ(place.Control->geometry(), place.Rect)
            << place.Control->metaObject()->className();
    EXPECT_EQ(FForm->Label2->text(), "Antall bord:");
    EXPECT_EQ(FForm->bnProcess->text(), "Trekk parnumrene tilfeldig:");
    EXPECT_TRUE(FForm->edBord->font().bold());
    EXPECT_EQ(FForm->edBord->font().pixelSize(), 16);
    EXPECT_EQ(FForm->edSelNavn->font().pixelSize(), 13);

    QStringList menu;
    for (QAction* action : FForm->menuBar()->actions()) menu << action->text();
    EXPECT_EQ(menu, (QStringList{"Velg &Fil", "&Lagre", "Lagre &Som", "&Avslutt", "&Om Duoplan"}));
    // The first menu entry is a direct command with no submenu.
    EXPECT_TRUE(FForm->menuBar()->actions()[0]->menu() == nullptr);

    const QHeaderView* header = FForm->ListView1->horizontalHeader();
    EXPECT_EQ(FForm->ListView1->horizontalHeaderItem(2)->text(), "Klubb");
    EXPECT_EQ(header->sectionSize(0), 45);
    EXPECT_EQ(header->sectionSize(1), 320);
    EXPECT_EQ(header->sectionSize(2), 160);

    // The expected tab order, from the list through the draw controls and the entry editor to the
    // table count.
    const QWidget* expected[] = {
        FForm->ListView1, FForm->edLo,      FForm->edHi,      FForm->udLo,     FForm->udHi,
        FForm->bnProcess, FForm->edSelNavn, FForm->edSelClub, FForm->edSelNum, FForm->bnOK,
        FForm->udSelNum,  FForm->edBord,    FForm->udBord};
    // nextTabStop walks the focus chain and skips widgets that take no tab focus as well as any
    // that contain the current widget, so each step lands on the next real tab stop.
    auto nextTabStop = [](const QWidget* widget) {
        QWidget* next = widget->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || next->isAncestorOf(widget))
            next = next->nextInFocusChain();
        return next;
    };
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i)
        EXPECT_EQ(nextTabStop(expected[i]), expected[i + 1]) << i;
}

// A start without a file leaves the list empty. Only the table count and the file commands are
// usable, and every numeric edit reads 0. FActivated is already set.
TEST_F(DuoplanTest, AtStartOnlyTheTableCountAndTheFileCommandsAreUsable) {
    Start();
    EXPECT_EQ(FForm->ListView1->Count(), 0);
    EXPECT_TRUE(FForm->edBord->isEnabled());
    EXPECT_FALSE(FForm->mmSave->isEnabled());
    for (QWidget* control :
         {(QWidget*)FForm->edLo, (QWidget*)FForm->edHi, (QWidget*)FForm->edSelNum,
          (QWidget*)FForm->edSelNavn, (QWidget*)FForm->bnOK, (QWidget*)FForm->bnProcess})
        EXPECT_FALSE(control->isEnabled());
    for (QLineEdit* edit : {FForm->edBord, FForm->edLo, FForm->edHi, FForm->edSelNum})
        EXPECT_EQ(Text(edit), "0");
    EXPECT_TRUE(FForm->FActivated);
}

// Four tables give eight empty pairs numbered 1 to 8. The draw range covers all of them, pair 1 is
// current, and the list counts as changed.
TEST_F(DuoplanTest, ATableCountStartsAListOfEmptyPairs) {
    Start();
    TypeOver(FForm->edBord, "4");
    EXPECT_EQ(PairNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(Rows(), std::vector<Entry>(8));
    EXPECT_TRUE(FForm->FChanged);
    EXPECT_TRUE(FForm->mmSave->isEnabled());
    EXPECT_EQ(Text(FForm->edLo), "1");
    EXPECT_EQ(Text(FForm->edHi), "8");
    EXPECT_EQ(Text(FForm->edSelNum), "1");
}

// 150 is held to 99 tables, which makes 198 rows, and the edit is rewritten to 99. "07" is stored
// as 7, and the edit drops the leading zero.
TEST_F(DuoplanTest, TypedTableCountsAreHeldToTheRange) {
    Start();
    TypeOver(FForm->edBord, "150");
    EXPECT_EQ(FForm->FNumbers[1], 99);
    EXPECT_EQ(FForm->ListView1->Count(), 198);
    EXPECT_EQ(Text(FForm->edBord), "99");
    TypeOver(FForm->edBord, "07");
    EXPECT_EQ(FForm->FNumbers[1], 7);
    EXPECT_EQ(Text(FForm->edBord), "7");
}

// Twenty entries make ten tables. Typing "1" shrinks the list to two rows at once, and the next
// key makes the count 12, which is 24 rows. Rows 0 to 19 come back with their entries, rows 20 to
// 23 are new and empty, and hi follows the last pair.
TEST_F(DuoplanTest, EveryKeystrokeInTheTableCountTakesEffectAtOnce) {
    StartWith(Entries(20));
    TypeOver(FForm->edBord, "1");
    EXPECT_EQ(Rows(), (std::vector<Entry>{{"Par 1", "Klubb 1"}, {"Par 2", "Klubb 2"}}));
    QTest::keyClicks(FForm->edBord, "2");
    ASSERT_EQ(FForm->ListView1->Count(), 24);
    // The pairs the count of one hid come back with their entries; new ones are empty.
    EXPECT_EQ(Rows()[1], (Entry{"Par 2", "Klubb 2"}));
    EXPECT_EQ(Rows()[19], (Entry{"Par 20", "Klubb 20"}));
    for (int row = 20; row < 24; ++row) EXPECT_EQ(Rows()[row], Entry{}) << row;
    EXPECT_EQ(PairNumbers().back(), "24");
    EXPECT_EQ(Text(FForm->edHi), "24");
}

// Three tables grow to five, which is ten rows. The selection is cleared, the number returns to 1,
// and the arrow for hi reaches the new last pair.
TEST_F(DuoplanTest, GrowingAndShrinkingResetsTheRangeTheNumberAndTheEdits) {
    StartWith(Entries(6));
    ClickRow(2);
    EXPECT_EQ(Text(FForm->edSelNavn), "Par 3");
    TypeOver(FForm->edBord, "5");
    EXPECT_EQ(FForm->ListView1->Count(), 10);
    EXPECT_EQ(Rows()[5], (Entry{"Par 6", "Klubb 6"}));
    EXPECT_EQ(Rows()[6], Entry{});
    EXPECT_EQ(Text(FForm->edSelNavn), "");
    EXPECT_EQ(Text(FForm->edSelNum), "1");
    EXPECT_EQ(FForm->udHi->Max(), 10);
    EXPECT_TRUE(FForm->FChanged);
}

// Letters are discarded, so the count of 4 tables from eight entries stays. An emptied lo snaps
// back to 1, and 9 is held to the last pair, 8. FNumbers[3] follows lo, and editing the range does
// not set FChanged.
TEST_F(DuoplanTest, NumericEditsTakeOnlyDigitsAndSnapBackWhenEmptied) {
    StartWith(Entries(8));
    TypeOver(FForm->edBord, "x-");
    EXPECT_EQ(Text(FForm->edBord), "4");  // the letters were discarded, nothing was replaced
    FForm->edLo->end(false);
    QTest::keyClick(FForm->edLo, Qt::Key_Backspace);
    EXPECT_EQ(Text(FForm->edLo), "1");
    EXPECT_EQ(FForm->FNumbers[3], 1);
    TypeOver(FForm->edLo, "9");  // a pair number beyond the list
    EXPECT_EQ(Text(FForm->edLo), "8");
    EXPECT_EQ(FForm->FNumbers[3], 8);
    EXPECT_FALSE(FForm->FChanged);  // the draw range is no change of the list
}

// Two tables step up to three, which is six rows, and hi moves to 6. Stepping up from the last
// pair does nothing, and stepping down stores 5 in FNumbers[2].
TEST_F(DuoplanTest, TheUpDownsWorkTheirEdits) {
    StartWith(Entries(4));
    FForm->udBord->Step(1);
    EXPECT_EQ(FForm->ListView1->Count(), 6);
    FForm->udHi->Step(1);  // already at the last pair
    EXPECT_EQ(Text(FForm->edHi), "6");
    FForm->udHi->Step(-1);
    EXPECT_EQ(FForm->FNumbers[2], 5);
}

// The name edit accepts 40 characters. Once full, it refuses even a key typed over a selection,
// and a backspace frees one place. setText, as a paste does, is cut to the club's 20 characters.
TEST_F(DuoplanTest, TheNameAndClubEditsHoldTheirFieldsCapacity) {
    StartWith(Entries(2));
    QTest::keyClicks(FForm->edSelNavn, QString(41, 'n'));
    EXPECT_EQ(FForm->edSelNavn->text().size(), 40);
    FForm->edSelNavn->selectAll();
    QTest::keyClicks(FForm->edSelNavn, "x");  // not even over a selection
    EXPECT_EQ(FForm->edSelNavn->text(), QString(40, 'n'));
    FForm->edSelNavn->end(false);
    QTest::keyClick(FForm->edSelNavn, Qt::Key_Backspace);
    EXPECT_EQ(FForm->edSelNavn->text().size(), 39);
    FForm->edSelClub->setText(QString(30, 'c'));  // as a paste does
    EXPECT_EQ(FForm->edSelClub->text(), QString(20, 'c'));
}

// The title carries the program file's date, which the fixture set. The window is centred on the
// main window by half the difference in their sizes.
TEST_F(DuoplanTest, TheAboutWindowShowsTheProgramDateCentredOverTheMainWindow) {
    Start();
    FForm->mmAbout->trigger();
    TAboutForm& about = *FForm->AboutForm;
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), "About Duoplan, version: 2024-03-05");
    EXPECT_EQ(about.x(), FForm->x() + (FForm->width() - about.width()) / 2);
    EXPECT_EQ(about.y(), FForm->y() + (FForm->height() - about.height()) / 2);
    EXPECT_EQ(about.Label4->text(), "Dette programmet er skrevet av:");
    about.bnOK->click();
    EXPECT_FALSE(about.isVisible());
    // A second trigger reuses the same AboutForm and shows the same title. The main window stays
    // enabled while About is open.
    FForm->mmAbout->trigger();
    EXPECT_EQ(about.windowTitle(), "About Duoplan, version: 2024-03-05");
    EXPECT_TRUE(FForm->isEnabled());  // modeless
}

// The window keeps its own copy of the date: the text it was made with may be long gone.
TEST(AboutWindow, OutlivesTheTextItWasMadeWith) {
    auto about = std::make_unique<TAboutForm>(nullptr, std::string("2026-01-02"));
    about->show();
    EXPECT_EQ(about->windowTitle(), "About Duoplan, version: 2026-01-02");
}

}  // namespace startlist
