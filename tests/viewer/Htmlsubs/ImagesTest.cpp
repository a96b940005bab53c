/*
 * Checks inline images from attribute parsing to painting, hit testing and printing. SRC names
 * resolve to files in a temporary folder holding a 200 x 50 picture; Arrange fetches pictures
 * through the document's shared ImageCache and sizes each TImageObj, and Paint draws them on a
 * recording canvas whose StretchDraw calls Pictures() turns into strings. Pictures can also come
 * from BitmapRequest or ImageRequest events, and a globe, an error box and a hand cursor stand in
 * where needed.
 */
#include <QDir>
#include <limits>

#include "../TestPictures.h"
#include "DocumentFixture.h"
#include "Htmlsubs/Images.h"
#include "Htmlsubs/SubstitutePictures.h"

using model::Attr;
using model::Attrs;
using model::Link;
using platform::RecordedCall;

namespace {

// The ends of the 32-bit range, fed in as hostile attribute numbers.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
using Kind = RecordedCall::Kind;

// Formats a rectangle as left,top-right,bottom, the form the recorded drawing uses.
std::string Rect(const platform::Rect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) +
           "," + std::to_string(r.Bottom);
}

// Pictures read from the files of a folder of the test's own; wide.png is 200 x 50.
class ImagesTest : public model::DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        FDocument.BitmapRequest = nullptr;  // no "WxH" pictures: these come from files
        // ReadFrom only installs the resolver; the file is looked up when Arrange fetches, so
        // writing it afterwards is enough.
        ReadFrom(FFolder);
        pictures::Write(FFolder, "wide.png",
                        pictures::Encode(pictures::Flat(200, 50, qRgb(255, 0, 0)), "PNG"));
    }

    void ReadFrom(const QTemporaryDir& dir) {
        // The folder path is put into the platform's file-name encoding and copied into the
        // resolver, which joins it and the SRC with a slash.
        const std::string path = QFile::encodeName(dir.path()).toStdString();
        FDocument.ResolveFileName = [path](const std::string& src) { return path + "/" + src; };
    }

    // A paragraph holding the image and then some text, so that its line has text metrics.
    TImageObj& ImageWithText(const std::vector<Attr>& attrs, const TUrlTarget* link = nullptr,
                             platform::TColor colour = platform::kClBlack) {
        // The paragraph's font colour is also the colour a linked image's frame is drawn in.
        TSection& paragraph =
            Add(std::make_unique<TSection>(0, Font(12, colour), link, TAlignment::Left));
        paragraph.AddImage(*Attrs(attrs));
        paragraph.AppendText("x");
        // The image stays owned by the paragraph, which the document holds, so the reference lasts
        // until the document is cleared.
        return *paragraph.InlineImages.Last();
    }

    // The pictures drawn, as "destination size operation".
    std::vector<std::string> Pictures() const {
        std::vector<std::string> drawn;
        for (const RecordedCall& call : Calls(Kind::StretchDraw))
            drawn.push_back(Describe(call).substr(std::string("StretchDraw ").size()));
        return drawn;
    }

    // The link under a document point, "-" when none.
    std::string LinkAt(std::int32_t x, std::int32_t y) {
        std::unique_ptr<TUrlTarget> target;
        // The target is filled only when a link is found.
        return FDocument.LinkAt(FCanvas, x, y, target) ? target->Url : "-";
    }

    QTemporaryDir FFolder;
};

}  // namespace

