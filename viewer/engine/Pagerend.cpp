/*
 * Loads a document into the viewer, lays it out for the widget's width and keeps the scroll place
 * and default look in step with the settings. Each load clears and re-defaults the section list
 * and empties the anchor list in PrepareDocument, then a reader fills both (or ParseImage builds a
 * single picture block). FinishLoad then takes the title and base and arranges the document, which
 * sizes the scroll bars. Loads and most re-layouts run inside a Processing guard, and are ignored
 * while FBusy is set. Settings that change text height read the Position mark before fonts are
 * refreshed, so the view returns to the same block afterwards.
 */
#include "Pagerend.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "HTMLUn2/StringHelpers.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/Section.h"
#include "Readhtml/Builder.h"
#include "platform/core/Errors.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Streams.h"
#include "platform/core/Text.h"
#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"
#include "platform/forms/QtFormHost.h"

namespace fs = std::filesystem;

namespace {

// The floor for the default font size, the ceiling for the image cache's age, and the longest face
// name passed to the document.
constexpr std::int32_t kMinFontSize = 6;
constexpr std::int32_t kMaxImageCacheCount = 20;
constexpr std::size_t kMaxFaceLength = 33;

// Documents written on Windows name "Bilder\Logo.GIF" for bilder/logo.gif: each part of a name
// that is not there as written is looked for in its folder without regard to case.
fs::path MatchedIgnoringCase(const fs::path& path) {
    // When the whole path exists as written it is used untouched, and no folder is scanned.
    std::error_code error;
    if (fs::exists(path, error)) return path;
    fs::path matched = path.root_path();
    // Parts are matched one folder at a time, so only a part that is missing as written costs a
    // directory scan.
    for (const fs::path& part : path.relative_path()) {
        fs::path next = matched / part;
        if (!fs::exists(next, error)) {
            const std::string wanted = UpperCase(part.string());
            bool found = false;
            // A relative path has an empty prefix at first, so its first part is looked for in the
            // current directory.
            const fs::path folder = matched.empty() ? fs::path(".") : matched;
            // A folder that cannot be read ends the scan without an exception, and the part then
            // counts as not found.
            for (fs::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error))
                if (UpperCase(it->path().filename().string()) == wanted) {
                    next = matched / it->path().filename();
                    found = true;
                    break;
                }
            // With no match the path comes back as given, so the caller's own existence check
            // fails as usual.
            if (!found) return path;
        }
        matched = next;
    }
    return matched;
}

// A SRC or HREF as a path: beside the BASE, else beside the shown file.
fs::path PathOf(const std::string& src, const std::string& base, const std::string& currentFile) {
    const std::string name = UrlToFileName(platform::Trim(src));
    fs::path path(name);
    if (!path.is_absolute()) {
        fs::path folder;
        if (!base.empty())
            folder = fs::path(UrlToFileName(base));
        else if (!currentFile.empty())
            folder = fs::path(currentFile).parent_path();
        // A BASE without a trailing slash that is not a folder names a file, so its folder is
        // used: base "docs/index.html" and src "img/a.gif" give "docs/img/a.gif".
        if (!folder.empty() && !base.empty() && !base.ends_with('/') && !fs::is_directory(folder))
            folder = folder.parent_path();  // a BASE that names a document
        path = folder / path;
    }
    // lexically_normal removes "." and ".." parts before the case-insensitive match walks the
    // path.
    return MatchedIgnoringCase(path.lexically_normal());
}

// A busy viewer shows the hourglass for the length of a load.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

