// A real print: the view through QtPrinter into a PDF file, read back with
// poppler's pdfinfo, pdftotext and pdftoppm; both PDF writers on a full disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include "CadDraw.h"
#include "DrawingFileSupport.h"
#include "QtPrinter.h"
#include "VectorPdf.h"

namespace {

std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
        out.append(buf, n);
    pclose(pipe);
    return out;
}

// The value of one field of pdfinfo's report.
std::string InfoField(const std::string& info, const std::string& field) {
    std::istringstream in(info);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) != 0) continue;
        const auto start = line.find_first_not_of(' ', field.size() + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return "(no " + field + ")";
}

// A binary greyscale PGM as pdftoppm writes it.
struct Gray {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // The darkest pixel in the box from (x0, y0) to (x1, y1), inclusive.
    int darkest(int x0, int y0, int x1, int y1) const {
        int d = 255;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                d = std::min(d, at(x, y));
        return d;
    }
};

Gray ReadPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    Gray g;
    in >> magic >> g.width >> g.height >> maxval;
    in.get();
    if (magic != "P5" || maxval != 255 || g.width <= 0 || g.height <= 0) return {};
    g.pixels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    in.read(reinterpret_cast<char*>(g.pixels.data()),
            static_cast<std::streamsize>(g.pixels.size()));
    return in ? g : Gray{};
}

// A 800 x 600 view at one pixel a unit, centred on the origin: a cross of a
// horizontal line 600 pixels long and a vertical one 500 long.
void DrawCross(TCadDraw& view) {
    view.SetSize(800, 600);
    view.CadSettings().view_height[1] = 300;
    view.ViewCenter(0, 0);
    view.MakeLine(-300, 0, 0, 300, 0, 0);
    view.MakeLine(0, -250, 0, 0, 250, 0);
    view.CadSettings().print_monochrome = true;
    view.CadSettings().print_stroke_width = 30;
}

class QtPrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("print.pdf").toStdString();
        printer.SetPdfFile(pdf);
        printer.Device().setPageSize(QPageSize(QPageSize::A4));
        printer.Device().setFullPage(true);
        printer.Device().setResolution(600);
    }

    Gray Render() {
        const std::string png = dir.filePath("page").toStdString();
        Output("pdftoppm -r 72 -gray -singlefile '" + pdf + "' '" + png + "'");
        return ReadPgm(png + ".pgm");
    }

    QTemporaryDir dir;
    std::string pdf;
    QtPrinter printer;
};

} // namespace

// Qt's A4 page (595 x 842 points) at 600 dpi is 4958 pixels wide, so k is
// about 6.2: the horizontal line lies 300 k pixels down (223 points) from 74 to
// 521 points across, the vertical one at 298 points across from 37 to 409 down.
TEST_F(QtPrinterTest, OwnJobPutsTheStrokesOnTheFirstPage) {
    TCadDraw view;
    DrawCross(view);
    view.CadSettings().cdl_filename = "cross.cdl";
    view.SetPrinter(&printer);
    const int pw = printer.PageWidth();
    // 210 x 297 mm at 600 dpi, give or take Qt's rounding of the page to points.
    EXPECT_NEAR(pw, 4960, 3);
    EXPECT_NEAR(printer.PageHeight(), 7016, 3);
    EXPECT_EQ(view.PrintCad(TPointF{0, 0}, 0), static_cast<int>(pw / 800.0 * 600));
    EXPECT_FALSE(printer.Printing());

    const std::string info = Output("pdfinfo '" + pdf + "'");
    EXPECT_EQ(InfoField(info, "Pages"), "1");
    EXPECT_EQ(InfoField(info, "Title"), "cross.cdl");
    EXPECT_EQ(InfoField(info, "Page size"), "595 x 842 pts (A4)");

    const Gray page = Render();
    ASSERT_EQ(page.width, 595);
    ASSERT_EQ(page.height, 842);
    for (const int x : {80, 150, 280, 320, 450, 515}) // the horizontal line
        EXPECT_LT(page.darkest(x, 221, x, 225), 128) << x;
    for (const int y : {45, 120, 210, 235, 330, 400}) // the vertical line
        EXPECT_LT(page.darkest(295, y, 300, y), 128) << y;
    EXPECT_EQ(page.darkest(0, 0, 594, 30), 255);    // nothing above the cross
    EXPECT_EQ(page.darkest(0, 420, 594, 841), 255); // nor below
    EXPECT_EQ(page.darkest(0, 0, 65, 841), 255);    // nor left
    EXPECT_EQ(page.darkest(530, 0, 594, 841), 255); // nor right
}

