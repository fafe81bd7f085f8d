// The default job's sheet on a real printer: QtPrinter into an A4 PDF, read
// back with poppler. One page, named for the part, its lines in the text, both
// drawings where the layout puts them and nothing below them.
#include "JobSheetFixture.h"
#include "PdfTools.h"
#include "QtPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using ::testing::HasSubstr;

TEST(JobSheetPdfTest, DefaultJobOnOneA4PageWithTextAndBothDrawings) {
    TJobFixture job;
    job.SetDefaultJob();
    ASSERT_TRUE(job.Calculate());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pdf = dir.filePath("sheet.pdf").toStdString();
    QtPrinter printer;
    printer.SetPdfFile(pdf);
    printer.Device().setPageSize(QPageSize(QPageSize::A4));
    print_job_sheet(job.controls, job.state, job.result_view, job.sheet_view, printer,
                    "24.12.2024");

    EXPECT_EQ(pdf_info(pdf, "Pages"), "1");
    EXPECT_EQ(pdf_info(pdf, "Title"), "Cone-123456");
    EXPECT_THAT(pdf_info(pdf, "Page size"), HasSubstr("(A4)"));
    const std::string text = pdf_text(pdf);
    for (const char* line :
         {"Date: 24.12.2024", "Cone Dimensions:", "Diameter A: 20", "Diameter B: 10", "Height: 5",
          "Angle: 45", "Full Cone", "Flat Pattern:", "Part Number: 123456", "Large Radius: 14.1421",
          "Small Radius: 7.0711", "Angle A:", "Width X:", "Height Y:", "Inner Cord:",
          "Sheet:100 X 200 = 30 pcs.", "200 X 100 = 35 pcs."})
        EXPECT_THAT(text, HasSubstr(line));

    // Where the layout puts the drawings, in points from the paper's corner.
    const TJobSheetPage page = job_sheet_page(printer);
    const int dpi = printer.Device().resolution();
    const QRect paint = printer.Device().pageLayout().paintRectPixels(dpi);
    const auto pt = [&](double device, int offset) {
        return static_cast<int>((device + offset) * 72.0 / dpi);
    };
    const double k = job_sheet_drawing_scale * page.PW / result_view_width;
    const double pattern_top = 7.2 * page.LineHeight;
    const double below = pattern_top + k * result_view_height;
    const double sheet_top = 0.9 * below;
    const double sheet_bottom = sheet_top + k * sheet_view_height;
    const int left = pt(page.Margin / 2, paint.left());
    const int right = pt(page.Margin / 2 + job_sheet_drawing_scale * page.PW, paint.left());
    ASSERT_LT(sheet_bottom, printer.PageHeight()) << "the sheet drawing runs off the page";

    const TGrayPage shown = render_first_page(pdf, dir.filePath("page").toStdString(), 72);
    ASSERT_GT(shown.width, 0);
    EXPECT_EQ(shown.width, 595);
    // The pattern above the sheet drawing's top, the sheet below the pattern's bottom.
    EXPECT_GT(shown.dark_pixels(left, pt(pattern_top, paint.top()), right,
                                pt(sheet_top - 2 * page.LineHeight, paint.top())),
              200);
    EXPECT_GT(shown.dark_pixels(left, pt(below, paint.top()), right, pt(sheet_bottom, paint.top())),
              500);
    // Nothing under the sheet drawing; right of the pattern the small model of the part, and
    // nothing right of the drawings below it.
    EXPECT_EQ(shown.dark_pixels(0, pt(sheet_bottom, paint.top()) + 2, shown.width, shown.height),
              0);
    EXPECT_GT(shown.dark_pixels(right + 2, pt(pattern_top, paint.top()), shown.width,
                                pt(below, paint.top())),
              100);
    EXPECT_EQ(shown.dark_pixels(right + 2, pt(below, paint.top()), shown.width, shown.height), 0);
}