// ALIGN words are matched ignoring case; a word it does not know, such as center, leaves the
// alignment as it was, Bottom by default, and a later known word replaces an earlier one.
TEST_F(ImagesTest, ReadsItsAttributes) {
    using enum TImageAlign;
    const struct {
        std::vector<Attr> Attrs;
        TImageAlign Align;
    } alignments[] = {
        {{}, Bottom},
        {{{AlignSy, "top"}}, Top},
        {{{AlignSy, "Middle"}}, Middle},
        {{{AlignSy, "LEFT"}}, Left},
        {{{AlignSy, "right"}}, Right},
        {{{AlignSy, "center"}}, Bottom},
        {{{AlignSy, "left"}, {AlignSy, "absmiddle"}}, Left},  // a word it does not know keeps it
        {{{AlignSy, "left"}, {AlignSy, "top"}}, Top},
    };
    for (const auto& c : alignments)
        EXPECT_EQ(TImageObj(0, *Attrs(c.Attrs)).Align, c.Align) << c.Attrs.size();

    // Numbers come from each Attr's third field; SRC keeps its spaces, while USEMAP loses its
    // spaces and leading # and is upper-cased.
    const TImageObj image(3, *Attrs({{SrcSy, " pic.gif "},
                                     {AltSy, "A picture"},
                                     {BorderSy, "0", 0},
                                     {WidthSy, "50%", 50},
                                     {HeightSy, "40%", 40},
                                     {TranspSy, ""},
                                     {IsmapSy, ""},
                                     {UsemapSy, " #map1 "},
                                     {HspaceSy, "-30", -30}}));
    EXPECT_EQ(image.StartIndex, 3);
    EXPECT_EQ(image.Src, " pic.gif ");
    EXPECT_EQ(image.AltText, "A picture");
    // BORDER 0 sets NoBorder; TRANSP with any value asks for a mask from the corner colour.
    EXPECT_TRUE(image.NoBorder);
    EXPECT_EQ(image.SpecWidth, 0);    // a percentage is no width
    EXPECT_EQ(image.SpecHeight, 40);  // a height is taken as it is
    EXPECT_EQ(image.Transparency, TMaskKind::CornerColour);
    EXPECT_TRUE(image.ServerSideMap);
    EXPECT_TRUE(image.ClientSideMap);
    EXPECT_EQ(image.MapRef, "MAP1");
    EXPECT_EQ(image.HorzGap, 20);

    const TImageObj plain(0, *Attrs({{BorderSy, "2", 2}, {UsemapSy, "#"}}));
    EXPECT_FALSE(plain.NoBorder);
    EXPECT_FALSE(plain.Src);
    EXPECT_EQ(plain.Transparency, TMaskKind::None);
    // A lone # is kept as it is; with no HSPACE the gap is 5.
    EXPECT_EQ(plain.MapRef, "#");
    EXPECT_EQ(plain.HorzGap, 5);

    // A size of 0 or less is as good as none; a gap is at most 20 whatever its sign.
    const struct {
        Attr Given;
        std::int32_t Width, Height, Gap;
    } sizes[] = {
        {{WidthSy, "0", 0}, 0, 0, 5},     {{WidthSy, "-7", -7}, 0, 0, 5},
        {{HeightSy, "-1", -1}, 0, 0, 5},  {{WidthSy, "", kMax}, kMax, 0, 5},
        {{HspaceSy, "7", 7}, 0, 0, 7},    {{HspaceSy, "", kMax}, 0, 0, 20},
        {{HspaceSy, "", kMin}, 0, 0, 20}, {{HeightSy, "", kMin}, 0, 0, 5},
    };
    // A kMax width is kept as it is, and kMin for HSPACE gives 20 just as kMax does.
    for (const auto& c : sizes) {
        const TImageObj sized(0, *Attrs({c.Given}));
        EXPECT_EQ(sized.SpecWidth, c.Width) << c.Given.Number;
        EXPECT_EQ(sized.SpecHeight, c.Height) << c.Given.Number;
        EXPECT_EQ(sized.HorzGap, c.Gap) << c.Given.Number;
    }
}

// With one of WIDTH or HEIGHT the other follows the 200 x 50 proportions, a half rounded up: WIDTH
// 100 gives 100 x 50 / 200 = 25, HEIGHT 10 gives 10 x 200 / 50 = 40, WIDTH 30 gives 7.5, so 8. A
// percentage, 0 or a negative size counts as absent, and both given are used as they are.
TEST_F(ImagesTest, WidthOrHeightAloneKeepsTheProportionsRoundedAsMulDivRounds) {
    const struct {
        std::vector<Attr> Size;
        std::int32_t Width, Height;
    } cases[] = {
        {{{WidthSy, "100", 100}}, 100, 25},
        {{{HeightSy, "10", 10}}, 40, 10},
        {{{WidthSy, "30", 30}}, 30, 8},  // 7.5
        {{{WidthSy, "100", 100}, {HeightSy, "100", 100}}, 100, 100},
        {{{WidthSy, "50%", 50}}, 200, 50},
        {{{WidthSy, "50%", 50}, {HeightSy, "10", 10}}, 40, 10},
        {{{WidthSy, "0", 0}, {HeightSy, "10", 10}}, 40, 10},
        {{{WidthSy, "-5", -5}}, 200, 50},
        {{}, 200, 50},
    };
    std::vector<TImageObj*> images;
    for (const auto& c : cases) {
        TSection& paragraph = Paragraph();
        std::vector<Attr> attrs = {{SrcSy, "wide.png"}};
        attrs.insert(attrs.end(), c.Size.begin(), c.Size.end());
        paragraph.AddImage(*Attrs(attrs));
        images.push_back(paragraph.InlineImages.Last());
    }
    // Arrange fetches and sizes; with no link there is no frame, so each box equals its picture.
    Arrange();
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i]->PicWidth, cases[i].Width) << i;
        EXPECT_EQ(images[i]->PicHeight, cases[i].Height) << i;
        EXPECT_EQ(images[i]->BoxWidth, cases[i].Width) << i;
        EXPECT_EQ(images[i]->BoxHeight, cases[i].Height) << i;
        EXPECT_FALSE(images[i]->Framed) << i;
    }
    Paint();
    ASSERT_FALSE(Pictures().empty());
    // The whole 200 x 50 picture is stretched into the first image's 100 x 25.
    EXPECT_EQ(Pictures()[0], "0,0-100,25 200x50 Copy");
}