TPagerender::TPagerender(QWidget* parent)
    : QWidget(parent),
      FPaintPanel(std::make_unique<TPaintPanel>(*this)),
      FVertBar(std::make_unique<T32ScrollBar>(this)),
      FHorzBar(std::make_unique<QScrollBar>(Qt::Horizontal, this)),
      FFormHost(std::make_unique<platform::QtFormHost>(*FPaintPanel, *this)),
      FDocument(std::make_unique<TSectionList>()) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    resize(150, 150);
    FPaintPanel->move(1, 1);
    FVertBar->hide();
    FVertBar->setFocusPolicy(Qt::NoFocus);
    // The vertical bar's width is kept so that ArrangeDocument can leave room for it.
    FBarSize = FVertBar->sizeHint().width();
    FHorzBar->hide();
    FHorzBar->setFocusPolicy(Qt::NoFocus);
    FHorzBar->setSingleStep(15);
    // A new viewer starts with pictures off until SetViewImages turns them on.
    FDocument->ImagesShown = false;
    // The document resolves each SRC through this callback, so the virtual ResolveFileName decides
    // where images are read from.
    FDocument->ResolveFileName = [this](const std::string& src) { return ResolveFileName(src); };
    FDocument->BackgroundChanged = [this](TSectionList&) { BackgroundColorChanged(); };
    FDocument->PaintPanel = FFormHost.get();
    // The cache's maximum age starts at FImageCacheCount, 5, and SetImageCacheCount keeps the two
    // in step.
    FDocument->ImageCache->SetMaxAge(FImageCacheCount);
    FNameList.SetSorted(true);
    connect(FVertBar.get(), &QScrollBar::valueChanged, this,
            [this](int value) { ScrollBy(value); });
    connect(FHorzBar.get(), &QScrollBar::valueChanged, this,
            [this](int value) { ScrollHorizontally(value); });
    FDocument->SetDefaults(FDefFontName, FDefPreFontName, FDefFontSize, FDefFontColor,
                           FDefHotSpotColor, FDefBackground);
    FPaintPanel->Color = FDefBackground;
}

TPagerender::~TPagerender() = default;

void TPagerender::SetProcessing(bool value) {
    // Setting the value it already has does nothing, so OnProcessing is raised only on a real
    // change.
    if (value == FBusy) return;
    FBusy = value;
    if (OnProcessing) OnProcessing(*this, value);
    // A resize met while busy (during a print) is laid out now, from the event loop.
    if (!value && FResizePending)
        QTimer::singleShot(0, this, [this] {
            // FBusy and FResizePending are checked again when the timer fires, because another job
            // may have begun in between.
            if (!FBusy && FResizePending) FollowSize();
        });
}

void TPagerender::PrepareDocument() {
    FDocument->Clear();
    // The image cache is aged rather than emptied at each load.
    FDocument->ImageCache->AgeAll();
    FDocument->SetDefaults(FDefFontName, FDefPreFontName, FDefFontSize, FDefFontColor,
                           FDefHotSpotColor, FDefBackground);
    FNameList.Clear();
    FCaretPos = 0;
    // FSelAnchor is -1 when no selection has been started.
    FSelAnchor = -1;
}

// Any file name shows its picture: the picture's block is built, not read from HTML text.
void TPagerender::ParseImage(const std::string& fileName) {
    TMyFont baseFont;
    baseFont.SizeAt12 = 12;
    baseFont.ApplyDefaults(*FDocument, FDocument->BaseFontColor);
    auto paragraph = std::make_unique<TSection>(0, baseFont, nullptr, TAlignment::Left);
    TAttributeList attributes;
    // The SRC attribute gets an absolute path, so the picture does not depend on a base or the
    // current file.
    attributes.Add(std::make_unique<TAttribute>(SrcSy, fs::absolute(fileName).string(), 0));
    paragraph->AddImage(attributes);
    FDocument->AddSection(std::move(paragraph));
}

