#include "render/pagerenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/calc/calc.h"
#include "core/include/global.h"
#include "core/print/printout.h"

namespace {

// The pay report of the worked example: 40 hours and 5 overtime at 10.00, single, one
// allowance, 3 % state and 1 % local tax, weekly.
Page workedExampleReport(std::string_view comment)
{
    ResetGlobals();
    const double inputs[14] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    std::memcpy(V, inputs, sizeof inputs);
    Calc();
    return ReportPrint(V, comment, { 1996, 9, 5 });
}

Page sampleW2()
{
    TTransferBuffer3 r {};
    std::strcpy(r.Control_Number, "C0001");
    std::strcpy(r.Fed_Wage, "18893.52");
    std::strcpy(r.Empe_FName, "Mara");
    std::strcpy(r.Empe_LName, "Ostrander");
    return W2Print(r);
}

// Runs a poppler tool on a file and gives its standard output; fails the test when the tool
// is not installed.
QString popplerOutput(const char *tool, const QStringList &args)
{
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) {
        ADD_FAILURE() << tool << " is not installed (poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0)
            << tool << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word pdftotext finds, its box in points from the sheet's top left corner.
struct Word
{
    QString text;
    double xMin, yMin, xMax, yMax;
};

std::vector<Word> pdfWords(const QString &pdf)
{
    const QString html = popplerOutput("pdftotext", { "-bbox", pdf, "-" });
    static const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({ m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble() });
    }
    return words;
}

// The words with this text, in reading order.
std::vector<Word> find(const std::vector<Word> &words, const QString &text)
{
    std::vector<Word> found;
    for (const Word &w : words)
        if (w.text == text)
            found.push_back(w);
    return found;
}

// Where a logical point of the page lies on the PDF sheet, in points: the margin of 0.25 inch
// and 0.72 points a unit.
double sheetX(int x)
{
    return 18.0 + x * 0.72;
}
double sheetY(int y)
{
    return 18.0 - y * 0.72;
}

class PageRendererTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString writePdf(const Page &page, const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(writePagePdf(path.toLocal8Bit().constData(), page), SaveStatus::Saved);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PageRendererTest, APdfIsOneLetterPage)
{
    const QString pdf = writePdf(workedExampleReport(""), "report.pdf");
    const QString info = popplerOutput("pdfinfo", { pdf });
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts \\(letter\\)")))
            << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Tolvane\\n"))) << info.toStdString();
}

TEST_F(PageRendererTest, TheReportPdfHoldsItsLines)
{
    const QString pdf =
            writePdf(workedExampleReport("Week 36: five hours of overtime."), "report.pdf");
    const QString text = popplerOutput("pdftotext", { "-layout", pdf, "-" });
    for (const char *line :
         { "Tolvane Report", "05 SEPT 1996", " 1. Straight Hours - 40.00",
           " 2. Overtime Hours - 5.00", " 7. Filing Status [S-1,M-2] - 1",
           "10. State/Local Tax Percentage - 3.00 / 1.00", "22. Other Pay -0.00",
           "24. Net Pay - 363.26", "Comment:", "Week 36: five hours of overtime." }) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    }
}

// Texts stand by their top left corner where the page puts them, upright, at 10 points.
TEST_F(PageRendererTest, ReportTextsStandInPlaceAtTheirTrueSize)
{
    const std::vector<Word> words = pdfWords(writePdf(workedExampleReport(""), "report.pdf"));
    const std::vector<Word> title = find(words, "Tolvane");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(title[0].xMin, sheetX(20), 0.5);
    EXPECT_NEAR(title[0].yMin, sheetY(-15), 1.0);
    // Seven characters of a 10-point face whose characters are 0.6 em wide.
    EXPECT_NEAR(title[0].xMax - title[0].xMin, 42.0, 0.5);
    EXPECT_NEAR(title[0].yMax - title[0].yMin, 11.3, 1.0);

    const std::vector<Word> net = find(words, "363.26");
    ASSERT_EQ(net.size(), 1u);
    EXPECT_NEAR(net[0].xMin, sheetX(500) + 14 * 6.0, 0.5);
    EXPECT_NEAR(net[0].yMin, sheetY(-390), 1.0);
}

// The W-2 copies stand at their origins, and the label font keeps its requested cell and
// average width (8 and 4 units): a label of 37 characters is about 155 units wide.
TEST_F(PageRendererTest, W2CopiesStandAtTheirOriginsInTheirFonts)
{
    const std::vector<Word> words = pdfWords(writePdf(sampleW2(), "w2.pdf"));
    const std::vector<Word> control = find(words, "C0001");
    ASSERT_EQ(control.size(), 4u);
    const int origins[4][2] = { { 0, 0 }, { 401, 0 }, { 0, -501 }, { 401, -501 } };
    for (const auto &o : origins) {
        const bool there = std::any_of(control.begin(), control.end(), [&](const Word &w) {
            return std::abs(w.xMin - sheetX(o[0] + 2)) < 0.5
                    && std::abs(w.yMin - sheetY(o[1] - 10)) < 1.0;
        });
        EXPECT_TRUE(there) << "no copy at " << o[0] << "," << o[1];
    }
    // The value font: a cell of 16 units.
    EXPECT_NEAR(control[0].yMax - control[0].yMin, 16 * 0.72, 1.0);

    const std::vector<Word> one = find(words, "1");
    const std::vector<Word> compensation = find(words, "compensation");
    ASSERT_FALSE(one.empty());
    ASSERT_EQ(compensation.size(), 4u);
    EXPECT_NEAR(one[0].xMin, sheetX(82), 0.5);
    EXPECT_NEAR((compensation[0].xMax - one[0].xMin) / 0.72, 155.0, 8.0);
    EXPECT_NEAR(compensation[0].yMax - compensation[0].yMin, 8 * 0.72, 0.8);
}