TEST_F(ImagesTest, StandsOnTheBaselineAtTheTextTopOrOnTheMiddleOfTheFont) {
    // 40 x 10 beside 12-point text: 18 a line, baseline 14 below its top, cell 16.
    const TImageObj& bottom = ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}});
    const TImageObj& top =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}, {AlignSy, "TOP"}});
    const TImageObj& middle =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}, {AlignSy, "MIDDLE"}});
    // A tall one lifts its line: its bottom stays on the baseline.
    const TImageObj& tall = ImageWithText({{SrcSy, "wide.png"}, {HeightSy, "30", 30}});
    // The tall image is 120 x 30, so its line needs 30 above the baseline plus the descent of 4,
    // 34.
    EXPECT_EQ(Arrange(), 18 + 18 + 18 + 34);
    Paint();
    EXPECT_EQ(Pictures(),
              (std::vector<std::string>{"0,4-40,14 200x50 Copy", "0,18-40,28 200x50 Copy",
                                        "0,41-40,51 200x50 Copy",  // 50 + 4 - 8 - 5
                                        "0,54-120,84 200x50 Copy"}));
    // Scrolling by 10 shifts each drawn picture up by 10.
    FDocument.SetScrollY(10);
    Paint();
    EXPECT_EQ(Pictures()[0], "0,-6-40,4 200x50 Copy");
    // Where they were painted is kept in the document's Ys.
    EXPECT_EQ(bottom.PaintY, 4);
    EXPECT_EQ(top.PaintY, 18);
    EXPECT_EQ(middle.PaintY, 41);
    EXPECT_EQ(tall.PaintY, 54);
    EXPECT_EQ(tall.PaintX, 0);
}

TEST_F(ImagesTest, ALinkedImageIsFramedInTheLinkColourUnlessItsBorderIsZero) {
    const TUrlTarget link = Link("a.htm");
    const TImageObj& framed =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "100", 100}}, &link, platform::kClBlue);
    const TImageObj& bare = ImageWithText(
        {{SrcSy, "wide.png"}, {WidthSy, "100", 100}, {BorderSy, "0", 0}}, &link, platform::kClBlue);
    EXPECT_EQ(Arrange(), 31 + 29);
    EXPECT_TRUE(framed.Framed);
    EXPECT_EQ(framed.BoxWidth, 102);
    EXPECT_EQ(framed.BoxHeight, 27);
    EXPECT_EQ(framed.PicWidth, 100);
    EXPECT_FALSE(bare.Framed);
    EXPECT_EQ(bare.BoxWidth, 100);
    EXPECT_EQ(bare.BoxHeight, 25);
    Paint();
    EXPECT_EQ(Pictures(),
              (std::vector<std::string>{"1,1-101,26 200x50 Copy", "0,31-100,56 200x50 Copy"}));
    const std::vector<RecordedCall> frames = Calls(Kind::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Rect(frames[0].Rect), "0,0-102,27");
    EXPECT_EQ(frames[0].Pen.Color, platform::kClBlue);
    // PaintX and PaintY give the picture's corner inside the frame, not the frame's.
    EXPECT_EQ(framed.PaintX, 1);
    EXPECT_EQ(framed.PaintY, 1);
}

