// The plate entries in the window: typed and calculated, refused by name, and the units
// remembered between runs (millimetres on a first start).

#include "AppIdentity.h"
#include "MainWindow.h"
#include "PlatePanel.h"
#include "TestApplication.h"
#include "TypeInto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using ::testing::HasSubstr;
using ::testing::IsEmpty;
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
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Thickness: cannot read \"ten\"", 0), 0u) << Messages[0];
}

TEST_F(PlatePanelWindow, UnitsAreRememberedMillimetresFirst) {
    EXPECT_EQ(Combo("Units")->currentData().toString(), "mm");
    Combo("Units")->setCurrentIndex(Combo("Units")->findData("in"));
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Combo("Units")->currentData().toString(), "in");
}

// The plate's entries as a user types them, with the rules of the dimension entries.
class PlateEntryRules : public PlatePanelWindow {
  protected:
    void SetUp() override {
        test_application();
        forget_settings(organisation_name, application_name);
        PlatePanelWindow::SetUp();
        Form->SetUnsavedQuestion([] { return TUnsavedAnswer::Discard; });
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QLineEdit* Entry(const char* name) { return Form->findChild<QLineEdit*>(name); }
    void Type(const char* name, const QString& text) { type_into(Entry(name), text); }
    void F2() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }
    void TypeJob(const char* t, const char* k, const char* density) {
        Type("DiameterA", "1000");
        Type("DiameterB", "500");
        Type("HeightF", "500");
        Type("Angle", "");
        Type("SideLength", "");
        Type("Thickness", t);
        Type("KFactor", k);
        Type("Density", density);
    }
};

TEST_F(PlateEntryRules, ExpressionsAreReadAndKeptInTheTooltip) {
    TypeJob("10", "0.5", "7.85");
    F2();
    ASSERT_THAT(Messages, IsEmpty());
    const std::string plain = Label("LargeRadius"), lines = Label("PlateResults");

    TypeJob("2*5", "1/2", "SQRT(61.6225)");
    F2();
    ASSERT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Label("LargeRadius"), plain);
    EXPECT_EQ(Label("PlateResults"), lines);
    for (auto [entry, value, typed] : {std::tuple{"Thickness", "10", "2*5"},
                                       {"KFactor", ".5", "1/2"},
                                       {"Density", "7.85", "SQRT(61.6225)"}}) {
        EXPECT_EQ(Entry(entry)->text(), value) << entry;
        EXPECT_TRUE(Entry(entry)->toolTip().contains(QString("Typed: ") + typed)) << entry;
        EXPECT_TRUE(Entry(entry)->toolTip().contains("expression")) << entry;
    }
    // What it shows now is what was typed: the tooltip says nothing more.
    Type("Thickness", "10");
    F2();
    EXPECT_FALSE(Entry("Thickness")->toolTip().contains("Typed:"));

    // A zero written as an expression is a thin sheet, not an unreadable entry.
    TypeJob("2-2", "", "");
    F2();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Label("LargeRadius"), "1118.034");
}

// One message per Calculate naming the entry, the cursor in it, and nothing of the job before
// left beside the entries: neither the result labels nor the plate's numbers.
TEST_F(PlateEntryRules, ARefusalNamesTheEntryAndClearsThePlateResults) {
    struct {
        const char *entry, *text, *message;
    } const cases[] = {
        {"Thickness", "ten", "Thickness: cannot read \"ten\". Write numbers with a point"},
        {"Thickness", "-1", "Thickness must not be negative"},
        {"KFactor", "0,4", "K-factor: cannot read \"0,4\""},
        {"KFactor", "2", "K-factor must lie between 0 and 1"},
        {"Density", "SQRT(-1)", "Density: cannot read \"SQRT(-1)\""},
        {"DiameterB", "1500", "Diameter B (1500) is larger than Diameter A (1000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TypeJob("10", "0.5", "7.85");
        F2();
        ASSERT_THAT(Messages, IsEmpty());
        ASSERT_THAT(Label("PlateResults"), HasSubstr("Weight: "));
        Type(c.entry, c.text);
        F2();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].rfind(c.message, 0), 0u) << Messages[0];
        EXPECT_EQ(QApplication::focusWidget(), Entry(c.entry));
        EXPECT_EQ(Entry(c.entry)->text(), c.text) << "the entry keeps what was typed";
        EXPECT_EQ(Label("PlateResults"), "");
        EXPECT_FALSE(Form->findChild<QLabel*>("PlateResults")->isVisible());
        EXPECT_THAT(Form->Controls().PlateResults, IsEmpty());
        EXPECT_EQ(Label("LargeRadius"), "---");
        Messages.clear();
    }
}

