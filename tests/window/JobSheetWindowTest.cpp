// File > Print in the window, driven the way the user drives it: the entries
// typed, Calculate, then the print dialog answered with "Print to File" or
// cancelled.
#include "CadDrawWidget.h"
#include "JobSheet.h"
#include "AppIdentity.h"
#include "MainWindow.h"
#include "TestApplication.h"
#include "DrawingFileSupport.h"
#include "PdfTools.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using ::testing::HasSubstr;

// A fresh first run for each test: no settings kept from an earlier one.
QApplication& application() {
    QApplication& app = test_application();
    forget_settings(organisation_name, application_name);
    return app;
}

// How wide the dark part of the rows y0 to y1 is, from its leftmost to its rightmost pixel.
int dark_extent(const TGrayPage& page, int y0, int y1) {
    int left = page.width, right = -1;
    for (int y = y0; y <= std::min(y1, page.height - 1); ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.at(x, y) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

class JobSheetWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("sheet.pdf").toStdString();
        window.SetMessageSink([this](const std::string& text) { messages.push_back(text); });
        // Started as the user starts it: the tabs with the views are not opened.
        window.show();
        QApplication::processEvents();
    }

    void Type(const char* entry, const char* text) {
        window.findChild<QLineEdit*>(entry)->setText(text);
    }

    // Runs File > Print and answers its dialog: print to the PDF file, or cancel. False when
    // no dialog came up.
    bool Print(bool accept) {
        seen = false;
        QTimer::singleShot(0, &window, [this, accept] {
            auto* dialog = window.findChild<QPrintDialog*>("PrintDialog1");
            if (!dialog) {
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                return;
            }
            seen = true;
            auto* printers = dialog->findChild<QComboBox*>("printers");
            auto* file = dialog->findChild<QLineEdit*>("filename");
            if (!printers || !file) {
                dialog->reject();
                return;
            }
            proposed = file->text();
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            file->setText(QString::fromStdString(pdf));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        window.MenuPrintClick();
        QApplication::processEvents();
        return seen;
    }

    void TypeJob() {
        for (auto [entry, text] : {std::pair{"PartNumber", "123456"},
                                   {"DiameterA", "20"},
                                   {"DiameterB", "10"},
                                   {"HeightF", "5"},
                                   {"SheetWidth", "100"},
                                   {"SheetHeight", "200"},
                                   {"ClearenceEdit", ".1"}})
            Type(entry, text);
    }

    QApplication& app = application(); // before any widget
    QTemporaryDir dir;
    std::string pdf;
    QString proposed;  // the output file the print dialog came up with
    bool seen = false; // whether the print dialog came up
    TMainForm window;
    std::vector<std::string> messages;
};

} // namespace

// The batch tool frames its views like the window at its classic size (the tabs 476 x 438
// beside the entry panel): same sizes.
TEST_F(JobSheetWindowTest, ViewsHaveTheSharedDefaultSize) {
    const QWidget* panel = window.findChild<QWidget*>("EntryPanel");
    window.resize(window.size() +
                  (QSize(476 + panel->width(), 438) - window.centralWidget()->size()));
    QApplication::processEvents();
    const TCadDraw& result = window.findChild<CadDrawWidget*>("CadDraw1")->CadDraw();
    const TCadDraw& sheet = window.findChild<CadDrawWidget*>("CadDraw2")->CadDraw();
    EXPECT_EQ(result.Width(), result_view_width);
    EXPECT_EQ(result.Height(), result_view_height);
    EXPECT_EQ(sheet.Width(), sheet_view_width);
    EXPECT_EQ(sheet.Height(), sheet_view_height);
}

TEST_F(JobSheetWindowTest, PrintToFileWritesTheJobSheet) {
    TypeJob();
    window.CalculateClick();
    ASSERT_THAT(messages, ::testing::IsEmpty());
    ASSERT_TRUE(Print(true)) << "no print dialog";
    // With no printer to choose, the file is proposed, named for the part.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_TRUE(proposed.endsWith("/123456.pdf")) << proposed.toStdString();
    }

    EXPECT_EQ(pdf_info(pdf, "Pages"), "1");
    EXPECT_EQ(pdf_info(pdf, "Title"), "Cone-123456");
    const std::string text = pdf_text(pdf);
    for (const char* line : {"Diameter A: 20", "Large Radius: 14.1421", "Sheet:100 X 200 = 30 pcs.",
                             "200 X 100 = 35 pcs."})
        EXPECT_THAT(text, HasSubstr(line));
    const TGrayPage page = render_first_page(pdf, dir.filePath("page").toStdString(), 72);
    ASSERT_GT(page.width, 0);
    EXPECT_GT(page.dark_pixels(0, 170, page.width, 380), 200); // the pattern
    // ... at its full size: a view left at its first 100 x 30 fits the pattern into a strip.
    EXPECT_GT(dark_extent(page, 170, 380), page.width / 3);
    EXPECT_GT(page.dark_pixels(0, 480, page.width, 780), 500); // the sheet
}

TEST_F(JobSheetWindowTest, CancelledDialogPrintsNothing) {
    TypeJob();
    EXPECT_TRUE(Print(false));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_THAT(messages, ::testing::IsEmpty());
}

// Print prints the job as the entries stand: an entry changed since the last Calculate is
// calculated first, never printed beside the pattern of the job before.
TEST_F(JobSheetWindowTest, PrintCalculatesTheEntriesAsTheyStand) {
    TypeJob();
    window.CalculateClick();
    Type("DiameterA", "99");
    ASSERT_TRUE(Print(true));
    const std::string text = pdf_text(pdf);
    EXPECT_THAT(text, HasSubstr("Diameter A: 99"));
    EXPECT_THAT(text, HasSubstr("Large Radius: 49.8115"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("14.1421")));
    EXPECT_THAT(messages, ::testing::IsEmpty());
}

// A calculation that is refused prints nothing, and says why.
TEST_F(JobSheetWindowTest, ARefusedCalculationPrintsNothing) {
    TypeJob();
    window.CalculateClick();
    Type("DiameterB", "30");
    EXPECT_FALSE(Print(true)) << "no dialog for a job that cannot be calculated";
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_THAT(messages, ::testing::ElementsAre("Diameter B (30) is larger than Diameter A (20)"));
}

// A PDF that cannot be written (writes past 4 KB fail, as on a full disk) says why, and the
// earlier file of that name stays whole.
TEST_F(JobSheetWindowTest, AFailedPrintToFileSaysWhyAndKeepsTheEarlierFile) {
    TypeJob();
    window.CalculateClick();
    cadio_test::write_file(pdf, "earlier");
    {
        cadio_test::TFileSizeLimit limit(4096);
        ASSERT_TRUE(Print(true));
    }
    EXPECT_EQ(cadio_test::read_file(pdf), "earlier");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("File too large"));
}