// With ImagesShown false nothing is fetched and each image shows the 32 x 32 globe whatever its
// WIDTH and HEIGHT; one with ALT is framed around globe and text: 32 + 2 for the frame + 16 for Hi
// at 8 a character + 4, and 32 + 2 high.
TEST_F(ImagesTest, SwitchedOffEveryImageIsTheGlobeWithItsAltTextFramed) {
    FDocument.ImagesShown = false;
    TImageObj& titled = ImageWithText(
        {{SrcSy, "wide.png"}, {WidthSy, "100", 100}, {HeightSy, "80", 80}, {AltSy, "Hi"}});
    TImageObj& plain = ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "100", 100}});
    Arrange();
    EXPECT_EQ(titled.Picture, nullptr);  // not fetched while images are off
    EXPECT_EQ(FDocument.ImageCache->Count(), 0);
    EXPECT_EQ(titled.PicWidth, 32);
    EXPECT_EQ(titled.PicHeight, 32);
    EXPECT_TRUE(titled.Framed);
    EXPECT_EQ(titled.BoxWidth, 32 + 2 + 16 + 4);
    EXPECT_EQ(titled.BoxHeight, 34);
    EXPECT_EQ(plain.PicWidth, 32);
    EXPECT_FALSE(plain.Framed);
    EXPECT_EQ(plain.BoxWidth, 32);
    const std::vector<std::string> drawing = Paint();
    ASSERT_GE(drawing.size(), 3u);
    // The globe is drawn one pixel inside its frame.
    EXPECT_EQ(drawing[0], "StretchDraw 1,1-33,33 32x32 Copy");
    // The text beside the globe, lifted as the middle of the box to the font's middle; the frame
    // of an image on the baseline one pixel lower.
    EXPECT_EQ(drawing[1], "TextOut 34,21 \"Hi\"");
    EXPECT_EQ(drawing[2], "Rectangle 0,1-54,35");
    EXPECT_EQ(Pictures()[1], "0,38-32,70 32x32 Copy");  // below the first line of 38

    // Switching images on fetches at the next Arrange; the given 100 x 80 replaces the globe, the
    // frame goes, and both images share one entry.
    FDocument.ImagesShown = true;
    Arrange();
    EXPECT_EQ(titled.PicWidth, 100);
    EXPECT_EQ(titled.PicHeight, 80);
    EXPECT_FALSE(titled.Framed);
    EXPECT_EQ(titled.BoxWidth, 100);
    EXPECT_EQ(plain.Picture, titled.Picture);
    EXPECT_EQ(FDocument.ImageCache->Count(), 1);
}

// A missing file, or no SRC at all, gives the 27 x 30 error box whatever WIDTH and HEIGHT say; ALT
// frames it as with the globe, 27 + 2 + 16 + 4 wide and 30 + 2 high, and failures add nothing to
// the cache.
TEST_F(ImagesTest, APictureThatCannotBeHadIsTheErrorBoxAtItsOwnSize) {
    TImageObj& missing =
        ImageWithText({{SrcSy, "missing.png"}, {WidthSy, "100", 100}, {HeightSy, "90", 90}});
    TImageObj& titled = ImageWithText({{SrcSy, "missing.png"}, {AltSy, "No"}});
    TImageObj& nameless = ImageWithText({{WidthSy, "100", 100}});
    Arrange();
    for (const TImageObj* image : {&missing, &titled, &nameless}) {
        EXPECT_EQ(image->Picture, &ErrorPicture());
        EXPECT_EQ(image->PicWidth, 27);
        EXPECT_EQ(image->PicHeight, 30);
    }
    EXPECT_FALSE(missing.Framed);
    EXPECT_EQ(missing.BoxWidth, 27);
    EXPECT_TRUE(titled.Framed);
    EXPECT_EQ(titled.BoxWidth, 27 + 2 + 16 + 4);
    EXPECT_EQ(titled.BoxHeight, 32);
    EXPECT_EQ(FDocument.ImageCache->Count(), 0);
    Paint();
    EXPECT_EQ(Pictures()[0], "0,0-27,30 27x30 Copy");
    // An image fetches once: the file that turns up later is not read.
    pictures::Write(FFolder, "missing.png", pictures::Encode(pictures::Flat(5, 5, 0), "PNG"));
    Arrange();
    EXPECT_EQ(missing.Picture, &ErrorPicture());
}

// USEMAP #map1 is upper-cased to MAP1, which picks the second map and not OTHER.
TEST_F(ImagesTest, AClientSideMapIsFoundByItsUpperCaseName) {
    for (const char* name : {"OTHER", "MAP1"}) {
        auto map = std::make_unique<TMapItem>();
        map->Name = name;
        map->AddArea(*Attrs({{HrefSy, std::string(name) + ".htm"}, {CoordsSy, "0,0,9,9"}}));
        FDocument.Maps.Add(std::move(map));
    }
    const TUrlTarget link = Link("l.htm");
    const TImageObj& mapped =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "100", 100}, {UsemapSy, "#map1"}});
    // The second image names a map the document lacks and has BORDER 0, so it is unframed and its
    // line starts at 25 + 4 = 29.
    ImageWithText(
        {{SrcSy, "wide.png"}, {WidthSy, "100", 100}, {UsemapSy, "#none"}, {BorderSy, "0"}}, &link);
    Arrange();
    Paint();
    EXPECT_EQ(mapped.PaintY, 0);
    EXPECT_EQ(LinkAt(5, 5), "MAP1.htm");
    EXPECT_EQ(LinkAt(50, 20), "-");  // in the picture, outside every area: the map says no
    // A map that the document lacks leaves the link of the text around the image.
    EXPECT_EQ(LinkAt(5, 35), "l.htm");
}