TEST_F(PageRendererTest, AnExistingPdfIsReplacedWhole)
{
    const QString path = dir.filePath("old.pdf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    ASSERT_EQ(writePagePdf(path.toLocal8Bit().constData(), sampleW2()), SaveStatus::Saved);
    QFile now(path);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    const QByteArray bytes = now.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(bytes.contains("xxxxxxxxxx"));
}

TEST_F(PageRendererTest, APdfThatCannotBeWrittenIsReported)
{
    const QString path = dir.filePath("missing/report.pdf");
    EXPECT_NE(writePagePdf(path.toLocal8Bit().constData(), sampleW2()), SaveStatus::Saved);
    EXPECT_FALSE(QFile::exists(path));
}

// A picture holds the sheet with its margins: at 100 dpi a unit is a pixel, the page's
// origin at (25, 25).
TEST(PageImage, DrawsRulesWhereThePageSays)
{
    const auto dark = [](const QImage &image, int x, int y) {
        return qGray(image.pixel(x, y)) < 128;
    };
    const QImage report = pageImage(workedExampleReport(""), 100);
    EXPECT_EQ(report.size(), QSize(850, 1100));
    // The title bar from (10, -10) to (800, -40): its edges dark, inside white.
    EXPECT_TRUE(dark(report, 35, 50));
    EXPECT_TRUE(dark(report, 825, 50));
    EXPECT_TRUE(dark(report, 400, 35));
    EXPECT_TRUE(dark(report, 400, 65));
    EXPECT_FALSE(dark(report, 38, 38));
    EXPECT_FALSE(dark(report, 400, 62));

    const QImage w2 = pageImage(sampleW2(), 100);
    // The rule at x = 80 from 0 to -90, the same in the fourth copy, nothing beside it.
    EXPECT_TRUE(dark(w2, 105, 70));
    EXPECT_TRUE(dark(w2, 25 + 401 + 80, 25 + 501 + 70));
    EXPECT_FALSE(dark(w2, 102, 70));
    EXPECT_FALSE(dark(w2, 108, 70));
    // Below the page's 10 inches the sheet is empty.
    for (int x = 0; x < 850; x += 7)
        ASSERT_FALSE(dark(w2, x, 25 + 1002)) << x;

    const QImage blank = pageImage({}, 100);
    for (int y = 0; y < 1100; y += 5)
        for (int x = 0; x < 850; x += 5)
            ASSERT_FALSE(dark(blank, x, y)) << x << "," << y;
}

// A comment of the most characters with early blanks is drawn inside its box, from (10,
// -465) to (800, -610): no ink right of the box or below it, at 100 dpi a unit a pixel.
TEST(PageImage, ALongCommentStaysInsideItsBox)
{
    const auto dark = [](const QImage &image, int x, int y) {
        return qGray(image.pixel(x, y)) < 128;
    };
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string run;
    while (run.size() < 200)
        run += letters;
    for (const std::string &comment :
         { "abc " + run.substr(0, 175), "a " + run.substr(0, 58) + " b " + run.substr(0, 116) }) {
        SCOPED_TRACE(comment);
        ASSERT_EQ(comment.size(), 179u);
        const QImage page = pageImage(workedExampleReport(comment), 100);
        int inked = 0;
        for (int y = 25 + 466; y < 25 + 610; ++y) {
            for (int x = 25 + 11; x < 25 + 800; ++x)
                inked += dark(page, x, y) ? 1 : 0;
            for (int x = 25 + 802; x < page.width(); ++x)
                ASSERT_FALSE(dark(page, x, y)) << x << "," << y;
        }
        EXPECT_GT(inked, 0);
        for (int y = 25 + 612; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                ASSERT_FALSE(dark(page, x, y)) << x << "," << y;
    }
}

TEST(PageFont, FacesMapToTheirMetricTwins)
{
    const std::pair<const char *, const char *> faces[] = {
        { "Tms Rmn - 1", "Liberation Serif" },     { "Tms Rmn - 2", "Liberation Serif" },
        { "Times New Roman", "Liberation Serif" }, { "Courier New", "Liberation Mono" },
        { "MS Sans Serif", "Liberation Sans" },    { "Helv", "Liberation Sans" },
        { "System", "Liberation Sans" },
    };
    for (const auto &[face, family] : faces) {
        SCOPED_TRACE(face);
        EXPECT_EQ(pageFontFamily(face).toStdString(), family);
        // The family is installed, not a fallback.
        EXPECT_EQ(QFontInfo(pageFont(face, 16, 6)).family().toStdString(), family);
    }
    EXPECT_EQ(QFontInfo(reportFont()).family().toStdString(), "Liberation Mono");
    EXPECT_DOUBLE_EQ(reportFont().pointSizeF(), 10.0);
}

TEST(PageFont, TheCellIsAsTallAsRequested)
{
    QImage device(10, 10, QImage::Format_RGB32);
    device.setDotsPerMeterX(47244); // 1200 dpi: 12 pixels a unit
    device.setDotsPerMeterY(47244);
    for (const auto &[height, width] : { std::pair { 8, 4 }, std::pair { 16, 6 } }) {
        const QFontMetricsF metrics(pageFont("Tms Rmn - 1", height, width), &device);
        EXPECT_NEAR((metrics.ascent() + metrics.descent()) / 12, height, 0.2) << height;
    }
}

} // namespace
