// The Pieces tab in the window: entries, Calculate, and the Result view, counts and table that
// follow; a job file's pieces request restored into the tab on Open.

#include "CadDrawWidget.h"
#include "ConeDataFile.h"
#include "MainWindow.h"
#include "PatternDrawing.h"
#include "PatternFixture.h"
#include "PieceDrawing.h"
#include "TempFolder.h"
#include "TestApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>

#include <memory>

using ::testing::HasSubstr;

namespace {

class PiecesTab : public ::testing::Test {
  protected:
    void SetUp() override {
        test_application();
        QStandardPaths::setTestModeEnabled(true);
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
    }

    void Set(const char* name, const char* text) {
        Form->findChild<QLineEdit*>(name)->setText(text);
    }
    QSpinBox* Spin(const char* name) { return Form->findChild<QSpinBox*>(name); }
    QDoubleSpinBox* Length(const char* name) { return Form->findChild<QDoubleSpinBox*>(name); }
    const TCadDraw& View(const char* name) {
        return Form->findChild<CadDrawWidget*>(name)->CadDraw();
    }
    std::string Table() {
        std::string text;
        const auto* t = Form->findChild<QTableWidget*>("PiecesTable");
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->item(r, c)) text += t->item(r, c)->text().toStdString() + "|";
        return text;
    }
    void EnterHopper() {
        Set("DiameterA", "3000");
        Set("DiameterB", "600");
        Set("HeightF", "1500");
        Set("Angle", "");
        Set("SideLength", "");
        Set("SheetWidth", "3000");
        Set("SheetHeight", "1500");
        Set("ClearenceEdit", "10");
    }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

TEST_F(PiecesTab, CalculateShowsThePieceItsCountsAndTable) {
    EnterHopper();
    Form->CalculateClick();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    // The whole pattern first: its outer arc spans the flat angle.
    const auto whole = shapes(View("CadDraw1"), 3, pattern_outline_layer);
    ASSERT_EQ(whole.size(), 2u);

    Spin("Segments")->setValue(6);
    Length("WeldGap")->setValue(3);
    Spin("Bends")->setValue(24);
    Length("OrdinateStep")->setValue(100);
    Form->CalculateClick();
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    // The Result view shows one piece: two arcs and two edges, the outer arc's chord a sixth's.
    const auto arcs = shapes(View("CadDraw1"), 3, pattern_outline_layer);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(shapes(View("CadDraw1"), 2, pattern_outline_layer).size(), 2u);
    // Of 24 bends over six pieces, four cross each.
    EXPECT_EQ(shapes(View("CadDraw1"), 2, bend_layer).size(), 4u);
    EXPECT_THAT(Table(), HasSubstr("Segments: 6|"));
    EXPECT_THAT(Table(), HasSubstr("Outer Chord: 1540.0952|"));
    EXPECT_THAT(Table(), HasSubstr("Bends: 24|"));
    EXPECT_THAT(Table(), HasSubstr("Outer x / y|"));
    // The counts are of pieces: one in a grid on the plate either way.
    const std::string counts = Form->findChild<QLabel*>("Label17")->text().toStdString();
    EXPECT_THAT(counts, HasSubstr("3000 X 1500 = 1 pcs."));
    EXPECT_THAT(counts, HasSubstr("1500 X 3000 = 1 pcs."));

    // Back to one segment and nothing else: the whole pattern, as before.
    Spin("Segments")->setValue(1);
    Length("WeldGap")->setValue(0);
    Spin("Bends")->setValue(0);
    Length("OrdinateStep")->setValue(0);
    Form->CalculateClick();
    const auto again = shapes(View("CadDraw1"), 3, pattern_outline_layer);
    ASSERT_EQ(again.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(again[i].c[k], whole[i].c[k]);
    EXPECT_EQ(Table(), "");
}

TEST_F(PiecesTab, OpenRestoresTheRequestAndCalculatesIt) {
    TTempFolder folder;
    const std::string file = folder.File("hopper.cone");
    TWindowControls c;
    c.DiameterA = "3000";
    c.DiameterB = "600";
    c.HeightF = "1500";
    c.SheetWidth = "3000";
    c.SheetHeight = "1500";
    c.Pieces = {"6", "3", "2", "2", "100", "8", "24"};
    ASSERT_TRUE(save_data(file, c, {}));
    Form->OpenJobFile(QString::fromStdString(file));
    ASSERT_TRUE(Messages.empty()) << Messages[0];
    EXPECT_EQ(Spin("Segments")->value(), 6);
    EXPECT_EQ(Length("WeldGap")->value(), 3);
    EXPECT_EQ(Spin("Courses")->value(), 2);
    EXPECT_EQ(Spin("Course")->value(), 2);
    EXPECT_EQ(Length("OrdinateStep")->value(), 100);
    EXPECT_EQ(Spin("DividerSteps")->value(), 8);
    EXPECT_EQ(Spin("Bends")->value(), 24);
    EXPECT_THAT(Table(), HasSubstr("Courses: 2 (shown: 2)|"));

    // Saved again, the file holds the same request.
    TWindowControls back;
    Form->MenuNewClick();
    EXPECT_EQ(Spin("Segments")->value(), 1);
    EXPECT_EQ(Table(), "");
    Form->OpenJobFile(QString::fromStdString(file));
    ASSERT_TRUE(load_data(file, back, {}));
    EXPECT_EQ(back.Pieces.Segments, "6");
    EXPECT_EQ(back.Pieces.Course, "2");
}

} // namespace
