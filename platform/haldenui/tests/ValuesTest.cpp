// Geometry, colours, fonts and resources: the value classes the windows are built from.
#include "WindowFixture.h"

#include <haldenui/HColor.h>
#include <haldenui/HFont.h>
#include <haldenui/HResourceId.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <QFontMetrics>
#include <QPixmap>

#include <clocale>
#include <filesystem>

// Compares results of the value classes with fixed expectations: rectangle arithmetic, colour
// lookup, font metrics, resource texts and images. The fonts, pixmaps and palette come from Qt and
// need a running application object, but no test here opens a window of its own. The image test
// builds a small resource tree in a temporary directory and points KYT_HOME at it before the first
// lookup. The last two tests look at state of the whole process: its numeric locale and its exit
// code.
TEST(HRectangleTest, CornersInAnyOrderAreNormalised) {
  const HRectangle r(HPoint(30, 40), HPoint(10, 5));
  EXPECT_EQ(r.left(), 10);
  EXPECT_EQ(r.top(), 5);
  EXPECT_EQ(r.right(), 30);
  EXPECT_EQ(r.bottom(), 40);
  EXPECT_EQ(r.size(), HSize(20, 35));
  EXPECT_TRUE(r.contains(HPoint(10, 5)));
  EXPECT_FALSE(r.contains(HPoint(30, 40)));  // right and bottom lie outside
  // The overlap takes the larger left and top and the smaller right and bottom: 10..30 by 5..40
  // against 25..125 by 0..10 leaves 25..30 by 5..10.
  EXPECT_EQ(r.intersection(HRectangle(HPoint(25, 0), HSize(100, 10))), HRectangle(25, 5, 30, 10));
  EXPECT_TRUE(r.intersection(HRectangle(HPoint(100, 100), HSize(5, 5))).isEmpty());
}