// The point 11,24 less the picture's corner 1,19 is 10,5, appended to the URL after ?; the target
// stays the link's.
TEST_F(ImagesTest, AServerSideMapInsideALinkAddsThePointInThePicture) {
    Paragraph("above");
    const TUrlTarget link = Link("go.htm", "main");
    ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "100", 100}, {IsmapSy, ""}}, &link);
    ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "100", 100}}, &link);
    Arrange();
    Paint();
    // The first image's frame starts at (0, 18): the picture one pixel in.
    EXPECT_EQ(LinkAt(11, 24), "go.htm?10,5");
    EXPECT_EQ(LinkAt(1, 19), "go.htm?0,0");
    std::unique_ptr<TUrlTarget> target;
    ASSERT_TRUE(FDocument.LinkAt(FCanvas, 11, 24, target));
    EXPECT_EQ(target->Target, "main");
    // The second image, without ISMAP, lies below the 18 and the 31 above it and gives the bare
    // URL.
    EXPECT_EQ(LinkAt(11, 18 + 31 + 6), "go.htm");
}

// Images with the same SRC share one cache entry; the first TRANSP image makes the corner-colour
// mask there and later ones reuse it, while the plain image holds no mask.
TEST_F(ImagesTest, OneSourceSharesOneCacheEntryWhoseCornerMaskIsMadeOnce) {
    TImageObj& plain = ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}});
    TImageObj& transparent =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}, {TranspSy, ""}});
    TImageObj& again = ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}, {TranspSy, ""}});
    Arrange();
    ASSERT_EQ(FDocument.ImageCache->Count(), 1);
    const TBitmapItem& entry = *FDocument.ImageCache->Item(0);
    EXPECT_EQ(plain.Picture, entry.Image.get());
    EXPECT_EQ(transparent.Picture, entry.Image.get());
    EXPECT_EQ(again.Picture, entry.Image.get());
    EXPECT_EQ(plain.Mask, nullptr);
    ASSERT_NE(entry.Mask, nullptr);
    EXPECT_EQ(entry.MaskKind, TMaskKind::CornerColour);
    EXPECT_EQ(transparent.Mask, entry.Mask.get());
    EXPECT_EQ(again.Mask, entry.Mask.get());
    Paint();
    // Each masked image is drawn as an And and then an Or, both from 200 x 50 sources.
    EXPECT_EQ(Pictures(), (std::vector<std::string>{
                              "0,4-40,14 200x50 Copy",
                              "0,22-40,32 200x50 And",  // the mask: 200 x 50 as well
                              "0,22-40,32 200x50 Or",
                              "0,40-40,50 200x50 And",
                              "0,40-40,50 200x50 Or",
                          }));
}

// The entry's mask is used only by images that ask for it: the later plain image still draws with
// Copy and keeps Transparency None.
TEST_F(ImagesTest, AnImageWithoutTranspDrawsOpaqueFromAnEntryWithAMask) {
    const TImageObj& transparent =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}, {TranspSy, ""}});
    const TImageObj& plain = ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}});
    Arrange();
    EXPECT_EQ(FDocument.ImageCache->Count(), 1);
    EXPECT_NE(transparent.Mask, nullptr);
    EXPECT_EQ(plain.Transparency, TMaskKind::None);
    Paint();
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"0,4-40,14 200x50 And", "0,4-40,14 200x50 Or",
                                                    "0,22-40,32 200x50 Copy"}));
}

