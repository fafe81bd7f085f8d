// File > Nest List... driven offscreen: jobs are added with quantities (the same job twice adds
// up), removed, nested and shown sheet by sheet; the sheets are saved, the cut list says what
// each sheet holds, and the list is kept in a file that opens again.
#include "ConeDataFile.h"
#include "MainWindow.h"
#include "NestListDialog.h"
#include "CadDrawWidget.h"
#include "Scratch.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using ::testing::HasSubstr;

namespace {

// One QApplication serves the whole test program and is built on the first call; argc and argv are
// static because QApplication keeps references to them for its lifetime.
QApplication& application() {
    static int argc = 1;
    static char name[] = "nest_list_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class NestListWindow : public TScratch {
  protected:
    void SetUp() override {
        // The base class's SetUp runs before the application is made.
        TScratch::SetUp();
        application();
    }

    // Writes a job file with only the three dimensions set and returns its path; a failed save
    // marks the test failed but still returns the path.
    std::string Job(const char* name, const char* a, const char* b, const char* h) {
        TWindowControls c;
        c.DiameterA = a;
        c.DiameterB = b;
        c.HeightF = h;
        const std::string file = Path(name);
        EXPECT_TRUE(save_data(file, c, Sink));
        return file;
    }

    std::vector<std::string> Messages;
    // The sink captures this, so every message lands in this fixture's Messages; the tests expect
    // it empty unless they check for a refusal.
    TMessageSink Sink = [this](const std::string& m) { Messages.push_back(m); };
};

// Counts the drawing's elements of one element type.
int count_of(const TCadDraw& view, int etype) {
    int n = 0;
    const TElements& e = view.Elements();
    for (int i = 0; i < e.Count(); ++i)
        if (e[i].Etype() == etype) ++n;
    return n;
}

} // namespace

TEST_F(NestListWindow, AnOrderIsListedNestedShownSavedAndKept) {
    const std::string fan = Job("fan.cone", "400", "200", "200");
    const std::string small = Job("small.cone", "100", "50", "50");
    TNestListDialog d(QString::fromStdString(fan), Sink);
    auto* table = d.findChild<QTableWidget*>("NestListJobs");
    // The dialog was opened with fan as its current job, so Add Current lists fan ×4; adding fan
    // ×2 again adds to the same row, giving 6.
    d.findChild<QSpinBox*>("NestListQuantity")->setValue(4);
    d.findChild<QPushButton*>("NestListAddCurrent")->click();
    ASSERT_TRUE(d.AddJob(fan, 2));
    ASSERT_TRUE(d.AddJob(small, 60));
    ASSERT_TRUE(d.AddJob(Job("other.cone", "300", "100", "600"), 1));
    // Row 2, counted from zero, is the third job, so fan and small remain.
    d.RemoveJob(2);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), "fan.cone");
    EXPECT_EQ(table->item(0, 1)->text(), "6");
    EXPECT_EQ(table->item(1, 1)->text(), "60");
    d.findChild<QLineEdit*>("NestListSheets")->setText("1250 x 2500");
    d.findChild<QLineEdit*>("NestListClearance")->setText("5");
    d.findChild<QLineEdit*>("NestListMargin")->setText("10");

    d.findChild<QPushButton*>("NestListNest")->click();
    // Result is null when nesting fails, and the first message then explains why.
    ASSERT_TRUE(d.Result()) << (Messages.empty() ? "" : Messages.front());
    EXPECT_EQ(d.Result()->sheets_needed, 1);
    // Every cone has its outer and inner arc: 66 cones on the sheet shown.
    EXPECT_EQ(count_of(d.View().CadDraw(), 3), 2 * 66);
    EXPECT_THAT(d.CutList().toStdString(), HasSubstr("Sheet 1: 1250 x 2500, yield"));
    EXPECT_THAT(d.CutList().toStdString(), HasSubstr("  fan.cone: 6\n  small.cone: 60\n"));
    EXPECT_THAT(d.CutList().toStdString(), HasSubstr("Sheets needed: 1\n"));

    ASSERT_TRUE(d.SaveSheets(QString::fromStdString(Path("order.dxf"))));
    EXPECT_TRUE(std::filesystem::exists(Path("order.dxf")));
    // With one sheet needed, only one file is written and there is no numbered second file.
    EXPECT_FALSE(std::filesystem::exists(Path("order-2.dxf")));

    // Kept beside its jobs, the list names them by their names alone.
    const QString list = QString::fromStdString(Path("order.nest"));
    ASSERT_TRUE(d.SaveList(list));
    std::ifstream saved(list.toStdString());
    // Reads the whole saved list into one string.
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_THAT(text, HasSubstr("Job1=fan.cone\n"));
    // Opened with no current job, the dialog has nothing to add, so Add Current is disabled.
    TNestListDialog again({}, Sink);
    EXPECT_FALSE(again.findChild<QPushButton*>("NestListAddCurrent")->isEnabled());
    ASSERT_TRUE(again.OpenList(list));
    const TNestListDocument kept = again.Document();
    ASSERT_EQ(kept.jobs.size(), 2u);
    // The names in the list come back as full paths beside the list, equal to the paths the jobs
    // were saved at.
    EXPECT_EQ(kept.jobs[0].job_file, fan);
    EXPECT_EQ(kept.jobs[0].quantity, 6);
    EXPECT_EQ(kept.jobs[1].job_file, small);
    EXPECT_EQ(kept.jobs[1].quantity, 60);
    ASSERT_EQ(kept.sheets.size(), 1u);
    EXPECT_EQ(kept.sheets[0].width, 1250);
    EXPECT_EQ(kept.clearance, 5);
    EXPECT_EQ(kept.margin, 10);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

TEST_F(NestListWindow, AJobWithoutAPatternIsNamedAndNothingIsShown) {
    // A job with only a part number has no pattern: Nest returns false, no result is kept, the
    // message starts with the job's path and ": ", and the view stays empty.
    TWindowControls empty;
    const std::string none = Path("none.cone");
    empty.PartNumber = "x";
    ASSERT_TRUE(save_data(none, empty, Sink));
    TNestListDialog d({}, Sink);
    ASSERT_TRUE(d.AddJob(none, 1));
    EXPECT_FALSE(d.Nest());
    EXPECT_FALSE(d.Result());
    ASSERT_FALSE(Messages.empty());
    EXPECT_THAT(Messages.back(), HasSubstr(none + ": "));
    EXPECT_EQ(d.View().CadDraw().Elements().Count(), 0);
}

TEST_F(NestListWindow, TheFileMenuOpensIt) {
    TMainForm form;
    form.SetMessageSink(Sink);
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The zero-delay timer fires only inside an event loop, so seen becomes true only if the
    // dialog exists while trigger runs one; rejecting it lets trigger return.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = form.findChild<TNestListDialog*>("NestListDialog")) {
            seen = true;
            d->reject();
        }
    });
    timer.start(0);
    form.findChild<QAction*>("MenuNestList")->trigger();
    EXPECT_TRUE(seen);
}
