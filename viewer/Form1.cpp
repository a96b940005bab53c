#include "Form1.h"

#include <QCloseEvent>
#include <QTimer>

#include "platform/core/QtText.h"
#include "platform/dialogs/Guard.h"
#include "platform/widgets/Controls.h"

TForm1::TForm1(std::vector<std::string> arguments) : FArguments(std::move(arguments)) {
    setWindowTitle("Vis HTML");
    setFont(platform::MakeFont("MS Sans Serif", -11));
    move(256, 135);
    resize(526, 628);
    Pagerender1 = new TPagerender(this);
    Pagerender1->setGeometry(rect());
    Pagerender1->SetViewImages(true);
    Pagerender1->SetBorderStyle(THTMLBorderStyle::htFocused);
    Pagerender1->HistoryMaxCount = 0;
    Pagerender1->SetDefFontName("Comic Sans MS");
    Pagerender1->SetDefPreFontName("Courier New");
    Pagerender1->SetDefFontSize(10);
    Pagerender1->NoSelect = false;
    Pagerender1->PrintMarginLeft = Pagerender1->PrintMarginRight = Pagerender1->PrintMarginTop =
        Pagerender1->PrintMarginBottom = 1.0;
    Pagerender1->SetCharSet(platform::kDefaultCharset);
    Button1 = new QPushButton("Print", this);
    Button1->setGeometry(8, 8, 75, 25);
    Button2 = new QPushButton(QString::fromUtf8("Fortsæt"), this);
    Button2->setGeometry(8, 40, 75, 25);
    Pagerender1->OnProcessing = [this](TPagerender&, bool on) {
        if (!on && FCloseWaiting) QTimer::singleShot(0, this, &QWidget::close);
    };
    setTabOrder(Pagerender1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, platform::Guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::Guarded(this, &TForm1::Button2Click));
    platform::RunGuarded([this] { FormCreate(); });
}

bool TForm1::PrintAndEnd() const { return FArguments.size() >= 3 && FArguments[2] == "P"; }

void TForm1::FormCreate() {
    if (FArguments.size() < 2) return;
    Pagerender1->ShowHtmlFile(FArguments[1]);
    if (PrintAndEnd()) Pagerender1->PrintPages(1, kLastPossiblePage);
}

// A printing run ends as soon as its window shows.
void TForm1::FormShow() {
    if (PrintAndEnd()) QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::Button1Click() { Pagerender1->PrintPages(1, kLastPossiblePage); }

void TForm1::Button2Click() { close(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FShown) return;
    FShown = true;
    platform::RunGuarded([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (Pagerender1->Busy()) {
        FCloseWaiting = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Pagerender1->setGeometry(rect());
}
