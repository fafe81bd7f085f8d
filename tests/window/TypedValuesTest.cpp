// The window works with what the user typed: values kept, the givens chosen by when they were
// typed, colours that tell given from computed, no result beside entries it does not belong
// to, and one message per Calculate that names the entry and puts the cursor there.

#include "AppIdentity.h"
#include "CadDrawWidget.h"
#include "MainWindow.h"
#include "TestApplication.h"
#include "TypeInto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr QRgb black = 0xFF000000u, green = 0xFF008000u;

class TypedValues : public ::testing::Test {
  protected:
    void SetUp() override {
        test_application();
        forget_settings(organisation_name, application_name);
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
        Form->SetUnsavedQuestion([] { return TUnsavedAnswer::Discard; });
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    QLineEdit* Entry(const char* name) { return Form->findChild<QLineEdit*>(name); }
    QString Text(const char* name) { return Entry(name)->text(); }
    QString Label(const char* name) { return Form->findChild<QLabel*>(name)->text(); }
    QRgb Color(const char* name) { return Entry(name)->palette().color(QPalette::Text).rgba(); }
    int SheetElements() {
        return Form->findChild<CadDrawWidget*>("CadDraw2")->CadDraw().Elements().Count();
    }

    void Type(const char* name, const QString& text) { type_into(Entry(name), text); }
    void F2() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

TEST_F(TypedValues, AnEditedEntryKeepsItsValueAndTheRestFollows) {
    Type("DiameterA", "100");
    Type("DiameterB", "60");
    Type("HeightF", "80");
    F2();
    EXPECT_EQ(Text("Angle"), "75.9638");
    // A second F2 without edits changes nothing (it used to drift to 99.9999).
    F2();
    EXPECT_EQ(Text("DiameterA"), "100");
    EXPECT_EQ(Text("Angle"), "75.9638");

    // All five are filled now; the edited one is a given, the computed ones follow.
    Type("DiameterA", "120");
    F2();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Text("DiameterA"), "120");
    EXPECT_EQ(Text("DiameterB"), "60") << "B and H stay the givens they were";
    EXPECT_EQ(Text("HeightF"), "80");
    EXPECT_EQ(Text("Angle"), "69.444");
    EXPECT_EQ(Text("SideLength"), "85.44");
    for (auto [entry, color] : {std::pair{"DiameterA", black},
                                {"DiameterB", black},
                                {"HeightF", black},
                                {"Angle", green},
                                {"SideLength", green}})
        EXPECT_EQ(Color(entry), color) << entry;
}

// With more than three typed entries present, the three typed most recently are the givens.
TEST_F(TypedValues, TheThreeTypedLastAreTheGivens) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    Type("Angle", "60"); // latest three: B, H, Angle
    F2();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Text("Angle"), "60");
    EXPECT_EQ(Text("DiameterA"), "15.7735"); // 10 + 2 * 5 / tan 60
    EXPECT_EQ(Color("DiameterA"), green);
    EXPECT_EQ(Color("Angle"), black);

    Type("DiameterA", "20"); // latest three: A, Angle, H
    F2();
    EXPECT_EQ(Text("DiameterA"), "20");
    EXPECT_EQ(Text("Angle"), "60");
    EXPECT_EQ(Text("DiameterB"), "14.2265"); // 20 - 2 * 5 / tan 60
    EXPECT_EQ(Color("DiameterB"), green);
    EXPECT_EQ(Color("HeightF"), black);
}

TEST_F(TypedValues, TheExpressionTypedStaysInTheTooltip) {
    Type("DiameterA", "2*10");
    Type("DiameterB", "sqrt(100)"); // function names in any case
    Type("HeightF", "5");
    F2();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Text("DiameterA"), "20");
    EXPECT_EQ(Text("DiameterB"), "10");
    EXPECT_TRUE(Entry("DiameterA")->toolTip().contains("Typed: 2*10"));
    EXPECT_TRUE(Entry("DiameterB")->toolTip().contains("Typed: sqrt(100)"));
    EXPECT_FALSE(Entry("HeightF")->toolTip().contains("Typed:")) << "5 is what it shows";
}

// A refused calculation leaves no result of the job before beside the entries.
TEST_F(TypedValues, ARefusedCalculationClearsResultsCountsAndSheet) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    Type("SheetWidth", "100");
    Type("SheetHeight", "200");
    F2();
    ASSERT_NE(Label("LargeRadius"), "---");
    ASSERT_GT(SheetElements(), 0);

    Type("DiameterB", "30");
    F2();
    EXPECT_THAT(Messages, ElementsAre("Diameter B (30) is larger than Diameter A (20)"));
    for (const char* label :
         {"LargeRadius", "SmallRadius", "AngleA", "WidthX", "HeightY", "Cord", "Label17"})
        EXPECT_EQ(Label(label), "---") << label;
    EXPECT_EQ(SheetElements(), 0);
    EXPECT_EQ(Form->State().count_as_given, 0);
    EXPECT_EQ(QApplication::focusWidget(), Entry("DiameterB"));
}