// A GIF declaring a transparent colour gets an OwnTransparency mask in its entry, used by each
// image showing it, TRANSP or not; the bit is set at the transparent pixel 1,0 and clear at 0,0.
TEST_F(ImagesTest, APictureWithItsOwnTransparencyIsMaskedForEveryImageShowingIt) {
    pictures::Gif gif;  // 2 x 1, its second colour declared transparent
    gif.Width = 2;
    gif.Palette = {qRgb(255, 0, 0), qRgb(0, 255, 0)};
    gif.Indexes = {0, 1};
    gif.Lead = pictures::GifLead::Transparency;
    gif.TransparentIndex = 1;
    pictures::Write(FFolder, "own.gif", pictures::Encode(gif));
    const TImageObj& plain = ImageWithText({{SrcSy, "own.gif"}});
    const TImageObj& transparent = ImageWithText({{SrcSy, "own.gif"}, {TranspSy, ""}});
    Arrange();
    ASSERT_EQ(FDocument.ImageCache->Count(), 1);
    const TBitmapItem& entry = *FDocument.ImageCache->Item(0);
    EXPECT_EQ(entry.MaskKind, TMaskKind::OwnTransparency);
    for (const TImageObj* image : {&plain, &transparent}) {
        EXPECT_EQ(image->Transparency, TMaskKind::OwnTransparency);
        EXPECT_EQ(image->Mask, entry.Mask.get());
    }
    ASSERT_NE(entry.Mask, nullptr);
    EXPECT_TRUE(entry.Mask->Bit(1, 0));
    EXPECT_FALSE(entry.Mask->Bit(0, 0));
    Paint();
    // At their own 2 x 1 the pictures stand on the baselines: 14 - 1 = 13 and 32 - 1 = 31.
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"0,13-2,14 2x1 And", "0,13-2,14 2x1 Or",
                                                    "0,31-2,32 2x1 And", "0,31-2,32 2x1 Or"}));
}

// File pictures are keyed by resolved path, so logo.png from two folders makes two entries, 10 and
// 20 wide.
TEST_F(ImagesTest, PicturesFromFilesAreKnownByFileAndThoseFromEventsBySource) {
    // Two documents from two folders, each with its own logo.png.
    QTemporaryDir other;
    pictures::Write(FFolder, "logo.png", pictures::Encode(pictures::Flat(10, 10, 0), "PNG"));
    pictures::Write(other, "logo.png", pictures::Encode(pictures::Flat(20, 20, 0), "PNG"));
    const TImageObj& first = ImageWithText({{SrcSy, "logo.png"}});
    Arrange();
    EXPECT_EQ(first.PicWidth, 10);
    FDocument.Clear();
    ReadFrom(other);
    const TImageObj& second = ImageWithText({{SrcSy, "logo.png"}});
    Arrange();
    EXPECT_EQ(second.PicWidth, 20);
    EXPECT_EQ(FDocument.ImageCache->Count(), 2);

    // What the viewer's events give is known by the source as written, trimmed, in upper case.
    FDocument.Clear();
    FDocument.ImageCache->Clear();
    // The event is given an invalid colour and may set a bitmap and a transparent colour;
    // returning without a bitmap is a failure.
    int asked = 0;
    FDocument.BitmapRequest = [&asked](const std::string& src,
                                       std::unique_ptr<platform::Bitmap>& bitmap,
                                       platform::TColor& colour) {
        ++asked;
        EXPECT_EQ(colour, platform::kClrInvalid);
        if (src.find("none") != std::string::npos) return;
        bitmap = std::make_unique<platform::Bitmap>(8, 4);
        if (src.find("keyed") != std::string::npos) colour = platform::kClBlack;
    };
    const TImageObj& spaced = ImageWithText({{SrcSy, " pic.gif "}});
    const TImageObj& upper = ImageWithText({{SrcSy, "PIC.GIF"}});
    const TImageObj& keyed = ImageWithText({{SrcSy, "keyed.gif"}});
    const TImageObj& none = ImageWithText({{SrcSy, "none.gif"}});
    Arrange();
    // Three requests for four images: the spaced and the upper-case names share the key PIC.GIF.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(spaced.Picture, upper.Picture);
    EXPECT_EQ(spaced.PicWidth, 8);
    int index = -1;
    EXPECT_TRUE(FDocument.ImageCache->Find("PIC.GIF", index));
    // A transparent colour from the event masks the picture without TRANSP.
    EXPECT_EQ(keyed.Transparency, TMaskKind::OwnTransparency);
    EXPECT_NE(keyed.Mask, nullptr);
    // The empty answer gives the error box and caches nothing, so two entries remain.
    EXPECT_EQ(none.Picture, &ErrorPicture());
    EXPECT_EQ(FDocument.ImageCache->Count(), 2);
    Paint();
    // The 8 x 4 pictures stand on baselines 14, 32 and 50; the error box, 30 high, fills its line
    // from 54.
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"0,10-8,14 8x4 Copy", "0,28-8,32 8x4 Copy",
                                                    "0,46-8,50 8x4 And", "0,46-8,50 8x4 Or",
                                                    "0,54-27,84 27x30 Copy"}));

    // A stream event likewise; the stream stays the handler's.
    FDocument.Clear();
    FDocument.ImageCache->Clear();
    // With BitmapRequest cleared, ImageRequest is asked for a stream instead.
    FDocument.BitmapRequest = nullptr;
    platform::MemoryStream stream(pictures::Encode(pictures::Flat(6, 3, 0), "PNG"));
    asked = 0;
    FDocument.ImageRequest = [&](const std::string&, platform::MemoryStream*& given) {
        ++asked;
        given = &stream;
    };
    const TImageObj& streamed = ImageWithText({{SrcSy, "s.png"}});
    ImageWithText({{SrcSy, "S.PNG "}});
    Arrange();
    // s.png and S.PNG with its space share the key S.PNG, so the stream is read once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(streamed.PicWidth, 6);
    EXPECT_TRUE(FDocument.ImageCache->Find("S.PNG", index));
}

