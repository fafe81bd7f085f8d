// Save Cad from the Result and Sheet tabs, driven through the window: button, dialog, file.
#include "DrawingFileSupport.h"
#include "CadDrawWidget.h"
#include "AppIdentity.h"
#include "PatternGeometry.h"
#include "MainWindow.h"
#include "TestApplication.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace cadio_test;

namespace {

// A fresh first run for each test: no settings kept from an earlier one.
QApplication& application() {
    QApplication& app = test_application();
    forget_settings(organisation_name, application_name);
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

    double outer_radius_of_view() {
        double r = 0;
        for (const TElement& e : View("CadDraw1").Elements())
            if (e.Etype() == 3 && !e.Deleted() && e.Layer() == pattern_outline_layer)
                r = std::max(r, e.Coord(4));
        return r;
    }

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

// A name typed without an extension takes the extension, and so the format, of the type chosen
// in the dialog; the user picks the type with the arrow keys as with the pointer.
TEST_F(SaveCadWindow, NameWithoutExtensionTakesTheChosenType) {
    struct {
        int downs;
        const char* extension;
        int cad_type;
        int read_result; // what make_cad gives after a good read of that format
    } const cases[] = {{0, "dxf", cad_dxf, -1}, {1, "cdl", cad_cdl, 0}, {2, "igs", cad_iges, -1}};
    for (const auto& c : cases) {
        const std::string stem = Path(std::string("typed_") + c.extension);
        ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString::fromStdString(stem), [&](QFileDialog& d) {
            auto* types = d.findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            types->setFocus();
            for (int i = 0; i < c.downs; ++i) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(types, &down);
            }
        }));
        const std::string file = stem + "." + c.extension;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(files_in(Dir), static_cast<int>(&c - cases) + 1) << "only " << file << " is new";
        EXPECT_EQ(View("CadDraw1").CadType(), c.cad_type);
        TCadDocument back;
        back.Settings.cad_type = c.cad_type;
        ASSERT_EQ(make_cad(back.Settings, back.Elements, file), c.read_result) << file;
        EXPECT_GT(back.Elements.Count(), 0) << file;
    }
    EXPECT_TRUE(Messages.empty());
}

// Entries that give no cone: no dialog, no empty drawing, Calculate's one message.
TEST_F(SaveCadWindow, NothingToSaveWithoutACone) {
    Form = std::make_unique<TMainForm>();
    Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
    for (auto [tab, button] : {std::pair{1, "SaveCADResult"}, {2, "SaveCADSheet"}}) {
        Messages.clear();
        Form->findChild<QTabWidget*>("TabControl1")->setCurrentIndex(tab);
        auto* dialog = Form->findChild<QFileDialog*>("SaveDialog1");
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        auto shown = std::make_shared<bool>(false);
        QTimer::singleShot(0, dialog, [dialog, shown] {
            *shown = dialog->isVisible();
            dialog->reject();
        });
        Form->findChild<QPushButton*>(button)->click();
        QApplication::processEvents();
        EXPECT_FALSE(*shown) << button;
        ASSERT_EQ(Messages.size(), 1u) << button;
        EXPECT_EQ(Messages[0],
                  "Diameter A is empty or 0. Must have at least one dia and two other dims.");
    }
    EXPECT_EQ(files_in(Dir), 0);
}

// Save Cad writes the pattern of the entries as they stand: an entry changed since the last
// Calculate is calculated first. The outer arc's radius is the slant to the apex, s A / (A - B).
TEST_F(SaveCadWindow, AnEntryChangedSinceCalculateIsCalculatedFirst) {
    const auto outer_radius = [&](const std::string& file) {
        TCadDocument back;
        back.Settings.cad_type = cad_dxf;
        EXPECT_EQ(make_cad(back.Settings, back.Elements, file), -1);
        double r = 0;
        for (const TElement& e : back.Elements)
            if (e.Etype() == 3) r = std::max(r, e.Coord(4));
        return r;
    };
    const auto expected = [](double a, double b, double h) {
        return std::hypot((a - b) / 2, h) * a / (a - b);
    };
    ASSERT_NEAR(outer_radius_of_view(), expected(100, 50, 40), 1e-4);
    Form->findChild<QLineEdit*>("HeightF")->setText("30"); // no F2
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString::fromStdString(Path("changed.dxf"))));
    EXPECT_TRUE(Messages.empty());
    EXPECT_NEAR(outer_radius(Path("changed.dxf")), expected(100, 50, 30), 1e-4);
    EXPECT_EQ(Form->findChild<QLineEdit*>("Angle")->text(), "50.1944");

    // Entries that are refused save nothing and say why.
    Form->findChild<QLineEdit*>("DiameterB")->setText("150");
    EXPECT_FALSE(SaveWith(1, "SaveCADResult", QString::fromStdString(Path("refused.dxf"))));
    EXPECT_EQ(Messages,
              std::vector<std::string>{"Diameter B (150) is larger than Diameter A (100)"});
    EXPECT_FALSE(std::filesystem::exists(Path("refused.dxf")));
}

// The dialog proposes the part number as the file name, without characters no file name takes.
TEST_F(SaveCadWindow, ProposesThePartNumberAsFileName) {
    Form->findChild<QLineEdit*>("PartNumber")->setText("Bowl 17/3");
    QString proposed;
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString(), [&](QFileDialog& d) {
        proposed = d.findChild<QLineEdit*>("fileNameEdit")->text();
    }));
    EXPECT_EQ(proposed, "Bowl 17_3");
}

TEST_F(SaveCadWindow, SvgNameWritesTheOutlineAsSvg) {
    ASSERT_TRUE(SaveWith(1, "SaveCADResult", QString::fromStdString(Path("pattern.svg"))));
    EXPECT_TRUE(Messages.empty());
    const std::string svg = read_file(Path("pattern.svg"));
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<g id=\"cut\""), std::string::npos);
    EXPECT_EQ(svg.find("<g id=\"marking\""), std::string::npos);
}
