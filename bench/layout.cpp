// Lays out a long document with the Qt canvas and real fonts: 10 000 paragraphs of 100 words,
// each with a few bold, italic and larger words and two links, a paragraph space between
// paragraphs; at widths 800 and 400, the same document four times over, and the same text as a
// QTextDocument (setHtml not timed; setTextWidth and its documentSize() timed). Then repaints
// one 800 x 600 screen in the middle of the large document into an off-screen picture. Prints
// the median of RUNS runs of each, with the checksums of the layouts and of the painted screen,
// so that a change to the engine can be shown to keep every result.
//   layout [runs]
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HtmlSymbols.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Spacing.h"
#include "platform/core/QtText.h"
#include "platform/draw/QtCanvas.h"
#include "platform/draw/QtDraw.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::TColor;

constexpr int kParagraphs = 10000;
constexpr int kWordsPerParagraph = 100;
constexpr int kCopies = 4;
// The entries of figures, ours, larges and qts follow this array by index.
constexpr int kWidths[] = {800, 400};
constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr int kBigSizeAt12 = 14;   // HTML size 4
// This value is used only as the bottom margin of each p in the QTextDocument style sheet.
constexpr int kParagraphGap = 14;  // TParagraphSpace at base size 12

// A fixed generator, so that every run and every machine lays out the same text.
class Random {
  public:
    explicit Random(std::uint64_t seed) : FState(seed) {}
    std::uint32_t Next() {
        // Next returns the top 31 bits of the 64-bit state. Below reduces that value modulo n, so
        // n must be positive.
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(FState >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint64_t FState;
};

enum class Style { Plain, Bold, Italic, Big, Link };

struct Piece {
    Style Kind = Style::Plain;
    std::string Text;  // Windows-1252
    // Href is empty for every kind except Link.
    std::string Href;  // for links
};
using Paragraph = std::vector<Piece>;

const char* const kWords[] = {
    "the",        "bridge",   "club",      "tournament", "pairs",   "table",   "round",
    "board",      "score",    "north",     "south",      "east",    "west",    "dealer",
    "trick",      "contract", "declarer",  "dummy",      "lead",    "suit",    "trump",
    "hearts",     "spades",   "diamonds",  "clubs",      "no",      "double",  "redouble",
    "vulnerable", "game",     "slam",      "grand",      "part",    "score",   "match",
    "points",     "percent",  "barometer", "movement",   "session", "evening", "players",
    "of",         "and",      "a",         "in",         "to",      "with",    "after",
    "before",     "every",    "each",      "which",      "when",    "their",   "results",
    "were",       "was",      "is",        "are",        "played",  "scored",  "moved",
    "sat",        "between",  "against",   "through",    "over",    "under",   "while",
    "director",   "rules",    "appeal",    "revoke",     "claim",   "bid",     "auction",
    "opening",    "response", "overcall",  "convention", "system",  "card",    "cards",
    "hand",       "hands",    "shuffle",   "deal",       "deals",   "top",     "bottom",
    "average",    "ranking",  "winner",    "champion",   "league",  "season",  "night",
};
constexpr int kWordCount = static_cast<int>(sizeof kWords / sizeof kWords[0]);

// The paragraph's word at index, after a space where one separates it from the text before.
void AddWord(std::string& text, Random& random, int index, bool spaced) {
    if (spaced) text += ' ';
    const std::size_t start = text.size();
    text += kWords[random.Below(kWordCount)];
    // The first word is capitalised by shifting its first letter. This relies on every entry of
    // kWords starting with a lowercase letter, as all of them do.
    if (index == 0) text[start] = static_cast<char>(text[start] - 'a' + 'A');
    const int mark = random.Below(12);
    if (mark == 0) text += ',';
    // One word in twelve gets a comma and one gets a period. The last word always gets a period,
    // so a mark of 0 there ends it with ",.".
    if (mark == 1 || index == kWordsPerParagraph - 1) text += '.';
}

// 100 words in five stretches of 20; in each, one to four words are bold, italic, larger or
// a link (two links a paragraph), at a place of their own.
Paragraph MakeParagraph(Random& random, int number) {
    Style styles[] = {Style::Bold, Style::Italic, Style::Big, Style::Link, Style::Link};
    // This is a Fisher–Yates shuffle of the five styles, so each stretch gets a different style
    // and every paragraph has exactly two links.
    for (int i = 4; i > 0; --i) std::swap(styles[i], styles[random.Below(i + 1)]);
    Paragraph paragraph;
    int word = 0;
    for (int stretch = 0; stretch < 5; ++stretch) {
        // The start is 20s plus 0 to 15 and the length is 1 to 4, so styled words stay inside
        // their stretch of 20. Example: stretch 2, a draw of 7 and a length of 3 give styled words
        // 47 to 49.
        const int start = stretch * 20 + random.Below(16), length = 1 + random.Below(4);
        const int end = std::min(start + length, kWordsPerParagraph);
        Piece plain, styled;
        for (; word < start; ++word) AddWord(plain.Text, random, word, word > 0);
        // The separating space is put at the end of the plain piece, because the styled piece gets
        // no leading space (word > start). When stretch 0 starts at word 0, plain stays empty and
        // is skipped below.
        if (word > 0) plain.Text += ' ';
        styled.Kind = styles[stretch];
        for (; word < end; ++word) AddWord(styled.Text, random, word, word > start);
        if (styled.Kind == Style::Link)
            styled.Href = "page" + std::to_string(number % 97) + ".htm#p" + std::to_string(word);
        if (!plain.Text.empty()) paragraph.push_back(plain);
        paragraph.push_back(styled);
    }
    Piece rest;
    // The last stretch ends at word 99 at most, so rest always holds at least word 99 and its
    // final period.
    for (; word < kWordsPerParagraph; ++word) AddWord(rest.Text, random, word, true);
    paragraph.push_back(rest);
    return paragraph;
}

std::vector<Paragraph> MakeText() {
    Random random(20261212);
    std::vector<Paragraph> text;
    for (int i = 0; i < kParagraphs; ++i) text.push_back(MakeParagraph(random, i));
    return text;
}

struct Fonts {
    TMyFont Plain, Bold, Italic, Big, Link;
};

Fonts MakeFonts(const TSectionList& document) {
    Fonts fonts;
    // Bold, Italic and Big are copies of Plain with one change each. Link starts from the defaults
    // with the link colour and adds an underline. MakeDocument sets the defaults before it calls
    // this.
    fonts.Plain.ApplyDefaults(document, document.BaseFontColor);
    fonts.Bold = fonts.Plain;
    fonts.Bold.SetStyle(platform::fsBold);
    fonts.Italic = fonts.Plain;
    fonts.Italic.SetStyle(platform::fsItalic);
    fonts.Big = fonts.Plain;
    fonts.Big.SetHtmlSize(document, kBigSizeAt12);
    fonts.Link.ApplyDefaults(document, document.BaseLinkColor);
    fonts.Link.SetStyle(platform::fsUnderline);
    return fonts;
}

void AddParagraph(TSectionList& document, const Fonts& fonts, const Paragraph& paragraph) {
    // Each paragraph becomes one TSection followed by one TParagraphSpace, so one copy of the text
    // adds 20 000 blocks.
    auto section = std::make_unique<TSection>(0, fonts.Plain, nullptr, TAlignment::Left);
    for (const Piece& piece : paragraph) {
        switch (piece.Kind) {
            case Style::Plain:
                section->AppendText(piece.Text);
                continue;
            case Style::Link: {
                TUrlTarget target;
                target.Url = piece.Href;
                // The link text is enclosed between HrefSy and AEndSy, which switch to the link
                // font and back to plain. The continue skips the shared font switch after the
                // switch statement.
                section->ChangeLink(HrefSy, document, &target, fonts.Link);
                section->AppendText(piece.Text);
                section->ChangeLink(AEndSy, document, nullptr, fonts.Plain);
                continue;
            }
            case Style::Bold:
                section->ChangeFont(document, fonts.Bold);
                break;
            case Style::Italic:
                section->ChangeFont(document, fonts.Italic);
                break;
            case Style::Big:
                section->ChangeFont(document, fonts.Big);
                break;
        }
        section->AppendText(piece.Text);
        // After a bold, italic or big piece, the font returns to plain so the next plain piece is
        // not styled.
        section->ChangeFont(document, fonts.Plain);
    }
    section->Finish();
    document.AddSection(std::move(section));
    document.AddSection(std::make_unique<TParagraphSpace>());
}

std::unique_ptr<TSectionList> MakeDocument(const std::vector<Paragraph>& text, int copies) {
    auto document = std::make_unique<TSectionList>();
    document->SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                          platform::kClBlue, platform::kClWhite);
    const Fonts fonts = MakeFonts(*document);
    // Each copy appends the whole text again, so the large document has kCopies times the blocks.
    for (int copy = 0; copy < copies; ++copy)
        for (const Paragraph& paragraph : text) AddParagraph(*document, fonts, paragraph);
    return document;
}

QString MakeHtml(const std::vector<Paragraph>& text, int bigPixels) {
    std::string html = "<html><body>";
    for (const Paragraph& paragraph : text) {
        html += "<p>";
        for (const Piece& piece : paragraph) {
            switch (piece.Kind) {
                case Style::Plain:
                    // Text is inserted without escaping. The words hold only letters, commas and
                    // periods, so this gives well-formed markup.
                    html += piece.Text;
                    break;
                case Style::Bold:
                    html += "<b>" + piece.Text + "</b>";
                    break;
                case Style::Italic:
                    html += "<i>" + piece.Text + "</i>";
                    break;
                case Style::Big:
                    // The larger words are given in pixels, from the height of our Big font, so
                    // both engines use the same size.
                    html += "<span style=\"font-size:" + std::to_string(bigPixels) + "px\">" +
                            piece.Text + "</span>";
                    break;
                case Style::Link:
                    html += "<a href=\"" + piece.Href + "\">" + piece.Text + "</a>";
                    break;
            }
        }
        html += "</p>\n";
    }
    html += "</body></html>";
    return platform::ToQString(html);
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // For an even count this takes the upper middle value. Every caller passes at least one time,
    // because runs is at least 1.
    return times[times.size() / 2];
}

std::uint64_t Mix(std::uint64_t hash, std::int64_t value) {
    // Each value is xored into the hash and then multiplied, so the result depends on the order of
    // the values. A negative value converts modulo 2^64.
    return (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ULL;
}

// Every line of every paragraph, and every block's height.
std::uint64_t LayoutChecksum(const TSectionList& document) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < document.Count(); ++i) {
        // The hash covers every block's height and six fields of every line, so any change in line
        // breaking, positions or heights changes the checksum.
        hash = Mix(hash, document[i]->Height);
        if (const auto* section = dynamic_cast<const TSection*>(document[i]))
            for (const LineRec& line : section->Lines)
                for (const std::int32_t value : {line.TextStart, line.CharCount, line.StartX,
                                                 line.TextHeight, line.FullHeight, line.DescentPx})
                    hash = Mix(hash, value);
    }
    return hash;
}