// A LEFT float keeps its gap, the size of HSPACE up to 20, before the text: 100 + 20, 100 + 7, or
// 100 when HSPACE gives 0; a RIGHT float sits at 600 - 100 and leaves the text at 0.
TEST_F(ImagesTest, AFloatKeepsItsHorizontalSpaceOfAtMostTwentyBesideTheText) {
    const struct {
        const char* Align;
        Attr Gap;
        const char* Picture;
        int TextX;
    } cases[] = {
        {"LEFT", {HspaceSy, "-30", -30}, "0,0-100,25 200x50 Copy", 120},
        {"LEFT", {HspaceSy, "7", 7}, "0,0-100,25 200x50 Copy", 107},
        {"LEFT", {HspaceSy, "", 0}, "0,0-100,25 200x50 Copy", 100},
        {"RIGHT", {HspaceSy, "-30", -30}, "500,0-600,25 200x50 Copy", 0},
    };
    for (const auto& c : cases) {
        FDocument.Clear();
        TSection& paragraph = Paragraph();
        paragraph.AddImage(
            *Attrs({{SrcSy, "wide.png"}, {WidthSy, "100", 100}, {AlignSy, c.Align}, c.Gap}));
        paragraph.AppendText(" text");
        EXPECT_EQ(Arrange(), 25);  // the float hangs below the line of 18
        Paint();
        EXPECT_EQ(Pictures(), std::vector<std::string>{c.Picture}) << c.Align << c.Gap.Number;
        const std::vector<RecordedCall> text = Calls(Kind::TextOut);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].Text, "text");
        EXPECT_EQ(text[0].Point.X, c.TextX) << c.Align << c.Gap.Number;
    }
}

// The copy has no cache and fetches nothing: it points to the original's picture and mask, drops
// the client-side map and keeps the width of 40.
TEST_F(ImagesTest, APrintingCopyDrawsThePicturesAlreadyFetchedWithTheirMasks) {
    TImageObj& image =
        ImageWithText({{SrcSy, "wide.png"}, {WidthSy, "40", 40}, {TranspSy, ""}, {UsemapSy, "#m"}});
    Arrange();
    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    copy->PrintMode = true;
    EXPECT_EQ(copy->ImageCache, nullptr);
    copy->Arrange(FCanvas, {0, 0, 600}, 0);
    const TImageObj& printed = *static_cast<TSection*>((*copy)[0])->InlineImages[0];
    EXPECT_EQ(printed.Picture, image.Picture);
    EXPECT_EQ(printed.Mask, image.Mask);
    EXPECT_FALSE(printed.ClientSideMap);
    EXPECT_EQ(printed.PicWidth, 40);
    FCanvas.Calls.clear();
    copy->Paint(FCanvas, {0, 0, 600, 1000}, 600, 0, 0);
    // The picture, then its mask ORed over it: transparent parts print white.
    EXPECT_EQ(Pictures(),
              (std::vector<std::string>{"0,4-40,14 200x50 Copy", "0,4-40,14 200x50 Or"}));
}

