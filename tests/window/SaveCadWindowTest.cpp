// Save Cad from the Result and Sheet tabs, driven through the window: button, dialog, file.
#include "DrawingFileSupport.h"
#include "CadDrawWidget.h"
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using namespace cadio_test;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "savecad_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class SaveCadWindow : public TScratch {
  protected:
    void SetUp() override {
        TScratch::SetUp();
        application();
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
        Form->SetDataFolder(Dir.string());
        Form->findChild<QLineEdit*>("DiameterA")->setText("100");
        Form->findChild<QLineEdit*>("DiameterB")->setText("50");
        Form->findChild<QLineEdit*>("HeightF")->setText("40");
        Form->findChild<QLineEdit*>("SheetWidth")->setText("1000");
        Form->findChild<QLineEdit*>("SheetHeight")->setText("500");
        Form->CalculateClick();
    }

    TCadDraw& View(const char* name) { return Form->findChild<CadDrawWidget*>(name)->CadDraw(); }

    // Presses a Save Cad button on a tab; while the dialog is up, looks at it and chooses
    // file_name (or cancels when it is empty). False when no dialog came up.
    bool SaveWith(int tab, const char* button, const QString& file_name,
                  const std::function<void(QFileDialog&)>& look = {}) {
        Form->findChild<QTabWidget*>("TabControl1")->setCurrentIndex(tab);
        auto* dialog = Form->findChild<QFileDialog*>("SaveDialog1");
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        bool seen = false;
        QTimer::singleShot(0, dialog, [&] {
            seen = true;
            if (look) look(*dialog);
            if (file_name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file_name);
            static_cast<QDialog*>(dialog)->accept();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog did not take " << file_name.toStdString();
                dialog->reject();
            }
        });
        Form->findChild<QPushButton*>(button)->click();
        return seen;
    }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

} // namespace

TEST_F(SaveCadWindow, ResultTabWritesThePatternWithoutDimensions) {
    const QString name = QString::fromStdString(Path("pattern.igs"));
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", name, [](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.defaultSuffix(), "dxf");
        EXPECT_EQ(d.nameFilters(),
                  QStringList({"DXF Files (*.dxf)", "CDL Files (*.cdl)", "IGES Files (*.igs)",
                               "SVG Files (*.svg)", "All Files (*)"}));
    }));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(View("CadDraw1").CadType(), 3);
    TCadDocument back;
    back.Settings.cad_type = cad_iges;
    ASSERT_EQ(make_cad(back.Settings, back.Elements, Path("pattern.igs")), -1);
    EXPECT_GT(back.Elements.Count(), 0);
    for (const TElement& e : back.Elements)
        EXPECT_NE(e.Layer(), 2) << describe(e);
    // The view still shows its dimensions.
    EXPECT_TRUE(View("CadDraw1").CadSettings().visible_layer[2]);
}

TEST_F(SaveCadWindow, SheetTabWritesDxfUnderAnyOtherName) {
    ASSERT_TRUE(SaveWith(2, "SaveCADSheet", QString::fromStdString(Path("sheet.txt"))));
    EXPECT_EQ(View("CadDraw2").CadType(), 2);
    EXPECT_EQ(read_file(Path("sheet.txt")).rfind("  0\r\nSECTION", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(Path("sheet.txt.dxf")));
}

TEST_F(SaveCadWindow, CancelWritesNothingAndAFailureIsShownOnce) {
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString()));
    EXPECT_EQ(files_in(Dir), 0);
    EXPECT_TRUE(Messages.empty());
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString::fromStdString(Path("nodir/p.dxf"))));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(Path("nodir/p.dxf")), std::string::npos) << Messages[0];
    EXPECT_TRUE(View("CadDraw1").CadSettings().visible_layer[2]);
}

TEST_F(SaveCadWindow, SvgNameWritesTheOutlineAsSvg) {
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString::fromStdString(Path("pattern.svg"))));
    EXPECT_TRUE(Messages.empty());
    const std::string svg = read_file(Path("pattern.svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<g id=\"cut\""), std::string::npos);
    EXPECT_EQ(svg.find("<g id=\"marking\""), std::string::npos);
}
