/*
 * Builds KVB's window: three count edits, each paired with an up-down, the grid for group 1's
 * first round, and the save and close buttons. Each count edit's textChanged goes through
 * LimitedCount, which holds the typed number to its up-down's range and rewrites the edit when it
 * was outside. A new table count recomputes the player and mover counts and resizes and refills
 * the grid. Keys typed into the edits and the grid are cut down to digits and backspace, and the
 * grid's table-number column refuses selection. The constructor creates controls before connecting
 * handlers, and FormCreate writes the headers last.
 */
#include "Main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <utility>

#include "platform/core/Numbers.h"
#include "platform/core/QtText.h"
#include "platform/core/Text.h"
#include "platform/dialogs/Guard.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/KeyPress.h"
#include "platform/widgets/Monitors.h"
#include "platform/widgets/StringGrid.h"
#include "platform/widgets/UpDown.h"

namespace seating {

using platform::FromQString;
using platform::Guarded;
using platform::MakeLabel;
using platform::Place;
using platform::ToQString;

namespace {

// The up-down sits at left 33, just right of its edit, with the same top. Setting the position to
// the minimum rewrites the edit's text, but handlers are not yet connected here, so no change
// handler runs.
platform::TUpDown* MakeUpDown(QWidget* parent, QLineEdit* edit, int top, int minimum, int maximum,
                              const QFont& font) {
    auto* upDown = Place(new platform::TUpDown(parent), 33, top, 15, 30, font);
    upDown->SetAssociate(edit);
    upDown->SetRange(minimum, maximum);
    upDown->SetPosition(minimum);
    return upDown;
}

}  // namespace

TMainForm::TMainForm() {
    CreateControls();
    ConnectHandlers();
    SetTabOrder();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateControls() {
    setWindowTitle("KVB");
    const QFont font = platform::MakeFont("Arial", -19, true);
    setFont(font);
    auto* client = new QWidget(this);
    setCentralWidget(client);

    Label1 = MakeLabel(client, "Lag KVB-fil til rundeverket for singleturnering", 0, 0, font);
    edBord = Place(new QLineEdit("2", client), 0, 32, 33, 30, font);
    udBord = MakeUpDown(client, edBord, 32, 2, 100, font);
    Label2 = MakeLabel(client, "bord", 56, 34, font);
    edSitter = Place(new QLineEdit("0", client), 0, 72, 33, 30, font);
    udSitter = MakeUpDown(client, edSitter, 72, 0, 3, font);
    Label3 = MakeLabel(client, "sitter", 56, 74, font);
    edGrupper = Place(new QLineEdit("1", client), 0, 112, 33, 30, font);
    udGrupper = MakeUpDown(client, edGrupper, 112, 1, 100, font);
    Label4 = MakeLabel(client, "grupper", 56, 114, font);
    bnSave = Place(new QPushButton("Skriv ny fil", client), 0, 160, 145, 33, font);
    bnClose = Place(new QPushButton("Avslutt", client), 0, 208, 145, 33, font);
    BordTab = Place(new platform::TStringGrid(client), 152, 32, 353, 305, font);
    BordTab->SetColCount(5);
    // TableCount starts at 2, giving three rows: the header and two tables.
    BordTab->SetRowCount(TableCount + 1);
    BordTab->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BordTab->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    SaveDialog1 = {"Rundeverket|*.KVB", "KVB", false, true};
    // Named as the handlers know them, so that a trace of the focus can say where it is.
    for (const auto& [control, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{edBord, "edBord"},
                                                                 {udBord, "udBord"},
                                                                 {edSitter, "edSitter"},
                                                                 {udSitter, "udSitter"},
                                                                 {edGrupper, "edGrupper"},
                                                                 {udGrupper, "udGrupper"},
                                                                 {bnSave, "bnSave"},
                                                                 {bnClose, "bnClose"},
                                                                 {BordTab, "BordTab"}})
        control->setObjectName(name);

    // adjustSize and then a fixed size lock the window at the size its content needs.
    platform::FitToContent(client);
    adjustSize();
    setFixedSize(size());
}

void TMainForm::ConnectHandlers() {
    connect(edBord, &QLineEdit::textChanged, this, Guarded(this, &TMainForm::edBordChange, edBord));
    connect(edSitter, &QLineEdit::textChanged, this,
            Guarded(this, &TMainForm::edSitterChange, edSitter));
    connect(edGrupper, &QLineEdit::textChanged, this,
            Guarded(this, &TMainForm::edGrupperChange, edGrupper));
    for (QLineEdit* edit : {edBord, edSitter, edGrupper})
        platform::OnKeyPress(edit,
                             [this](QObject* sender, char& key) { NumKeyPress(sender, key); });
    BordTab->OnKeyPress([this](QObject* sender, char& key) { NumKeyPress(sender, key); });
    BordTab->OnSelectCell([this](QObject* sender, int col, int row, bool& can) {
        BordTabSelectCell(sender, col, row, can);
    });
    connect(bnSave, &QPushButton::clicked, this, Guarded(this, &TMainForm::bnSaveClick));
    // Ctrl+S writes the file from wherever the keyboard is, the grid included.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, bnSave,
            &QPushButton::click);
    connect(bnClose, &QPushButton::clicked, this, Guarded(this, &TMainForm::bnCloseClick));
}

void TMainForm::SetTabOrder() {
    const std::vector<QWidget*> order = {BordTab, edBord,  udBord,    edSitter, udSitter,
                                         bnSave,  bnClose, edGrupper, udGrupper};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    // The first in the tab order starts with the focus, so the first cell can be typed into.
    BordTab->setFocus();
}

void TMainForm::FormCreate() {
    platform::CenterOnMonitor0(this);
    // Column 0 heads the table numbers, then the four seats in kSeats order; FromUtf8 is needed
    // because the grid holds Windows-1252 text.
    const char* headers[] = {"Bord", "Nord", "Syd", "Øst", "Vest"};
    for (int column = 0; column < 5; ++column)
        BordTab->SetCell(column, 0, platform::FromUtf8(headers[column]));
    FillTableRows();
}

// With udBord's range 2 to 100, typing "150" gives 100 and rewrites the edit. The second
// textChanged that rewrite raises comes back with 100, which now equals the typed value, so no
// further rewrite happens.
int TMainForm::LimitedCount(QLineEdit* edit, const platform::TUpDown* upDown) {
    const int typed = platform::StrToInt(FromQString(edit->text()));
    const int value = std::clamp(typed, upDown->Min(), upDown->Max());
    // Shown at once; the change this makes comes back here with the limited value.
    if (value != typed) edit->setText(ToQString(platform::IntToStr(value)));
    return value;
}

void TMainForm::edBordChange(QObject* sender) {
    const int value = LimitedCount(static_cast<QLineEdit*>(sender), udBord);
    // Returning on an unchanged count keeps the repeat call from LimitedCount from clearing the
    // grid. Typing 3 gives 12 players and, with 1 sitter, 11 movers.
    if (value == TableCount) return;
    TableCount = value;
    PlayerCount = 4 * TableCount;
    MoverCount = PlayerCount - SitterCount;
    // FillTableRows empties every seat cell, so players typed before the change are lost.
    BordTab->SetRowCount(TableCount + 1);
    FillTableRows();
}

void TMainForm::edSitterChange(QObject* sender) {
    // Only the mover count depends on the sitters; the player count is unchanged.
    const int value = LimitedCount(static_cast<QLineEdit*>(sender), udSitter);
    if (value == SitterCount) return;
    SitterCount = value;
    MoverCount = PlayerCount - SitterCount;
}

void TMainForm::edGrupperChange(QObject* sender) {
    GroupCount = LimitedCount(static_cast<QLineEdit*>(sender), udGrupper);
}

void TMainForm::FillTableRows() {
    // Each row gets its table number in column 0 and four empty seat cells.
    for (int table = TableCount; table >= 1; --table) {
        BordTab->SetCell(0, table, platform::IntToStr(table));
        for (int column = 1; column <= kSeatCount; ++column) BordTab->SetCell(column, table, "");
    }
}

void TMainForm::NumKeyPress(QObject*, char& key) {
    // 8 is backspace; setting key to 0 drops the character.
    if ((key < '0' || key > '9') && key != 8) key = 0;
}

void TMainForm::BordTabSelectCell(QObject*, int aCol, int, bool& canSelect) {
    // Column 0 holds the table numbers; only the seat columns 1 to 4 can be selected.
    canSelect = aCol != 0;
}

void TMainForm::bnCloseClick() { close(); }

}  // namespace seating