void TPagerender::LoadDocumentFile(const std::string& name, TDocKind kind) {
    // The wait cursor goes up first and comes down last: it is declared before the Processing
    // guard, so it is destroyed after it.
    WaitCursor wait;
    // Splits at the first '#': "a.html#top" gives the file "a.html" and the anchor "top"; with no
    // '#' the whole name is the file and there is no anchor.
    const std::size_t sharp = name.find('#');
    const std::string fileName = name.substr(0, sharp);
    const std::string anchor = sharp == std::string::npos ? std::string() : name.substr(sharp + 1);
    const Processing busy(*this);
    // The file is checked before PrepareDocument, so a missing file leaves the shown document as
    // it was.
    if (!platform::FileExists(fileName))
        throw platform::EInOutError("Can't locate file: " + fileName);
    PrepareDocument();
    // The finishing steps run on success and also when a reader throws, so whatever was read is
    // arranged and shown before the exception goes on.
    auto finish = [&] {
        const std::string oldFile = FCurrentFile;
        FCurrentFile = fs::absolute(fileName).lexically_normal().string();
        FFileKind = kind;
        FinishLoad();
        // A new file whose anchor is not found opens at its top; a reload stays where it was.
        if ((anchor.empty() || !JumpToAnchor(anchor)) && FCurrentFile != oldFile) {
            ScrollToY(0);
            FHorzBar->setValue(0);
        }
        FPaintPanel->update();
    };
    // A kind other than HTML or text is shown as a single picture.
    try {
        if (kind == TDocKind::dkHtml)
            ParseHtmlFile(*FDocument, FNameList, fileName);
        else if (kind == TDocKind::dkText)
            ParseTextFile(*FDocument, FNameList, fileName);
        else
            ParseImage(fileName);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TPagerender::ShowFile(const std::string& fileName, TDocKind kind) {
    // A call while busy or with an empty name is dropped without an error.
    if (FBusy || fileName.empty()) return;
    LoadDocumentFile(fileName, kind);
}

void TPagerender::ShowHtmlFile(const std::string& fileName) {
    ShowFile(fileName, TDocKind::dkHtml);
}
void TPagerender::ShowTextFile(const std::string& fileName) {
    ShowFile(fileName, TDocKind::dkText);
}
void TPagerender::ShowImageFile(const std::string& fileName) {
    ShowFile(fileName, TDocKind::dkImage);
}

template <class Parse>
void TPagerender::LoadFromMemory(Parse parse) {
    if (FBusy) return;
    const Processing busy(*this);
    PrepareDocument();
    parse();
    FinishLoad();
    ScrollToY(0);
    FPaintPanel->update();
    // The current file is cleared only after layout, so names resolved later use FBase alone.
    FCurrentFile.clear();
}

void TPagerender::ShowStrings(const platform::StringList& strings, TDocKind kind) {
    LoadFromMemory([&] {
        // For dkImage neither reader runs, and the document is left empty.
        if (kind == TDocKind::dkHtml) ParseHtmlStrings(*FDocument, FNameList, strings);
        if (kind == TDocKind::dkText) ParseTextStrings(*FDocument, FNameList, strings);
    });
}

void TPagerender::ShowHtmlBuffer(const char* buffer, std::size_t size) {
    LoadFromMemory([&] { ParseHtmlBuffer(*FDocument, FNameList, buffer, size); });
}

void TPagerender::ShowHtmlStream(platform::Stream& stream) {
    LoadFromMemory([&] { ParseHtmlStream(*FDocument, FNameList, stream); });
}

void TPagerender::FinishLoad() {
    FTitle = DocumentTitle();
    FBase = DocumentBase();
    FBaseTarget = DocumentBaseTarget();
    FArranging = true;
    // ScopeExit clears FArranging even when reading the background image or the layout throws.
    const platform::ScopeExit done([this] { FArranging = false; });
    // The background picture is fetched before layout.
    FDocument->GetBackgroundImage();
    ArrangeDocument();
}

void TPagerender::ArrangeDocument() {
    FDocWidth = 0;
    FArranging = true;
    const platform::ScopeExit done([this] { FArranging = false; });
    const bool barMayShow =
        FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
    // The vertical bar's room is kept whether or not it ends up shown: width 600, bar 17 and
    // ssBoth give 600 − 17 − 20 = 563.
    const std::int32_t w = width() - (barMayShow ? FBarSize : 0) - kLayoutMargin;
    // A 1×1 bitmap gives the layout a canvas to measure text on; nothing is drawn on it.
    platform::Bitmap measure(1, 1);
    platform::QtCanvas canvas(measure);
    const TBlockSize size = FDocument->Arrange(canvas, {0, 0, w}, 0);
    FDocHeight = size.Height;
    FDocWidth = size.MaxWidth;
    PlaceScrollBars();
}

void TPagerender::RearrangeKeepPosition(std::int32_t mark) {
    // The mark is taken as given; the caller must have read it before the block heights changed.
    if (FBusy) return;
    const Processing busy(*this);
    ArrangeDocument();
    SetPosition(mark);
}

// Unlike a load, this also empties the title, base and base target, hides both bars and leaves the
// image cache unaged.
void TPagerender::ClearDocument() {
    if (FBusy) return;
    FDocument->Clear();
    FDocument->SetDefaults(FDefFontName, FDefPreFontName, FDefFontSize, FDefFontColor,
                           FDefHotSpotColor, FDefBackground);
    FNameList.Clear();
    FBase.clear();
    FBaseTarget.clear();
    FTitle.clear();
    FDocHeight = FDocWidth = 0;
    FVertBar->SetMax32(0);
    FVertBar->hide();
    FHorzBar->hide();
    FCaretPos = 0;
    FSelAnchor = -1;
    FPaintPanel->update();
}

bool TPagerender::JumpToAnchor(const std::string& name) {
    if (name.empty()) return false;
    // A leading '#' is dropped and the name upper-cased for lookup: "#Intro" becomes "INTRO".
    const std::string wanted = UpperCase(name[0] == '#' ? name.substr(1) : name);
    const int index = FNameList.IndexOf(wanted);
    if (index < 0) return false;
    // An entry whose object is not a section block counts as not found.
    const auto* paragraph = dynamic_cast<const TSectionBase*>(FNameList.Objects(index));
    if (!paragraph) return false;
    ScrollToY(paragraph->Top);
    FHorzBar->setValue(0);
    return true;
}

// A document's names are Windows-1252 text, whatever the page was written in, and the names of
// files UTF-8: a name is looked for in UTF-8, and as its bytes stand when no such file is there.
std::string TPagerender::ResolveFileName(const std::string& src) const {
    const fs::path utf8 = PathOf(platform::ToUtf8(src), platform::ToUtf8(FBase), FCurrentFile);
    std::error_code error;
    if (fs::exists(utf8, error)) return utf8.string();
    const fs::path asWritten = PathOf(src, FBase, FCurrentFile);
    // When neither form exists, the UTF-8 path is returned anyway.
    return fs::exists(asWritten, error) ? asWritten.string() : utf8.string();
}

std::int32_t TPagerender::Position() const {
    const std::int32_t scroll = FVertBar->Position32();
    // The block at the top of the view, with its index and top, decides the mark; an empty
    // document yields 0.
    const TBlockAt at = FDocument->SectionAtY(scroll);
    if (!at.Block) return 0;
    const std::int32_t top = at.Top, index = at.Index;
    // The mark keeps its format; a block past the 65 536th, or an offset past 65 535 pixels, is
    // held at the last the mark can name rather than wrapping to another place.
    const std::int32_t block = std::min<std::int32_t>(index, 0xFFFF);
    const std::int64_t start = block == index ? top : FDocument->SectionTopY(block);
    const auto offset = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{scroll} - start, 0, 0xFFFF));
    // Block 3 with its top at 1200 and the view at 1250 gives (3 << 16) | 50 = 196658.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(block) << 16 |
                                     static_cast<std::uint32_t>(offset));
}