// The job sheet's way: measure before the job, open it, write, print the view
// into it below the text, close it.
TEST_F(QtPrinterTest, HostJobWithTextAndAScaledView) {
    Canvas& canvas = printer.GetCanvas();
    canvas.SetFont("DejaVu Sans", 13);
    const double line = canvas.TextSize("M").height();
    // 13 points at 600 dpi: far taller than on a screen.
    EXPECT_GT(line, 100);
    EXPECT_LT(line, 250);

    TCadDraw view;
    DrawCross(view);
    view.SetPrinter(&printer);
    printer.SetTitle("Cone-123456");
    printer.BeginDoc();
    ASSERT_TRUE(printer.Printing());
    canvas.SetFillColor(0xFF000000);
    canvas.FillText(QRectF(300, line, 5000, 5000), "Flat Pattern:", TextAlign::Leading,
                    TextAlign::Leading);
    const float top = static_cast<float>(std::floor(2 * line));
    // k = 0.5 x 4958 / 800, so the view is 1859.25 pixels high on paper.
    EXPECT_EQ(view.PrintCad(TPointF{0, top}, 0.5f), static_cast<int>(top) + 1859);
    EXPECT_TRUE(printer.Printing()); // the host's job stays open
    printer.EndDoc();

    EXPECT_EQ(InfoField(Output("pdfinfo '" + pdf + "'"), "Title"), "Cone-123456");
    EXPECT_NE(Output("pdftotext '" + pdf + "' -").find("Flat Pattern:"), std::string::npos);
    // The horizontal line 930 pixels below the top, from 310 to 2170 pixels
    // across, at 0.12 points a pixel (k about 3.1).
    const Gray page = Render();
    ASSERT_EQ(page.width, 595);
    const int row = static_cast<int>((top + 930) * 72 / 600);
    EXPECT_LT(page.darkest(70, row - 2, 210, row + 2), 128);
    EXPECT_EQ(page.darkest(0, row + 150, 594, 841), 255);
}

TEST_F(QtPrinterTest, JobBracket) {
    EXPECT_NO_THROW(printer.Abort()); // nothing open
    EXPECT_THROW(printer.EndDoc(), std::runtime_error);
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), std::runtime_error);
    printer.Abort();
    EXPECT_FALSE(printer.Printing());

    // The PDF is made in memory: a folder that is not there stops the job when it is written.
    QtPrinter nowhere;
    nowhere.SetPdfFile(dir.filePath("no/such/folder/x.pdf").toStdString());
    nowhere.BeginDoc();
    try {
        nowhere.EndDoc();
        ADD_FAILURE() << "written into a folder that is not there";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(nowhere.Printing());
}

namespace {

// Both PDF writers, the job sheet's (QtPrinter) and the template's (write_pdf_pages): "" when
// the file was written, else why not.
struct TPdfWriter {
    const char* name;
    std::string (*write)(const std::string& file);
};

std::string print_job_sheet_pdf(const std::string& file) {
    QtPrinter printer;
    printer.SetPdfFile(file);
    printer.Device().setPageSize(QPageSize(QPageSize::A4));
    printer.BeginDoc();
    // Enough to be larger than the file size limit below.
    for (int i = 0; i < 40; ++i)
        printer.GetCanvas().FillText(QRectF(100, 100 + 150 * i, 4000, 150),
                                     "Flat Pattern line " + std::to_string(i), TextAlign::Leading,
                                     TextAlign::Leading);
    try {
        printer.EndDoc();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

std::string write_template_pdf(const std::string& file) {
    TVectorPage page{210, 297, {}};
    for (int i = 0; i < 40; ++i)
        page.drawing.Group("cut").items.push_back(
            TVectorText{10, 10.0 + 5 * i, 4, "Tile " + std::to_string(i)});
    std::string why;
    return write_pdf_pages({page}, file, "Cone-1", &why) ? "" : why;
}

} // namespace

class PdfFile : public TScratch, public ::testing::WithParamInterface<TPdfWriter> {};

TEST_P(PdfFile, AFailedWriteSaysWhyAndKeepsTheEarlierFile) {
    const std::string old = Path("old.pdf");
    cadio_test::write_file(old, "earlier");
    {
        cadio_test::TFileSizeLimit limit(1000);
        EXPECT_NE(GetParam().write(old).find("File too large"), std::string::npos);
    }
    EXPECT_EQ(cadio_test::read_file(old), "earlier");
    EXPECT_EQ(cadio_test::files_in(Dir), 1); // no temporary file left
    // A full disk.
    EXPECT_NE(GetParam().write("/dev/full").find("No space left on device"), std::string::npos);
}

TEST_P(PdfFile, ReplacesTheEarlierFileKeepingItsModeAndTheNameAsBytes) {
    const std::string old = Path("old.pdf");
    cadio_test::write_file(old, "earlier");
    std::filesystem::permissions(old, std::filesystem::perms(0640));
    ASSERT_EQ(GetParam().write(old), "");
    EXPECT_EQ(cadio_test::read_file(old).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(std::filesystem::status(old).permissions(), std::filesystem::perms(0640));
    // Latin-1 bytes, no valid UTF-8: the file gets exactly that name.
    const std::string latin = Path("t\xe9.pdf");
    ASSERT_EQ(GetParam().write(latin), "");
    EXPECT_EQ(cadio_test::read_file(latin).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(cadio_test::files_in(Dir), 2);
}

INSTANTIATE_TEST_SUITE_P(Writers, PdfFile,
                         ::testing::Values(TPdfWriter{"JobSheet", print_job_sheet_pdf},
                                           TPdfWriter{"Template", write_template_pdf}),
                         [](const auto& info) { return std::string(info.param.name); });
