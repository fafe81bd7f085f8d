// File > Print Template... driven through the window: the dialog's paper and orientation
// change the tiling, the preview shows the map, and Save PDF writes the pages.
#include "DrawingFileSupport.h"
#include "MainWindow.h"
#include "PdfTools.h"
#include "TemplateDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace cadio_test;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "template_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class TemplateWindow : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        application();
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
        Form->SetDataFolder(Dir.string());
    }

    void Enter(const char* a, const char* b, const char* h) {
        Form->findChild<QLineEdit*>("DiameterA")->setText(a);
        Form->findChild<QLineEdit*>("DiameterB")->setText(b);
        Form->findChild<QLineEdit*>("HeightF")->setText(h);
        Form->CalculateClick();
    }

    // Runs File > Print Template...; while its dialog is up, hands it to look. False when no
    // dialog came up.
    bool WithDialog(const std::function<void(TTemplateDialog&)>& look) {
        bool seen = false;
        // Owned here, so that it cannot fire into a later test when no dialog came up.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* d = Form->findChild<TTemplateDialog*>("TemplateDialog");
            if (!d) return;
            seen = true;
            look(*d);
            d->reject();
        });
        timer.start(0);
        Form->findChild<QAction*>("MenuPrintTemplate")->trigger();
        return seen;
    }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

} // namespace

// The template calculates first, like Print: without entries that make a pattern it says why
// (what Calculate says) and shows no dialog, and it never prints an earlier job's pattern.
TEST_F(TemplateWindow, WithoutAPatternThereIsAMessageAndNoDialog) {
    Form->CalculateClick();
    const std::vector<std::string> refusal = Messages;
    ASSERT_FALSE(refusal.empty());
    Messages.clear();
    EXPECT_FALSE(WithDialog([](TTemplateDialog&) {}));
    EXPECT_EQ(Messages, refusal);

    Enter("1000", "600", "400");
    Form->findChild<QLineEdit*>("DiameterA")->setText("1000+");
    Messages.clear();
    EXPECT_FALSE(WithDialog([](TTemplateDialog&) {}));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("Diameter A"), std::string::npos) << Messages[0];
}

TEST_F(TemplateWindow, PaperAndOrientationRetileAndSavePdfWritesThePages) {
    Enter("1000", "600", "400");
    ASSERT_GT(Form->State().large_radius, 1000);
    Messages.clear(); // the empty sheet's note
    const std::string pdf = Path("template.pdf");
    std::size_t a4_pages = 0;
    ASSERT_TRUE(WithDialog([&](TTemplateDialog& d) {
        ASSERT_TRUE(d.Template());
        EXPECT_EQ(d.Template()->tiling.rows, 4);
        EXPECT_EQ(d.Template()->tiling.columns, 12);
        a4_pages = d.Template()->pages.size();
        EXPECT_FALSE(d.findChild<QLabel*>("TemplatePreview")->pixmap().isNull());
        d.findChild<QComboBox*>("TemplatePaper")->setCurrentText("A3");
        d.findChild<QRadioButton*>("TemplateLandscape")->setChecked(true);
        ASSERT_TRUE(d.Template());
        // 2205.4 x 1007.3 on A3 landscape, cell 408 x 285: ceil(2195.4/398), ceil(997.3/275)
        EXPECT_EQ(d.Template()->tiling.columns, 6);
        EXPECT_EQ(d.Template()->tiling.rows, 4);
        EXPECT_TRUE(d.SavePdf(QString::fromStdString(pdf)));
        EXPECT_EQ(pdf_info(pdf, "Pages"), std::to_string(d.Template()->pages.size()));
        EXPECT_NE(pdf_info(pdf, "Page size").find("1191 x 842 pts (A3)"), std::string::npos)
            << pdf_info(pdf, "Page size");
    }));
    EXPECT_GT(a4_pages, 30u);
    EXPECT_TRUE(Messages.empty());
}
