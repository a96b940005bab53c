#pragma once
// The viewer control: shows one HTML document (or a plain text file, or a single picture) in a
// scrolling area. It owns the document, fills it through the reader, lays it out for its own
// width, and paints the visible band double-buffered on its panel.
#include <QScrollBar>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Htmlsubs/SectionList.h"
#include "platform/core/StringList.h"
#include "platform/draw/Bitmap.h"
#include "platform/forms/FormWidgets.h"

class TPagerender;

// A document is laid out this much narrower than the area it is shown or printed in.
constexpr std::int32_t kLayoutMargin = 20;
// The last page of a print that is to reach the end of the document.
constexpr int kLastPossiblePage = 9999;
class TvwPrinter;

// Offered every printed page: its number, the band's width and height in screen pixels.
using TPagePrinted = std::function<void(TPagerender& sender, platform::Canvas& canvas, int numPage,
                                        int w, int h, bool& stopPrinting)>;
// A form was submitted: its ACTION, METHOD and name=value pairs, which pass to the handler.
using TFormSubmitEvent =
    std::function<void(TPagerender& sender, const std::string& action, const std::string& method,
                       std::vector<std::string> results)>;

enum class TDocKind : std::uint8_t { dkHtml = 0, dkText = 1, dkImage = 2 };
enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class THTMLBorderStyle : std::uint8_t { htFocused, htNone, htSingle };

// The drawing surface: each paint draws the invalid band into a picture of its own size and
// copies it to the screen in one go.
class TPaintPanel : public QWidget {
  public:
    explicit TPaintPanel(TPagerender& viewer);
    TPagerender& Viewer;
    // The canvas of the band being painted; exists only during a paint.
    platform::Canvas* OffscreenCanvas = nullptr;
    bool EraseNext = false;
    platform::TColor Color = platform::kClBtnFace;

    // The page colour, or the background picture tiled as it scrolls with the text.
    void DrawBackground(platform::Canvas& canvas);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    platform::Bitmap FPicture;  // kept from paint to paint while the band's size stays
};

// The vertical bar with 32-bit positions over the whole document height: Qt's range is the
// positions the top of the view can take (0 to D - panel height).
class T32ScrollBar : public QScrollBar {
  public:
    T32ScrollBar(QWidget* parent);
    std::int32_t Position32() const { return FPosition; }
    std::int32_t Max32() const { return FMax; }
    std::int32_t Page32() const { return FPage; }
    void SetParams32(std::int32_t pos, std::int32_t page, std::int32_t min, std::int32_t max);
    void SetPosition32(std::int32_t pos) { SetParams32(pos, FPage, FMin, FMax); }
    void SetMax32(std::int32_t max) { SetParams32(FPosition, FPage, FMin, max); }
    std::int32_t SmallChange = 16;
    std::int32_t LargeChange = 16;

  private:
    std::int32_t FPosition = 0, FPage = 1, FMin = 0, FMax = 0;
};

class TPagerender : public QWidget {
  public:
    explicit TPagerender(QWidget* parent = nullptr);
    ~TPagerender() override;

    // Loading. A "#" and a name after the file name name an anchor to jump to. A missing file
    // raises "Can't locate file: " and the name, and the shown document stays.
    void ShowHtmlFile(const std::string& fileName);
    void ShowTextFile(const std::string& fileName);
    void ShowImageFile(const std::string& fileName);
    void ShowStrings(const platform::StringList& strings, TDocKind kind);
    void ShowHtmlBuffer(const char* buffer, std::size_t size);
    void ShowHtmlStream(platform::Stream& stream);
    virtual void ClearDocument();
    bool JumpToAnchor(const std::string& name);
    void ScrollToY(std::int32_t y);
    // Prints pages FromPage..ToPage (from 1) on the current printer (the system's default unless
    // another was made current), or on the given printer (a PDF file, say).
    void PrintPages(int fromPage, int toPage);
    void PrintPagesOn(TvwPrinter& printer, int fromPage, int toPage);
    // The number of the last page laid out by the last print.
    int PrintedPages() const { return FPrintPage; }
    TPagePrinted OnPrintHeader, OnPrintFooter;
    // A SRC or HREF as the name of a file, for reading only.
    virtual std::string ResolveFileName(const std::string& src) const;