// At the window's first size the counts show without scrolling, as before the plate's entries
// came, and the plate's numbers never make the entry panel wider than its scroll area (which
// cut off the right edge of every entry).
TEST_F(PlateEntryRules, CountsShowAndNothingIsCutOffAtTheFirstSize) {
    TypeJob("10", "", "7.85");
    Type("SheetWidth", "3000");
    Type("SheetHeight", "1500");
    Type("DiameterA", "1000");
    F2();
    ASSERT_THAT(Messages, IsEmpty());
    auto* panel = Form->findChild<QScrollArea*>("EntryPanel");
    panel->ensureVisible(0, 0); // scrolled to its top, as it starts
    QApplication::processEvents();
    auto* counts = Form->findChild<QLabel*>("Label17");
    ASSERT_THAT(counts->text().toStdString(), HasSubstr("pcs."));
    const QRect shown(counts->mapTo(panel->viewport(), QPoint(0, 0)), counts->size());
    EXPECT_TRUE(panel->viewport()->rect().contains(shown))
        << "counts at " << shown.y() << ".." << shown.bottom() << " of "
        << panel->viewport()->height();
    EXPECT_LE(panel->widget()->width(), panel->viewport()->width());
    EXPECT_LE(
        Entry("PartNumber")->mapTo(panel->viewport(), QPoint(Entry("PartNumber")->width(), 0)).x(),
        panel->viewport()->width());
}

// Choosing other units asks first: Cancel leaves everything as it was, Keep Numbers reads the
// same numbers in the new units, Convert makes them the same sizes in the new units. Either
// way the job has changed and the results follow at once.
TEST_F(PlateEntryRules, OtherUnitsAskWhetherToConvertTheEntries) {
    std::vector<std::pair<TJobUnits, TJobUnits>> asked;
    TUnitsAnswer answer = TUnitsAnswer::Cancel;
    Form->SetUnitsQuestion([&](TJobUnits from, TJobUnits to) {
        asked.emplace_back(from, to);
        return answer;
    });
    const auto choose = [&](const char* units) {
        QComboBox* box = Combo("Units");
        box->setFocus();
        // Millimetres come first, inches second.
        QTest::keyClick(box, QString(units) == "mm" ? Qt::Key_Up : Qt::Key_Down);
    };
    const auto units = [&] { return Combo("Units")->currentData().toString().toStdString(); };

    ASSERT_FALSE(Form->IsModified());
    choose("in");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::pair(TJobUnits::mm, TJobUnits::in));
    EXPECT_EQ(units(), "mm");
    EXPECT_EQ(QSettings().value(TPlatePanel::units_key).toString(), "mm");
    EXPECT_FALSE(Form->IsModified());
    answer = TUnitsAnswer::Keep;
    choose("in");
    EXPECT_EQ(units(), "in");
    EXPECT_TRUE(Form->IsModified());
    choose("mm");
    ASSERT_EQ(asked.size(), 3u);

    TypeJob("6", "", "7.85");
    Type("SheetWidth", "3000");
    Type("SheetHeight", "1500");
    Type("ClearenceEdit", "5");
    F2();
    ASSERT_THAT(Messages, IsEmpty());
    const std::string radius = Label("LargeRadius");
    ASSERT_THAT(Label("PlateResults"), HasSubstr(" kg"));

    // The numbers kept, read as inches: the same numbers, a weight in pounds.
    choose("in");
    EXPECT_EQ(units(), "in");
    EXPECT_EQ(Entry("DiameterA")->text(), "1000");
    EXPECT_EQ(Label("LargeRadius"), radius);
    EXPECT_THAT(Label("PlateResults"), HasSubstr(" lb"));

    // Back to millimetres, converting: 1000 inches are 25400 mm.
    answer = TUnitsAnswer::Convert;
    choose("mm");
    EXPECT_EQ(asked.back(), std::pair(TJobUnits::in, TJobUnits::mm));
    EXPECT_EQ(units(), "mm");
    EXPECT_EQ(Entry("DiameterA")->text(), "25400");
    EXPECT_EQ(Entry("SheetWidth")->text(), "76200");
    EXPECT_EQ(Entry("ClearenceEdit")->text(), "127");
    EXPECT_EQ(Entry("Thickness")->text(), "152.4");
    EXPECT_NEAR(std::stod(Label("LargeRadius")), std::stod(radius) * 25.4, 1e-3);
    EXPECT_THAT(Messages, IsEmpty());

    // Converting a job with an entry that cannot be read names it and changes nothing.
    Type("SheetHeight", "1500x");
    choose("in");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Sheet Height: cannot read \"1500x\" to convert it.", 0), 0u)
        << Messages[0];
    EXPECT_EQ(units(), "mm");
    EXPECT_EQ(Entry("DiameterA")->text(), "25400");
}

// The plate's entries count as edits of the job, and Return in them calculates.
TEST_F(PlateEntryRules, TypingMarksTheJobAndReturnCalculates) {
    EXPECT_FALSE(Form->IsModified());
    TypeJob("6", "", "");
    EXPECT_TRUE(Form->IsModified());
    QTest::keyClick(Entry("Thickness"), Qt::Key_Return);
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_THAT(Label("PlateResults"), HasSubstr("Neutral Dia A: "));
}

} // namespace