TEST(HColorTest, NamedColoursKeepTheirNumbers) {
  struct Case {
    long number;
    int r, g, b;
  };
  // Several numbers may share a colour: 7, 16 and -1 all give black, so a number cannot be
  // recovered from its colour.
  const Case cases[] = {{0, 255, 255, 255}, {3, 255, 0, 255}, {7, 0, 0, 0}, {9, 0, 0, 128},
                        {14, 128, 128, 0}, {15, 192, 192, 192}, {16, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    const HColor colour = HColor::named(c.number);
    EXPECT_EQ(colour, HColor(c.r, c.g, c.b)) << "named colour " << c.number;
  }
}

TEST(HColorTest, NearestEntryOfTheTwentyColourPalette) {
  struct Case {
    HColor colour;
    unsigned long index;
  };
  // Apart from the medium grey, whose comment calls it exact, a row need not equal a palette
  // entry; what counts is which entry lies closest.
  const Case cases[] = {
      {HColor(1, 2, 3), 0},          // next to black
      {HColor(250, 250, 250), 19},   // white
      {HColor(200, 0, 0), 13},       // nearer red than dark red
      {HColor(100, 0, 0), 1},        // dark red
      {HColor(190, 218, 190), 8},    // the pale green entry
      {HColor(160, 160, 164), 11},   // exactly the medium grey entry
      {HColor(192, 192, 192), 7}};   // pale grey
  for (const Case& c : cases)
    EXPECT_EQ(c.colour.index(), c.index) << int(c.colour.redMix()) << " " << int(c.colour.greenMix());
  // Round trip over the whole palette: it holds only if no two of the 20 entries are taken for one
  // another, so a changed entry must stay distinct from the rest.
  for (unsigned long i = 0; i < 20; ++i)
    EXPECT_EQ(HColor::fromIndex(i).index(), i);
}

TEST(HColorTest, SystemColoursComeFromThePalette) {
  const QPalette palette = QApplication::palette();
  // The expected values are read from the running application's palette rather than written as
  // numbers, so the test holds under any desktop theme.
  EXPECT_EQ(HColor::fromSystem(19L), HColor::fromQColor(palette.color(QPalette::Window)));
  EXPECT_EQ(HColor::fromSystem(27L), HColor::fromQColor(palette.color(QPalette::WindowText)));
  EXPECT_EQ(HColor::fromSystem(31L), HColor::fromQColor(palette.color(QPalette::Button)));
  EXPECT_EQ(HColor::fromSystem(HColor::windowText), HColor::fromQColor(palette.color(QPalette::Text)));
}

TEST(HFontTest, MeasuresOfTheSetUpFont) {
  const HFont font("DejaVu Sans Mono", 10);
  EXPECT_TRUE(font.isFixed());
  EXPECT_FALSE(font.isBitmap());
  EXPECT_GT(font.maxAscender(), 0u);
  EXPECT_GT(font.maxDescender(), 0u);
  // The height is the font's own, rounded up: at most a pixel more than its rounded parts.
  EXPECT_GE(font.maxCharHeight(), font.maxAscender() + font.maxDescender());
  EXPECT_LE(font.maxCharHeight(), font.maxAscender() + font.maxDescender() + 1);
  // The 1000 by 1000 rectangle is only generous room for the layout; the height compared is that
  // of the line "Mg", which has a capital and a descender.
  EXPECT_EQ(font.maxCharHeight(), static_cast<unsigned long>(
                                      QFontMetrics(font.asQFont()).boundingRect(QRect(0, 0, 1000, 1000), 0, "Mg").height()))
      << "a line of text fits the room the height makes";
  const unsigned long w = font.textWidth("W");
  EXPECT_GT(w, 0u);
  // Fixed pitch: 65 W are about 65 times one (a single one is rounded to whole pixels).
  EXPECT_NEAR(static_cast<double>(font.textWidth(HString(65, 'W'))) / 65.0, static_cast<double>(w), 1.0);
  // Wrapping: three words of five characters at a width of two words take two lines.
  EXPECT_EQ(font.textLines("aaaaa bbbbb ccccc", font.textWidth("aaaaa bbbbb ")), 2u);
  // The same text at a width it cannot fill stays on one line, so the break above comes from the
  // width and not from the spaces.
  EXPECT_EQ(font.textLines("aaaaa bbbbb ccccc", 10000), 1u);
  // An empty text still counts as one line, so a height computed from the line count does not fall
  // to zero.
  EXPECT_EQ(font.textLines("", 100), 1u);
  // A word wider than the width breaks anywhere rather than overflowing.
  EXPECT_EQ(font.textLines("WWWWWWWWWW", 5 * w), 2u);
  // The proportional face is the counter-case: isFixed() must tell the two families apart.
  EXPECT_FALSE(HFont("DejaVu Sans", 10).isFixed());
}

TEST(HFontTest, AttributesSurviveACopy) {
  HFont font("DejaVu Sans", 12);
  // The setters chain, so each has to return the font itself; returning a copy would lose every
  // attribute after the first.
  font.setBold().setItalic().setUnderscore().setStrikeout().setOutline();
  const HFont copy = font;
  EXPECT_TRUE(copy.isBold() && copy.isItalic() && copy.isUnderscore() && copy.isStrikeout() && copy.isOutline());
  EXPECT_EQ(copy.pointSize(), 12u);
  EXPECT_EQ(copy.name(), HString("DejaVu Sans"));
  EXPECT_TRUE(copy == font);
}

TEST(HResourceIdTest, MissingTextsAndImagesSayWhatIsMissing) {
  // With no library named, the text falls back to the user resource library, and the placeholder
  // is the library, a # and the number.
  EXPECT_EQ(HResourceId(987654).string(), HString("kytresus#987654"));
  // The library name is put in lower case and loses its extension: "Other.DLL" becomes "other".
  EXPECT_EQ(HResourceId(987654, "Other.DLL").string(), HString("other#987654"));
  EXPECT_EQ(HResourceId(1, "haldenui").string(), HString("OK"));
  EXPECT_FALSE(HResourceId(987654).bitmap().isValid());
  EXPECT_FALSE(HResourceId(987654).icon().isValid());
}

TEST(HResourceIdTest, BitmapsAndIconsComeFromTheLibrarysDirectory) {
  testkit::TempDir home;
  // An image is looked up as share/kyt/resources, then the library name, then the number with
  // .png, all below KYT_HOME.
  const std::filesystem::path dir = home.path() / "share/kyt/resources/kytresus";
  std::filesystem::create_directories(dir);
  QPixmap picture(16, 12);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString((dir / "502.png").string())));
  testkit::ScopedEnv root("KYT_HOME", home.path().c_str());
  const HBitmap bitmap = HResourceId(502).bitmap();
  // Stops here on failure, since the size below means nothing for an invalid bitmap.
  ASSERT_TRUE(bitmap.isValid());
  EXPECT_EQ(bitmap.asQPixmap().size(), QSize(16, 12));
  EXPECT_TRUE(HResourceId(502).icon().isValid());
  // The directory exists but holds no 503.png, so validity depends on the file and not on the
  // directory.
  EXPECT_FALSE(HResourceId(503).bitmap().isValid());
}

TEST(HWindowSystemTest, TheNumericLocaleStaysC) {
  // A null locale argument only queries. QApplication takes over the user's locale on Unix, and a
  // decimal comma there would change how the C library reads and prints numbers.
  EXPECT_EQ(HString(std::setlocale(LC_NUMERIC, nullptr)), HString("C"));
  EXPECT_EQ(HWindowSystem::userResourceLibrary(), HString("kytresus"));
  ASSERT_NE(HWindowSystem::desktopWindow(), nullptr);
  EXPECT_FALSE(HWindowSystem::desktopWindow()->rect().isEmpty());
}

TEST(HWindowSystemTest, ExitEndsTheProcessWithItsCode) {
  // The threadsafe style runs the test program afresh for the child instead of continuing from a
  // bare fork, which matters once Qt has started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(HWindowSystem::exit(7), ::testing::ExitedWithCode(7), "");
}