// A Height of 0 after a cone: the message names Height, and the green Angle and
// Length of the cone before go with the refusal; typed entries stay.
TEST_F(TypedValues, ARefusalEmptiesTheGreenEntriesOfTheConeBefore) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    F2();
    ASSERT_EQ(Text("Angle"), "45");
    ASSERT_EQ(Color("Angle"), green);
    Type("HeightF", "0");
    F2();
    EXPECT_THAT(Messages, ElementsAre("Height is empty or 0. Must have at least one dia and two "
                                      "other dims."));
    EXPECT_EQ(QApplication::focusWidget(), Entry("HeightF"));
    for (const auto& [name, text] : {std::pair{"DiameterA", "20"},
                                     {"DiameterB", "10"},
                                     {"HeightF", "0"},
                                     {"Angle", ""},
                                     {"SideLength", ""}}) {
        EXPECT_EQ(Text(name), text) << name;
        EXPECT_EQ(Color(name), black) << name;
    }
}

// Five typed: the three typed last are used, and the status bar says which, and what became of
// the two typed values replaced; once, not again at the next Calculate. A keystroke into a
// green entry makes it black at once.
TEST_F(TypedValues, ReplacedTypedValuesAreSaidOnceAndTypingTurnsAnEntryBlack) {
    for (const auto& [name, text] : {std::pair{"DiameterA", "22"},
                                     {"DiameterB", "33"},
                                     {"HeightF", "44"},
                                     {"Angle", "55"},
                                     {"SideLength", "66"}})
        Type(name, text);
    F2();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Text("DiameterA"), "108.7121");
    EXPECT_EQ(Form->statusBar()->currentMessage().toStdString(),
              "Used Diameter B, Angle, Length; replaced the typed Diameter A 22 by 108.7121, "
              "Height 44 by 54.064");
    F2();
    EXPECT_EQ(Form->statusBar()->currentMessage(), "");

    ASSERT_EQ(Color("HeightF"), green);
    Entry("HeightF")->setFocus();
    QTest::keyClick(Entry("HeightF"), Qt::Key_End);
    QTest::keyClick(Entry("HeightF"), Qt::Key_Backspace);
    EXPECT_EQ(Color("HeightF"), black);
    EXPECT_EQ(Color("DiameterA"), green);
}

// One message per Calculate, naming the entry and what is wrong; the cursor goes there.
TEST_F(TypedValues, EachRefusalNamesItsEntryOnce) {
    struct {
        const char *a, *b, *h, *angle;
        const char* message;
        const char* focus;
    } const cases[] = {
        {"20", "abc", "5", "", "Diameter B: cannot read \"abc\"", "DiameterB"},
        {"20,5", "10", "5", "", "Diameter A: cannot read \"20,5\"", "DiameterA"},
        // What is accepted is said in full.
        {"pi*20", "10", "5", "",
         "Diameter A: cannot read \"pi*20\". Write numbers with a point (20.5), + - * / ^ and "
         "brackets, and the functions ABS, ATAN, COS, COTAN, EXP, LN, ROUND, SIN, SQR, SQRT, TAN, "
         "TRUNC (in any case; angles in degrees), e.g. SQRT(200)",
         "DiameterA"},
        {"20", "10", "-5", "", "Height must be greater than 0", "HeightF"},
        {"20", "30", "5", "", "Diameter B (30) is larger than Diameter A (20)", "DiameterB"},
        {"20", "10", "", "95", "Angle is too big", "Angle"},
        {"20", "", "50", "45",
         "Diameter B would be -80: Angle, Diameter A, Height do not make a cone", "Angle"},
    };
    for (const auto& c : cases) {
        Messages.clear();
        Type("DiameterA", c.a);
        Type("DiameterB", c.b);
        Type("HeightF", c.h);
        Type("Angle", c.angle);
        Type("SideLength", "");
        Type("PartNumber", "x");
        F2();
        ASSERT_EQ(Messages.size(), 1u) << c.message;
        EXPECT_EQ(Messages[0].substr(0, std::string(c.message).size()), c.message);
        EXPECT_EQ(QApplication::focusWidget(), Entry(c.focus)) << c.message;
    }
}

// Empty sheet entries mean no sheet: no message, no counts, an empty Sheet view. A sheet size
// that is there but no size is said so.
TEST_F(TypedValues, EmptySheetMeansNoSheet) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    F2();
    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Label("Label17"), "---");
    EXPECT_EQ(SheetElements(), 0);

    Type("SheetWidth", "1OO");
    Type("SheetHeight", "200");
    F2();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind("Sheet Width: \"1OO\" is not a size", 0), 0u) << Messages[0];
    EXPECT_EQ(Form->findChild<QTabWidget*>("TabControl1")->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), Entry("SheetWidth"));
    EXPECT_NE(Label("LargeRadius"), "---") << "the pattern itself is fine";
}

} // namespace
