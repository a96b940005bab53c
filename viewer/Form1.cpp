#include "Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "DocumentFile.h"
#include "Htmlsubs/Fonts.h"
#include "PrintJob.h"
#include "PrintProgress.h"
#include "platform/core/QtText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/Guard.h"
#include "platform/widgets/Controls.h"
#include "vwPrint.h"

namespace {

constexpr const char* kCaption = "Vis HTML";
// The base font size the window starts with and Ctrl+0 goes back to.
constexpr std::int32_t kStartFontSize = 10;
// What Ctrl+O offers: each kind the viewer shows, in upper case (the dialog adds lower case).
constexpr const char* kOpenFilter =
    "HTML-, tekst- og bildefiler|*.HTM;*.HTML;*.TXT;*.BMP;*.GIF;*.PNG;*.JPG;*.JPEG|"
    "HTML-filer|*.HTM;*.HTML|Tekstfiler|*.TXT|Bilder|*.BMP;*.GIF;*.PNG;*.JPG;*.JPEG|"
    "Alle filer|*";

}  // namespace

TForm1::TForm1(std::vector<std::string> arguments) : FArguments(std::move(arguments)) {
    setWindowTitle(kCaption);
    setFont(platform::MakeFont("MS Sans Serif", -11));
    move(256, 135);
    resize(526, 628);
    setAcceptDrops(true);
    Pagerender1 = new TPagerender(this);
    Pagerender1->setObjectName("Pagerender1");
    Pagerender1->setGeometry(rect());
    Pagerender1->SetViewImages(true);
    Pagerender1->SetBorderStyle(THTMLBorderStyle::htFocused);
    Pagerender1->HistoryMaxCount = 0;
    Pagerender1->SetDefFontName("Comic Sans MS");
    Pagerender1->SetDefPreFontName("Courier New");
    Pagerender1->SetDefFontSize(kStartFontSize);
    Pagerender1->NoSelect = false;
    Pagerender1->PrintMarginLeft = Pagerender1->PrintMarginRight = Pagerender1->PrintMarginTop =
        Pagerender1->PrintMarginBottom = 1.0;
    Pagerender1->SetCharSet(platform::kDefaultCharset);
    Button1 = new QPushButton("Print", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(8, 8, 75, 25);
    Button2 = new QPushButton(QString::fromUtf8("Fortsæt"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(8, 40, 75, 25);
    // Tab still reaches the buttons, but a click leaves the keyboard with the viewer.
    Button1->setFocusPolicy(Qt::TabFocus);
    Button2->setFocusPolicy(Qt::TabFocus);
    PrintSetup = [this](QPrinter& printer) { return RunPrintDialog(printer, this); };
    // Every load, relayout and print ends here: the title follows the document shown.
    Pagerender1->OnProcessing = [this](TPagerender&, bool on) {
        if (on) return;
        ShowTitle();
        if (FCloseWaiting) QTimer::singleShot(0, this, &QWidget::close);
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
    if (PrintAndEnd()) PrintAll();
}

// A printing run ends as soon as its window shows.
void TForm1::FormShow() {
    if (PrintAndEnd()) QTimer::singleShot(0, this, &QWidget::close);
}

void TForm1::Button1Click() {
    Pagerender1->setFocus();  // also when Tab had brought the keyboard here
    const TPrintProgress progress(*Pagerender1, this);
    PrintAll();
}

void TForm1::Button2Click() { close(); }

void TForm1::PrintAll() {
    // An empty document prints nothing and needs no printer (there may be none).
    if (!Pagerender1->Busy() && Pagerender1->Document().Count() > 0)
        CurrentPrinter().JobTitle = JobName(*Pagerender1);
    Pagerender1->PrintPages(1, kLastPossiblePage);
}

void TForm1::PrintChosen() {
    if (Pagerender1->Busy() || Pagerender1->Document().Count() == 0) return;
    const std::string name = JobName(*Pagerender1);
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    chosen->setDocName(platform::ToQString(name));  // the dialog names a PDF file after it
    if (!PrintSetup(*chosen)) return;
    const TPageRange pages = ChosenPages(*chosen);
    TvwPrinter printer(std::move(chosen));
    printer.JobTitle = name;
    const TPrintProgress progress(*Pagerender1, this);
    Pagerender1->PrintPagesOn(printer, pages.FromPage, pages.ToPage);
}

void TForm1::PageDown() { PressOnViewer(Qt::Key_PageDown); }

void TForm1::PageUp() { PressOnViewer(Qt::Key_PageUp); }

// The viewer's own page keys, so that Space moves exactly as they do.
void TForm1::PressOnViewer(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(Pagerender1, &press);
}

// The base size steps through the sizes of HTML's seven font sizes; the viewer keeps its place
// across the new layout.
void TForm1::ZoomIn() {
    const std::int32_t size = Pagerender1->DefFontSize();
    const auto larger = std::upper_bound(kFontSizes.begin() + 1, kFontSizes.end(), size);
    if (larger != kFontSizes.end()) SetFontSize(*larger);
}

void TForm1::ZoomOut() {
    const std::int32_t size = Pagerender1->DefFontSize();
    const auto at = std::lower_bound(kFontSizes.begin() + 1, kFontSizes.end(), size);
    if (at != kFontSizes.begin() + 1) SetFontSize(*(at - 1));
}

void TForm1::ZoomReset() { SetFontSize(kStartFontSize); }

void TForm1::SetFontSize(int size) {
    // A busy viewer would take the size but not lay out for it.
    if (!Pagerender1->Busy()) Pagerender1->SetDefFontSize(size);
}

void TForm1::ReloadFile() {
    const std::string file = Pagerender1->CurrentFile();
    if (file.empty() || Pagerender1->Busy()) return;
    const std::int32_t place = Pagerender1->Position();
    ShowDocument(*Pagerender1, file, Pagerender1->FileKind());
    Pagerender1->SetPosition(place);
}

void TForm1::OpenFile() {
    platform::FileDialogOptions options;
    options.Filter = kOpenFilter;
    options.MustExist = true;
    const std::optional<std::string> file = platform::Dialogs::Current().OpenFileName(options);
    if (file) ShowDocument(*Pagerender1, *file, DocKindOf(*file));
}

// The find bar, once the window has one, takes Escape first and only closes itself.
void TForm1::FormEscape() { Button2Click(); }

void TForm1::FormDragDrop(const QUrl& url) {
    const std::string file = LocalFileName(url);
    ShowDocument(*Pagerender1, file, DocKindOf(file));
}

void TForm1::ShowTitle() {
    const QString title = platform::ToQString(Pagerender1->Title()).simplified();
    setWindowTitle(title.isEmpty() ? kCaption : title + QString::fromUtf8(" – ") + kCaption);
}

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

void TForm1::keyPressEvent(QKeyEvent* event) {
    const Command command = CommandOf(*event);
    if (!command) return QWidget::keyPressEvent(event);
    event->accept();
    platform::RunGuarded([&] { (this->*command)(); });
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended, so that the program it came from does not wait on a load
    // or a message box.
    QTimer::singleShot(0, this, platform::Guarded(this, &TForm1::FormDragDrop, urls.first()));
}