// Attributes at the int32 maximum stay there: widths and boxes are kMax even where a frame would
// add 2, and the gap is 20.
TEST_F(ImagesTest, HostileSizesStopAtTheEndsOfTheRange) {
    FDocument.ImageCache->Clear();
    const TUrlTarget link = Link("l.htm");
    const std::string max = std::to_string(kMax);
    std::vector<TImageObj*> huge;
    for (const char* align : {"TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT"}) {
        huge.push_back(&ImageWithText({{SrcSy, "wide.png"},
                                       {WidthSy, max, kMax},
                                       {HeightSy, max, kMax},
                                       {HspaceSy, max, kMax},
                                       {AlignSy, align},
                                       {TranspSy, ""},
                                       {IsmapSy, ""}},
                                      &link));
    }
    const TImageObj& wide = ImageWithText({{SrcSy, "wide.png"}, {WidthSy, max, kMax}});
    const TImageObj& tall = ImageWithText({{SrcSy, "wide.png"}, {HeightSy, max, kMax}});
    const TImageObj& titled = ImageWithText(
        {{SrcSy, "gone.png"}, {WidthSy, max, kMax}, {AltSy, std::string(300, 'w')}}, &link);
    Arrange();
    for (const TImageObj* image : huge) {
        EXPECT_EQ(image->PicWidth, kMax);
        EXPECT_EQ(image->BoxWidth, kMax);
        EXPECT_EQ(image->BoxHeight, kMax);
        EXPECT_EQ(image->HorzGap, 20);
    }
    // A kMax width alone scales the height by 50 / 200, rounded up; a kMax height alone would need
    // four times kMax as width and stops at kMax.
    EXPECT_EQ(wide.PicHeight, 536870912);  // 536870911.75
    EXPECT_EQ(tall.PicWidth, kMax);
    EXPECT_EQ(titled.PicWidth, 27);
    EXPECT_EQ(FDocument.WidthRange(FCanvas).Max, kMax);
    // From here only completion is checked: painting, scrolling to kMax, hit tests at the ends of
    // the range, character positions, printing and the globe layout must all run with these
    // extremes.
    Paint();
    FDocument.SetScrollY(kMax);
    Paint({0, 0, 600, kMax});
    for (const auto& [x, y] : {std::pair{5, 5}, {kMax, kMax}, {kMin, 0}, {0, kMin}}) {
        LinkAt(x, y);
        FDocument.CharAtPoint(FCanvas, x, y);
    }
    for (std::int32_t position = 0; position < 20; ++position)
        FDocument.CharToPoint(FCanvas, position);
    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    copy->PrintMode = true;
    copy->Arrange(FCanvas, {0, 0, 600}, 0);
    copy->Paint(FCanvas, {0, 0, 600, 1000}, 600, 0, 0);
    FDocument.ImagesShown = false;
    Arrange();
    Paint();
}

// Each image adds one placeholder character; ImageAt gives the image whose placeholder is at an
// index or nullptr, and NextImageDistance counts to the next placeholder, 0 on one and 9999 when
// none follows, an empty list included.
TEST_F(ImagesTest, ImagesAreFoundByTheirPlaceholders) {
    TSection& paragraph = Paragraph("ab");
    paragraph.AddImage(*Attrs({}));
    paragraph.AppendText("cd");
    paragraph.AddImage(*Attrs({}));
    const TImageList& images = paragraph.InlineImages;
    EXPECT_EQ(paragraph.Text,
              "ab\x04"
              "cd\x04");
    EXPECT_EQ(images.ImageAt(2), images[0]);
    EXPECT_EQ(images.ImageAt(5), images[1]);
    EXPECT_EQ(images.ImageAt(3), nullptr);
    const std::pair<int, int> distances[] = {{0, 2}, {2, 0}, {3, 2}, {5, 0}, {6, 9999}};
    for (const auto& [index, distance] : distances)
        EXPECT_EQ(images.NextImageDistance(index), distance) << index;
    EXPECT_EQ(TImageList().NextImageDistance(0), 9999);
}

// Checks the globe's and error box's sizes, sample pixels of the box's yellow ground and black
// mark, and the hand cursor's hot spot.
TEST(SubstitutePictures, GlobeErrorBoxAndAHandPointingWithItsHotSpot) {
    EXPECT_EQ(DefaultPicture().Width(), 32);
    EXPECT_EQ(DefaultPicture().Height(), 32);
    const platform::Bitmap& box = ErrorPicture();
    ASSERT_EQ(box.Width(), 27);
    ASSERT_EQ(box.Height(), 30);
    EXPECT_EQ(box.Pixel(5, 5), platform::kClYellow);
    EXPECT_EQ(box.Pixel(13, 10), platform::kClBlack);  // the stroke of the mark
    EXPECT_EQ(box.Pixel(13, 20), platform::kClYellow);
    EXPECT_EQ(box.Pixel(13, 23), platform::kClBlack);  // its dot
    // The hot spot is on the tip of the finger: the hand there, nothing of it higher up.
    const TCursorPicture& hand = HandCursor();
    ASSERT_EQ(hand.Image.Width(), 32);
    ASSERT_EQ(hand.Mask.Height(), 32);
    EXPECT_EQ(hand.HotX, 13);
    EXPECT_EQ(hand.HotY, 9);
    // A clear mask bit marks the hand: clear at the hot spot 13,9 and set across rows 0 to 7 above
    // it.
    EXPECT_FALSE(hand.Mask.Bit(hand.HotX, hand.HotY));
    for (int y = 0; y < hand.HotY - 1; ++y)
        for (int x = 0; x < 32; ++x) EXPECT_TRUE(hand.Mask.Bit(x, y)) << x << "," << y;
}