std::size_t LineCount(const TSectionList& document) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < document.Count(); ++i)
        if (const auto* section = dynamic_cast<const TSection*>(document[i]))
            lines += section->Lines.size();
    return lines;
}

std::int32_t Arrange(TSectionList& document, platform::Canvas& canvas, int width) {
    return document.Arrange(canvas, {0, 0, width}, 0).Height;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

struct Figures {
    double Ours = 0, Large = 0, Qt = 0;
    std::int32_t Height = 0, LargeHeight = 0;
    double QtHeight = 0;
    std::size_t Lines = 0;
    std::uint64_t Checksum = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set unless the caller chose one, so the program runs without a
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    const std::vector<Paragraph> text = MakeText();
    const std::unique_ptr<TSectionList> document = MakeDocument(text, 1);
    const std::unique_ptr<TSectionList> large = MakeDocument(text, kCopies);
    std::size_t characters = 0;
    // Characters are counted in the one-copy document only. The dynamic_cast skips the
    // TParagraphSpace blocks.
    for (std::size_t i = 0; i < document->Count(); ++i)
        if (const auto* section = dynamic_cast<const TSection*>((*document)[i]))
            characters += section->Text.size();

    const Fonts fonts = MakeFonts(*document);
    QTextDocument qtDocument;
    qtDocument.setDefaultFont(platform::ToQFont(fonts.Plain));
    // No margin and a p bottom margin equal to our paragraph gap let the Qt height be compared
    // with ours.
    qtDocument.setDocumentMargin(0);
    qtDocument.setDefaultStyleSheet(
        QString("p { margin-top: 0px; margin-bottom: %1px; }").arg(kParagraphGap));
    // setHtml runs once here, outside every timing.
    qtDocument.setHtml(MakeHtml(text, fonts.Big.Height()));
    QAbstractTextDocumentLayout* qtLayout = qtDocument.documentLayout();

    platform::Bitmap screen(kScreenWidth, kScreenHeight);
    // The same canvas both measures text for layout and paints into the screen bitmap.
    platform::QtCanvas canvas(screen);

    // A first layout of each measures the fonts and warms the caches; it is not counted.
    for (const int width : kWidths) {
        Arrange(*document, canvas, width);
        Arrange(*large, canvas, width);
        qtDocument.setTextWidth(width);
        qtLayout->documentSize();
    }

    std::vector<Figures> figures(std::size(kWidths));
    std::vector<std::vector<double>> ours(figures.size()), larges(figures.size()),
        qts(figures.size());
    // Widths alternate inside each run, so every timed Arrange lays out the whole document again
    // at a width different from the previous one. Lines and Checksum are overwritten each run and
    // keep the last run's values.
    for (int run = 0; run < runs; ++run)
        for (std::size_t w = 0; w < figures.size(); ++w) {
            const int width = kWidths[w];
            Figures& f = figures[w];
            ours[w].push_back(Milliseconds([&] { f.Height = Arrange(*document, canvas, width); }));
            f.Lines = LineCount(*document);
            f.Checksum = LayoutChecksum(*document);
            larges[w].push_back(
                Milliseconds([&] { f.LargeHeight = Arrange(*large, canvas, width); }));
            qts[w].push_back(Milliseconds([&] {
                qtDocument.setTextWidth(width);
                f.QtHeight = qtLayout->documentSize().height();
            }));
        }

    // One screen in the middle of the large document, laid out at the screen's width.
    const std::int32_t height = Arrange(*large, canvas, kScreenWidth);
    // Example: a height of 2 000 000 px scrolls to Y 1 000 000.
    large->SetScrollY(height / 2);
    const platform::Rect clip{0, 0, kScreenWidth, kScreenHeight};
    std::vector<double> paints;
    std::uint64_t screenChecksum = 0;
    std::size_t inked = 0;
    // There are at least 51 paints. Each starts from a white screen, filled outside the timing, so
    // every paint meets the same pixels.
    for (int run = 0; run < std::max(51, runs); ++run) {
        canvas.Brush.Color = platform::kClWhite;
        canvas.Brush.Style = platform::BrushStyle::Solid;
        canvas.FillRect(clip);
        paints.push_back(Milliseconds([&] { large->Paint(canvas, clip, kScreenWidth, 0, 0); }));
    }
    screenChecksum = 14695981039346656037ULL;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const TColor pixel = screen.Pixel(x, y);
            screenChecksum = Mix(screenChecksum, pixel);
            // This counts pixels that are not white. A count of zero would mean the paint drew
            // nothing.
            inked += pixel != platform::kClWhite;
        }

    std::printf(
        "layout: %d paragraphs of %d words (%zu characters), the same %d times over, "
        "and QTextDocument; median of %d runs\n",
        kParagraphs, kWordsPerParagraph, characters, kCopies, runs);
    std::printf("%5s %11s %12s %11s %6s %14s %8s\n", "width", "ours", "a paragraph", "ours 4x",
                "4x/1x", "QTextDocument", "Qt/ours");
    bool linear = true, faster = true;
    for (std::size_t w = 0; w < figures.size(); ++w) {
        Figures& f = figures[w];
        f.Ours = Median(ours[w]);
        f.Large = Median(larges[w]);
        f.Qt = Median(qts[w]);
        const double ratio = f.Large / f.Ours, speedup = f.Qt / f.Ours;
        linear = linear && ratio <= 4.4;
        // Both targets must hold at every width. Example: ours 20 ms, 4x 84 ms and Qt 150 ms give
        // a ratio of 4.2 (met) and a speedup of 7.5 (met).
        faster = faster && speedup >= 5;
        std::printf("%5d %8.1f ms %9.2f us %8.1f ms %6.2f %11.1f ms %7.1fx\n", kWidths[w], f.Ours,
                    1000 * f.Ours / kParagraphs, f.Large, ratio, f.Qt, speedup);
    }
    for (std::size_t w = 0; w < figures.size(); ++w) {
        const Figures& f = figures[w];
        std::printf(
            "width %d: height %d px in %zu lines (4x: %d px), QTextDocument %.0f px; "
            "layout checksum %016llx\n",
            kWidths[w], f.Height, f.Lines, f.LargeHeight, f.QtHeight,
            static_cast<unsigned long long>(f.Checksum));
    }
    const double paint = Median(paints);
    std::printf(
        "repaint %dx%d at Y %d of the 4x document: %.3f ms (%zu inked pixels, "
        "checksum %016llx)\n",
        kScreenWidth, kScreenHeight, height / 2, paint, inked,
        static_cast<unsigned long long>(screenChecksum));
    std::printf(
        "targets: 5x faster than QTextDocument %s; 4x/1x at most 4.4 %s; repaint under "
        "1 ms %s\n",
        Verdict(faster), Verdict(linear), Verdict(paint < 1.0));
    return 0;
}
