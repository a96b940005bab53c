/*
 * Builds the main window and keeps the start list's edit state. FNumbers and FUpDowns share one
 * index, the code held as a tag on each number edit: 1 tables, 2 draw upper bound, 3 draw lower
 * bound, 4 pair. Typed numbers pass through edNumChange, which clamps and stores them. A new table
 * count then goes to ResizeList, which keeps two rows per table and sets aside the entries of rows
 * it drops. Opening the file named on the command line waits for the first activation, and closing
 * goes through the unsaved-changes prompt.
 */
#include "Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "About.h"
#include "StartListFile.h"
#include "platform/core/FileDate.h"
#include "platform/core/Numbers.h"
#include "platform/core/QtText.h"
#include "platform/dialogs/Guard.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/KeyPress.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/Monitors.h"
#include "platform/widgets/UpDown.h"

namespace startlist {

using platform::FromQString;
using platform::Guarded;
using platform::MakeLabel;
using platform::Place;
using platform::ToQString;

namespace {

// Formats the file's modification date as year-month-day with two-digit month and day; month 3 and
// day 7 give "03" and "07". The result is empty when no date is found.
std::string DateText(const std::string& fileName) {
    const auto date = platform::FileModificationDate(fileName);
    if (!date) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", date->Year, date->Month, date->Day);
    return text;
}

}  // namespace

// The order is required. FormCreate reads FArguments, fills FUpDowns and calls ResetList, so the
// controls must exist first. AboutForm is built last because it copies FDateText, which FormCreate
// sets.
TMainForm::TMainForm(std::vector<std::string> arguments) : FArguments(std::move(arguments)) {
    CreateControls();
    ConnectHandlers();
    SetTabOrder();
    FormCreate();
    AboutForm = std::make_unique<TAboutForm>(this, FDateText);
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateControls() {
    setWindowTitle("Duoplan for Holtvik's program");
    setFont(platform::MakeFont("MS Sans Serif", -11));
    const QFont bold = platform::MakeFont("MS Sans Serif", -16, true);
    const QFont entry = platform::MakeFont("MS Sans Serif", -13);
    auto* client = new QWidget(this);
    setCentralWidget(client);

    lbFile = MakeLabel(client, "", 8, 4, bold);
    Label2 = MakeLabel(client, "Antall bord:", 424, 4, bold);
    edBord = Place(new QLineEdit("0", client), 520, 0, 33, 28, bold);
    udBord = Place(new platform::TUpDown(client), 553, 0, 15, 28, bold);
    bnProcess =
        Place(new QPushButton("Trekk parnumrene tilfeldig:", client), 152, 32, 233, 28, bold);
    Label4 = MakeLabel(client, "Fra", 392, 36, bold);
    edLo = Place(new QLineEdit("0", client), 424, 32, 41, 28, bold);
    udLo = Place(new platform::TUpDown(client), 465, 32, 15, 28, bold);
    Label5 = MakeLabel(client, "til", 488, 36, bold);
    edHi = Place(new QLineEdit("0", client), 512, 32, 41, 28, bold);
    udHi = Place(new platform::TUpDown(client), 553, 32, 15, 28, bold);
    ListView1 = Place(new platform::TListView(client), 8, 68, 561, 473, font());
    edSelNum = Place(new QLineEdit("0", client), 8, 548, 33, 28, bold);
    udSelNum = Place(new platform::TUpDown(client), 41, 548, 15, 28, bold);
    edSelNavn = Place(new QLineEdit(client), 56, 548, 321, 24, entry);
    edSelClub = Place(new QLineEdit(client), 376, 548, 161, 24, entry);
    bnOK = Place(new QPushButton("OK", client), 536, 549, 41, 24, bold);

    ListView1->AddColumn("Par", 45);
    ListView1->AddColumn("Navn", 320);
    ListView1->AddColumn("Klubb", 160);
    udBord->SetAssociate(edBord);
    // 0..kMaxTables is the range while typing; OpenStartList widens it for a longer file, and
    // ResetList narrows it again.
    udBord->SetRange(0, kMaxTables);
    // These three ranges are placeholders until ResizeList sets them to 1..FRows, or to a minimum
    // of 0 for an empty list.
    for (platform::TUpDown* upDown : {udLo, udHi, udSelNum}) upDown->SetRange(0, 100);
    udLo->SetAssociate(edLo);
    udHi->SetAssociate(edHi);
    udSelNum->SetAssociate(edSelNum);
    // Each tag is the edit's code into FNumbers and FUpDowns, and it must match the order of
    // FUpDowns in FormCreate. A tag of 0 makes edNumChange ignore the edit.
    platform::SetTag(edBord, 1);
    platform::SetTag(edHi, 2);
    platform::SetTag(edLo, 3);
    platform::SetTag(edSelNum, 4);

    mmFile = menuBar()->addAction("Velg &Fil");
    mmSave = menuBar()->addAction("&Lagre");
    mmSaveAs = menuBar()->addAction("Lagre &Som");
    mmExit = menuBar()->addAction("&Avslutt");
    mmAbout = menuBar()->addAction("&Om Duoplan");

    // Named as the handlers know them, so that a trace of the focus can say where it is.
    for (const auto& [control, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{edBord, "edBord"},
                                                                 {udBord, "udBord"},
                                                                 {bnProcess, "bnProcess"},
                                                                 {edLo, "edLo"},
                                                                 {udLo, "udLo"},
                                                                 {edHi, "edHi"},
                                                                 {udHi, "udHi"},
                                                                 {ListView1, "ListView1"},
                                                                 {edSelNum, "edSelNum"},
                                                                 {udSelNum, "udSelNum"},
                                                                 {edSelNavn, "edSelNavn"},
                                                                 {edSelClub, "edSelClub"},
                                                                 {bnOK, "bnOK"}})
        control->setObjectName(name);

    OpenDialog1 = {"Deltakerliste|*.NAV", "NAV", true, false};
    SaveDialog1 = {"Deltakerliste|*.NAV", "NAV", false, true};

    // The window is fitted to its controls once and then fixed, because every control sits at an
    // absolute position.
    platform::FitToContent(client);
    adjustSize();
    setFixedSize(size());
}

void TMainForm::ConnectHandlers() {
    // The four number edits share one change handler and one key filter, and each connection
    // passes its own edit so the handler can read that edit's tag.
    for (QLineEdit* edit : {edBord, edLo, edHi, edSelNum}) {
        connect(edit, &QLineEdit::textChanged, this, Guarded(this, &TMainForm::edNumChange, edit));
        platform::OnKeyPress(edit,
                             [this](QObject* sender, char& key) { edNumKeyPress(sender, key); });
    }
    // For the two text edits the tag is a length limit, not a code; FormCreate sets it.
    for (QLineEdit* edit : {edSelNavn, edSelClub}) {
        connect(edit, &QLineEdit::textChanged, this,
                Guarded(this, &TMainForm::edStringChange, edit));
        platform::OnKeyPress(edit,
                             [this](QObject* sender, char& key) { edStringKeyPress(sender, key); });
    }
    connect(bnProcess, &QPushButton::clicked, this, Guarded(this, &TMainForm::bnProcessClick));
    connect(bnOK, &QPushButton::clicked, this, Guarded(this, &TMainForm::bnOKClick));
    // The lambda forwards the row and the selection flag. [&] is enough because RunGuarded runs
    // the call before the lambda returns.
    connect(ListView1, &platform::TListView::SelectItem, this, [this](int row, bool selected) {
        platform::RunGuarded([&] { ListView1SelectItem(row, selected); });
    });
    connect(mmFile, &QAction::triggered, this, Guarded(this, &TMainForm::mmOpenClick));
    connect(mmSave, &QAction::triggered, this, Guarded(this, &TMainForm::mmSaveClick));
    connect(mmSaveAs, &QAction::triggered, this, Guarded(this, &TMainForm::mmSaveAsClick));
    connect(mmExit, &QAction::triggered, this, Guarded(this, &TMainForm::mmExitClick));
    connect(mmAbout, &QAction::triggered, this, Guarded(this, &TMainForm::mmAboutClick));
}

void TMainForm::SetTabOrder() {
    const std::vector<QWidget*> order = {ListView1, edLo,      edHi,      udLo,     udHi,
                                         bnProcess, edSelNavn, edSelClub, edSelNum, bnOK,
                                         udSelNum,  edBord,    udBord};
    // Links each control to the next, so the 13 controls need 12 calls.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    // The keyboard starts where the tab order does: in the list, so that Up and Down choose a
    // pair at once.
    ListView1->setFocus();
}

void TMainForm::FormCreate() {
    platform::CenterOnMonitor0(this);
    // main has already replaced arguments[0] with the program file's own path, so DateText reads
    // that file's date.
    FExePath = FArguments.empty() ? std::string() : FArguments[0];
    FDateText = DateText(FExePath);
    // A clock seed makes each run's draw differ; SeedDraw can replace it to make draws repeatable.
    FRandom.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // These tags must be set before any typing, because edStringKeyPress and edStringChange read
    // them as the limits, 40 and 20.
    platform::SetTag(edSelNavn, kNameCapacity);
    platform::SetTag(edSelClub, kClubCapacity);
    // Slot 0 stays null because code 0 means "silent", and edNumChange returns before it would
    // index with it.
    FUpDowns = {nullptr, udBord, udHi, udLo, udSelNum};
    // With zero tables, ResetList leaves no rows and disables the entry controls and Save.
    ResetList();
    // Until FormActivate runs, edNumChange ignores every number edit.
    FActivated = false;
}

bool TMainForm::event(QEvent* event) {
    // Every activation reaches FormActivate, but FormActivate acts only on the first call.
    if (event->type() == QEvent::WindowActivate) platform::RunGuarded([this] { FormActivate(); });
    return QMainWindow::event(event);
}

// The queued call runs after this handler returns. Whichever comes first, this call or a
// WindowActivate event, opens the file; the FActivated flag keeps it from opening twice.
void TMainForm::showEvent(QShowEvent* event) {
    // The shown main window is the active one, also where no window manager says so.
    QMetaObject::invokeMethod(
        this, [this] { platform::RunGuarded([this] { FormActivate(); }); }, Qt::QueuedConnection);
    QMainWindow::showEvent(event);
}

void TMainForm::FormActivate() {
    if (FActivated) return;
    // Counts as activated even when the file fails to open, so that the edits work.
    FActivated = true;
    // The second argument is opened only if the file exists; otherwise the window starts with an
    // empty list.
    if (FArguments.size() > 1 && platform::FileExists(FArguments[1])) OpenStartList(FArguments[1]);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A save at the prompt that fails, or Cancel, keeps the window open, with the changes.
    bool mayClose = false;
    // The close goes ahead only when the guarded call completes and FormClose allows it; otherwise
    // the event is ignored.
    if (!platform::RunGuarded([&] { mayClose = FormClose(); }) || !mayClose)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

// With no changes, the window closes without a prompt; otherwise the Yes/No/Cancel prompt decides.
bool TMainForm::FormClose() { return !FChanged || AskSaveChanges(); }

// Any change, even one that marks the list unchanged, clears the "(lagret)" mark. SaveListAs
// therefore sets FJustSaved only after calling SetChanged(false).
void TMainForm::SetChanged(bool changed) {
    FChanged = changed;
    FJustSaved = false;
    ShowTitle();
}

// For example, a changed list held in /data/LISTE.NAV gives "Duoplan for Holtvik's program -
// LISTE.NAV*".
void TMainForm::ShowTitle() {
    QString title = "Duoplan for Holtvik's program";
    if (FFile)
        title +=
            " - " +
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(FFile->FileName()))).fileName();
    if (FChanged) title += "*";
    if (FJustSaved) title += " (lagret)";
    setWindowTitle(title);
}

// Setting the tag to 0 makes edNumChange ignore any textChanged that SetPosition causes, so
// setting a position cannot resize the list or mark it changed. The code is put back afterwards.
void TMainForm::SetSilently(int code, int position) {
    QLineEdit* edit = FUpDowns[code]->Associate();
    platform::SetTag(edit, 0);
    FUpDowns[code]->SetPosition(position);
    platform::SetTag(edit, code);
}

// The text is parsed and clamped to the up-down's range. For example, "150" typed in the table
// count becomes 99, so ResizeList makes 198 rows and the edit shows "99". Only code 1 resizes the
// list and marks it changed; the draw bounds and the pair number are just stored. Text that does
// not parse leaves the stored number unchanged.
void TMainForm::edNumChange(QObject* sender) {
    const int code = platform::Tag(sender);
    if (!FActivated || code == 0) return;
    auto* edit = static_cast<QLineEdit*>(sender);
    int value = 0;
    if (platform::TryStrToInt(FromQString(edit->text()), value)) {
        value = std::clamp(value, FUpDowns[code]->Min(), FUpDowns[code]->Max());
        if (value != FNumbers[code]) {
            FNumbers[code] = value;
            if (code == 1) {
                ResizeList();
                SetChanged(true);
            }
        }
    }
    // Also an emptied edit gets its stored number back.
    edit->setText(ToQString(platform::IntToStr(FNumbers[code])));
}

void TMainForm::edNumKeyPress(QObject*, char& key) {
    // Setting key to 0 drops the key. Digits and key code 8 (backspace) pass.
    if ((key < '0' || key > '9') && key != 8) key = 0;
}

void TMainForm::edStringKeyPress(QObject* sender, char& key) {
    const auto* edit = static_cast<QLineEdit*>(sender);
    // When the text has reached its tag limit, only backspace passes; a 41st character in a name
    // is dropped.
    if (edit->text().size() >= platform::Tag(sender) && key != 8) key = 0;
}

void TMainForm::edStringChange(QObject* sender) {
    auto* edit = static_cast<QLineEdit*>(sender);
    const int limit = platform::Tag(sender);
    // Text set without a key press, as ListView1SelectItem does, is cut to the limit here.
    if (edit->text().size() > limit) edit->setText(edit->text().left(limit));
}

void TMainForm::ResetList() {
    udBord->SetRange(0, kMaxTables);  // a long list before may have stretched it
    // Setting the count to 0 and resizing moves every row into FHiddenEntries. The clear that
    // follows then drops those entries, so nothing carries over to the next list.
    FNumbers[1] = 0;
    ResizeList();
    FHiddenEntries.clear();
    // SetChanged shows the title while the old file is still held, so ShowTitle runs again once
    // FFile is gone.
    SetChanged(false);
    FFile.reset();
    ShowTitle();
    ListView1->Clear();
}

// Growing refills each new row from FHiddenEntries by row index, or leaves it blank. Shrinking
// stores rows from the bottom up before deleting them. For example, going from 3 tables to 1
// stores rows 6 down to 3 at indexes 5 to 2, and going back to 3 tables restores them. Afterwards
// the draw covers the whole list, from 1 to FRows, and the pair number is 1.
void TMainForm::ResizeList() {
    FRows = 2 * FNumbers[1];
    ListView1->BeginUpdate();
    while (ListView1->Count() < FRows) {
        const auto row = static_cast<std::size_t>(ListView1->Count());
        const PairEntry entry = row < FHiddenEntries.size() ? FHiddenEntries[row] : PairEntry{};
        // The first column is the one-based pair number, which stays equal to the row's position.
        ListView1->AddRow({platform::IntToStr(ListView1->Count() + 1), entry.Name, entry.Club});
    }
    while (ListView1->Count() > FRows) {
        const auto row = static_cast<std::size_t>(ListView1->Count() - 1);
        if (FHiddenEntries.size() <= row) FHiddenEntries.resize(row + 1);
        FHiddenEntries[row] = {ListView1->Cell(ListView1->Count() - 1, 1),
                               ListView1->Cell(ListView1->Count() - 1, 2)};
        ListView1->DeleteLast();
    }
    ListView1->EndUpdate();
    if (FRows >= 1) {
        SetSilently(1, FNumbers[1]);
        for (int code : {2, 3, 4}) {
            FNumbers[code] = code == 2 ? FRows : 1;
            FUpDowns[code]->SetRange(1, FRows);
            SetSilently(code, FNumbers[code]);
        }
    } else {
        // With no rows, each minimum drops to 0 and the maximum is kept, so all four edits can
        // show 0.
        for (int code : {2, 3, 4}) FUpDowns[code]->SetRange(0, FUpDowns[code]->Max());
        for (int code : {1, 2, 3, 4}) SetSilently(code, 0);
    }
    // Save is disabled along with the entry controls, so Save needs at least one table; Save As
    // stays enabled.
    EnableEntryControls(FRows >= 1);
    // The fields are cleared because the pair they showed may no longer be in the list.
    edSelNavn->clear();
    edSelClub->clear();
}

void TMainForm::EnableEntryControls(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             udHi, udLo, udSelNum, edHi, edLo, edSelNum, edSelNavn, edSelClub, bnOK, bnProcess})
        control->setEnabled(enabled);
    mmSave->setEnabled(enabled);
}

// Exit goes through closeEvent, so unsaved changes still get the prompt.
void TMainForm::mmExitClick() { close(); }

// Centres the About window on this one: a 577-pixel-wide main window and a 300-pixel-wide About
// window give an offset of (577 - 300) / 2 = 138.
void TMainForm::mmAboutClick() {
    AboutForm->move(x() + (width() - AboutForm->width()) / 2,
                    y() + (height() - AboutForm->height()) / 2);
    AboutForm->show();
    AboutForm->raise();
    AboutForm->activateWindow();
}

}  // namespace startlist
