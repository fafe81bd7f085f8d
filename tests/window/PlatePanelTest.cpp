// The plate entries in the window: typed and calculated, refused by name, and the units
// remembered between runs (millimetres on a first start).

#include "MainWindow.h"
#include "PlatePanel.h"
#include "TestApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class PlatePanelWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        test_application();
        QStandardPaths::setTestModeEnabled(true);
        QSettings().remove(TPlatePanel::units_key);
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
    }
    void TearDown() override { QSettings().remove(TPlatePanel::units_key); }

    void Set(const char* name, const char* text) {
        Form->findChild<QLineEdit*>(name)->setText(text);
    }
    QComboBox* Combo(const char* name) { return Form->findChild<QComboBox*>(name); }
    std::string Label(const char* name) {
        return Form->findChild<QLabel*>(name)->text().toStdString();
    }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

TEST_F(PlatePanelWindow, ThicknessChangesThePatternAndShowsTheShopNumbers) {
    auto enter = [this] {
        Set("DiameterA", "1000");
        Set("DiameterB", "500");
        Set("HeightF", "500");
        Set("Angle", "");
        Set("SideLength", "");
        Set("SheetWidth", "3000");
        Set("SheetHeight", "2500");
    };
    enter();
    Form->CalculateClick();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(Label("LargeRadius"), "1118.034");
    // The window always has units: thin sheet shows area and cut length, no plate numbers.
    EXPECT_THAT(Label("PlateResults"), HasSubstr("Cut Length: "));
    EXPECT_THAT(Label("PlateResults"), Not(HasSubstr("Neutral")));

    enter();
    Set("Thickness", "10");
    Combo("Material")->setCurrentIndex(Combo("Material")->findData("steel"));
    Form->CalculateClick();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(Label("LargeRadius").substr(0, 7), "1130.53");
    EXPECT_THAT(Label("PlateResults"), HasSubstr("Neutral Dia A: 1011.1803 mm"));
    EXPECT_THAT(Label("PlateResults"), HasSubstr("Square Cut Step: 4.4721 mm"));
    EXPECT_THAT(Label("PlateResults"), HasSubstr(" kg"));
    // The typed thickness stays as typed.
    EXPECT_EQ(Form->findChild<QLineEdit*>("Thickness")->text(), "10");

    Set("Thickness", "ten");
    Form->CalculateClick();
    EXPECT_EQ(Messages, std::vector<std::string>{"Thickness: cannot read \"ten\""});
}

TEST_F(PlatePanelWindow, UnitsAreRememberedMillimetresFirst) {
    EXPECT_EQ(Combo("Units")->currentData().toString(), "mm");
    Combo("Units")->setCurrentIndex(Combo("Units")->findData("in"));
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Combo("Units")->currentData().toString(), "in");
}

} // namespace