    // Properties.
    bool ViewImages() const { return FDocument->ImagesShown; }
    void SetViewImages(bool value);
    platform::TColor DefBackground() const { return FDefBackground; }
    void SetDefBackground(platform::TColor value);
    THTMLBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(THTMLBorderStyle value);
    const std::string& DefFontName() const { return FDefFontName; }
    void SetDefFontName(const std::string& value);
    const std::string& DefPreFontName() const { return FDefPreFontName; }
    void SetDefPreFontName(const std::string& value);
    std::int32_t DefFontSize() const { return FDefFontSize; }
    void SetDefFontSize(std::int32_t value);
    platform::TColor DefFontColor() const { return FDefFontColor; }
    void SetDefFontColor(platform::TColor value);
    platform::TColor DefHotSpotColor() const { return FDefHotSpotColor; }
    void SetDefHotSpotColor(platform::TColor value);
    std::int32_t ImageCacheCount() const { return FImageCacheCount; }
    void SetImageCacheCount(std::int32_t value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    std::uint8_t CharSet() const { return FCharSet; }
    void SetCharSet(std::uint8_t value);
    bool NoSelect = false;
    std::int32_t HistoryMaxCount = 0;
    double PrintMarginLeft = 2.0, PrintMarginRight = 2.0, PrintMarginTop = 2.0,
           PrintMarginBottom = 2.0;

    // The block index at the top of the view in the high 16 bits, the offset in it below.
    std::int32_t Position() const;
    void SetPosition(std::int32_t mark);
    const std::string& Title() const { return FTitle; }
    const std::string& Base() const { return FBase; }
    // A base given by the owner counts only while the document named none.
    void SetBase(const std::string& base) {
        if (FBase.empty()) FBase = base;
    }
    const std::string& BaseTarget() const { return FBaseTarget; }
    const std::string& CurrentFile() const { return FCurrentFile; }
    TDocKind FileKind() const { return FFileKind; }
    bool Busy() const { return FBusy; }

    // Events.
    std::function<void(TPagerender& sender, bool processingOn)> OnProcessing;
    void SetOnBitmapRequest(TBitmapRequestEvent handler);
    void SetOnImageRequest(TImageRequestEvent handler);
    // Raised with the language and text of each SCRIPT while a document is read.
    void SetOnScript(TScriptEvent handler);
    // Submissions reach the handler later, from the event loop, never inside a control's click;
    // each one goes, in order, to the handler set when it is delivered (none: it is dropped).
    void SetOnFormSubmit(TFormSubmitEvent handler);

    // For the program's headless output and for tests.
    TSectionList& Document() { return *FDocument; }
    std::int32_t DocHeight() const { return FDocHeight; }
    std::int32_t DocWidth() const { return FDocWidth; }
    TPaintPanel& PaintPanel() { return *FPaintPanel; }
    T32ScrollBar& VertBar() { return *FVertBar; }
    QScrollBar& HorzBar() { return *FHorzBar; }
    // Paints the document on the panel's off-screen canvas.
    virtual void PaintDocument();
    bool Arranging() const { return FArranging; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void LoadDocumentFile(const std::string& fileName, TDocKind kind);
    void ShowFile(const std::string& fileName, TDocKind kind);
    // Loads from memory: no history, no file, the view at the top.
    template <class Parse>
    void LoadFromMemory(Parse parse);
    void PrepareDocument();
    void ParseImage(const std::string& fileName);
    void FinishLoad();
    void ArrangeDocument();
    // Lays the document out again and goes back to the position mark, read before anything
    // changed the blocks' heights.
    void RearrangeKeepPosition(std::int32_t mark);
    void SetProcessing(bool value);
    // Holds the viewer busy, OnProcessing raised at both ends, for its own lifetime.
    struct Processing {
        explicit Processing(TPagerender& viewer) : Viewer(viewer) { viewer.SetProcessing(true); }
        ~Processing() { Viewer.SetProcessing(false); }
        Processing(const Processing&) = delete;
        Processing& operator=(const Processing&) = delete;
        TPagerender& Viewer;
    };
    void RefreshAndRearrange(bool rearrange);
    void PlaceScrollBars();
    // Lays out again for a new width (not while busy: then once the viewer is free).
    void FollowSize();
    void ScrollBy(std::int32_t newPosition);
    void ScrollHorizontally(int position);
    std::int32_t PanelHeight() const;
    void BackgroundColorChanged();
    void HandleFormSubmit(const std::string& action, const std::string& method,
                          std::vector<std::string> results);
    void DeliverFormSubmit();

    // A submission waiting for delivery.
    struct TPendingSubmit {
        std::string Action, Method;
        std::vector<std::string> Results;
    };

    std::unique_ptr<TPaintPanel> FPaintPanel;
    std::unique_ptr<T32ScrollBar> FVertBar;
    std::unique_ptr<QScrollBar> FHorzBar;
    // Makes the form controls on the panel; the document's controls go before it does.
    std::unique_ptr<platform::FormWidgetHost> FFormHost;
    std::unique_ptr<TSectionList> FDocument;
    platform::StringList FNameList;
    bool FArranging = false;
    std::string FTitle, FBase, FBaseTarget, FCurrentFile;
    TDocKind FFileKind = TDocKind::dkHtml;
    std::string FDefFontName = "Times New Roman", FDefPreFontName = "Courier New";
    platform::TColor FDefFontColor = platform::kClBtnText;
    platform::TColor FDefHotSpotColor = platform::kClBlue;
    platform::TColor FDefBackground = platform::kClBtnFace;
    std::int32_t FDefFontSize = 12;
    bool FBusy = false;
    std::int32_t FLastWidth = 0;
    bool FResizePending = false;  // the width changed while the viewer was busy
    QPoint FWheelRest;            // eighths of a degree not yet scrolled, across and down
    std::int32_t FImageCacheCount = 5;
    TScrollStyle FScrollBars = TScrollStyle::ssBoth;
    THTMLBorderStyle FBorderStyle = THTMLBorderStyle::htFocused;
    std::uint8_t FCharSet = platform::kDefaultCharset;
    std::int32_t FCaretPos = 0;
    std::int32_t FBarSize = 0;
    std::int32_t FDocWidth = 0;
    std::int32_t FDocHeight = 0;
    std::int32_t FSelAnchor = -1;
    int FPrintPage = 0;
    TFormSubmitEvent FOnFormSubmit;
    std::deque<TPendingSubmit> FPendingSubmits;
};