void TPagerender::SetPosition(std::int32_t mark) {
    const auto bits = static_cast<std::uint32_t>(mark);
    const std::int32_t block = static_cast<std::int32_t>(bits >> 16);
    // The block count is read from the high 16 bits taken as unsigned, so a negative mark never
    // makes a negative index; a block past the document's end leaves the view where it is.
    if (block >= static_cast<std::int32_t>(FDocument->Count())) return;
    ScrollToY(FDocument->SectionTopY(block) + static_cast<std::int32_t>(bits & 0xFFFF));
}

void TPagerender::SetOnBitmapRequest(TBitmapRequestEvent handler) {
    FDocument->BitmapRequest = std::move(handler);
}

void TPagerender::SetOnScript(TScriptEvent handler) {
    FDocument->ScriptHandler = std::move(handler);
}

void TPagerender::SetOnImageRequest(TImageRequestEvent handler) {
    FDocument->ImageRequest = std::move(handler);
}

void TPagerender::BackgroundColorChanged() {
    FPaintPanel->Color = FDocument->BackgroundColor | platform::kPaletteRelative;
    FPaintPanel->update();
}

void TPagerender::RefreshAndRearrange(bool rearrange) {
    // The place is read first: the spacing blocks take the heights of a new base size at once,
    // and a mark read among them and the old paragraphs would name another block.
    const std::int32_t mark = Position();
    FDocument->RefreshFonts();
    // Only changes that alter text sizes lay out again; colour changes pass false and only
    // repaint.
    if (rearrange && FDocument->Count() > 0) RearrangeKeepPosition(mark);
    FPaintPanel->update();
}

void TPagerender::SetViewImages(bool value) {
    if (value == FDocument->ImagesShown || FBusy) return;
    WaitCursor wait;
    const Processing busy(*this);
    FDocument->ImagesShown = value;
    // The flag is stored even for an empty document; only the layout is skipped.
    if (FDocument->Count() == 0) return;
    FDocument->GetBackgroundImage();
    // The mark is read before the layout that pictures make taller or shorter.
    const std::int32_t mark = Position();
    ArrangeDocument();
    SetPosition(mark);
    FPaintPanel->update();
}

void TPagerender::SetDefBackground(platform::TColor value) {
    // A change while busy is dropped, not deferred.
    if (FBusy) return;
    FDefBackground = value;
    // The new colour is given to the document directly, not through SetDefaults.
    FDocument->BackgroundColor = value;
    FPaintPanel->Color = value;
    FPaintPanel->update();
}

void TPagerender::SetBorderStyle(THTMLBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    PlaceScrollBars();
    update();
}

void TPagerender::SetDefFontName(const std::string& value) {
    // The name is compared, ignoring ASCII case, with the document's copy, which may be cut;
    // FDefFontName keeps the full value and the document its first 33 characters.
    if (SameAsciiIgnoringCase(value, FDocument->BaseFontName)) return;
    FDefFontName = value;
    FDocument->BaseFontName = value.substr(0, kMaxFaceLength);
    RefreshAndRearrange(true);
}

void TPagerender::SetDefPreFontName(const std::string& value) {
    if (SameAsciiIgnoringCase(value, FDocument->BaseFixedFontName)) return;
    FDefPreFontName = value;
    FDocument->BaseFixedFontName = value.substr(0, kMaxFaceLength);
    RefreshAndRearrange(true);
}

void TPagerender::SetDefFontSize(std::int32_t value) {
    // Sizes below 6 are raised: 4 becomes 6.
    FDefFontSize = std::max(value, kMinFontSize);
    FDocument->BaseFontSize = FDefFontSize;
    RefreshAndRearrange(true);
}

void TPagerender::SetCharSet(std::uint8_t value) {
    FCharSet = value;
    FDocument->Charset = value;
    RefreshAndRearrange(true);
}

void TPagerender::SetDefFontColor(platform::TColor value) {
    FDefFontColor = value;
    FDocument->BaseFontColor = value;
    RefreshAndRearrange(false);
}

void TPagerender::SetDefHotSpotColor(platform::TColor value) {
    FDefHotSpotColor = value;
    FDocument->BaseLinkColor = value;
    RefreshAndRearrange(false);
}

void TPagerender::SetImageCacheCount(std::int32_t value) {
    // Limited to 0..20: 25 becomes 20 and −1 becomes 0; an unchanged value leaves the cache alone.
    value = std::clamp(value, 0, kMaxImageCacheCount);
    if (value == FImageCacheCount) return;
    FImageCacheCount = value;
    FDocument->ImageCache->SetMaxAge(value);
}

void TPagerender::SetScrollBars(TScrollStyle value) {
    if (value == FScrollBars) return;
    FScrollBars = value;
    // The style is stored even while busy, but the layout for it waits for the next arrangement.
    if (FBusy) return;
    const Processing busy(*this);
    ArrangeDocument();
    update();
}
