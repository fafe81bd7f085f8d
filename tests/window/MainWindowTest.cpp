// The main window driven as a user drives it: typing, F2, resizing, help.

#include "CadDrawWidget.h"
#include "AppIdentity.h"
#include "MainWindow.h"
#include "TestApplication.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QTextBrowser>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stands in for the desktop as the handler of "file" URLs: once registered with
// QDesktopServices::setUrlHandler, Qt calls its Open slot by name instead of opening the page.
// That is why it needs Q_OBJECT and the moc include at the end.
class TUrlRecorder : public QObject {
    Q_OBJECT
  public:
    // Every URL handed to Open, in order. The help test counts them to tell an opened page from a
    // refused one.
    QList<QUrl> Urls;
  public slots:
    void Open(const QUrl& url) { Urls.push_back(url); }
};

// Each test gets a new form built on a settings store that has just been forgotten. Messages land
// in a list instead of a dialog, and any unsaved-changes question is answered Discard, so no modal
// window can stall a key-driven test.
class MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application must exist before any widget is created, so this comes before the form
        // is made.
        test_application();
        forget_settings(organisation_name, application_name);
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
        Form->SetUnsavedQuestion([] { return TUnsavedAnswer::Discard; });
        Form->show();
        Form->activateWindow();
        // Key clicks only reach the entries once the window is active. If it never becomes active,
        // setup fails here rather than every check failing later.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Looks the entry up by object name and returns null for an unknown name. Every caller
    // dereferences the result, so the names must match the form's.
    QLineEdit* Entry(const char* name) { return Form->findChild<QLineEdit*>(name); }
    QString Text(const char* name) { return Entry(name)->text(); }
    QString Label(const char* name) { return Form->findChild<QLabel*>(name)->text(); }
    // The colour is returned as opaque ARGB, so the checks compare one number: 0xFF008000 for
    // filled-in values, 0xFF000000 for typed ones.
    QRgb TextColor(const char* name) { return Entry(name)->palette().color(QPalette::Text).rgba(); }
    QTabWidget* Tabs() { return Form->findChild<QTabWidget*>("TabControl1"); }

    // Selecting all and sending real keystrokes replaces the text the way a user would, so
    // handlers that react to typing run; setText would skip them.
    void Type(const char* name, const QString& text) {
        QLineEdit* e = Entry(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

TEST_F(MainWindow, StartsOnEnterDataWithNothingCalculated) {
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    // Five tabs: Enter Data, Result, Sheet, Pieces and Model.
    EXPECT_EQ(Tabs()->count(), 5); // Enter Data, Result, Sheet, Pieces, Model
    EXPECT_EQ(Tabs()->tabText(3).toStdString(), "Pieces");
    for (const char* label :
         {"LargeRadius", "SmallRadius", "AngleA", "WidthX", "HeightY", "Cord", "Label17"})
        EXPECT_EQ(Label(label), "---") << label;
    for (const char* entry : {"PartNumber", "DiameterA", "DiameterB", "HeightF", "Angle",
                              "SideLength", "SheetWidth", "SheetHeight"})
        EXPECT_EQ(Text(entry), "") << entry;
    EXPECT_EQ(Text("ClearenceEdit"), "0");
    EXPECT_TRUE(Form->findChild<QRadioButton*>("FullCone")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Entry("PartNumber"));
    EXPECT_EQ(Form->windowTitle(), "Flarepat by Vextral Software");
}

// Entries take expressions: "2*10" is rewritten to its value 20 once calculated. With A 20, B 10
// and H 5, the half difference is 5, so Angle is 45 and Length is sqrt(5²+5²) = 7.0711. Large
// radius = 7.0711·20/10 = 14.1421. A half cone gives an angle of 127.2792, half of the full cone's
// 254.5584 in the copy test.
TEST_F(MainWindow, F2CalculatesWhatWasTyped) {
    Type("DiameterA", "2*10");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    Type("SheetWidth", "100");
    Type("SheetHeight", "200");
    Type("ClearenceEdit", ".1");
    Form->findChild<QRadioButton*>("HalfCone")->click();
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);

    EXPECT_THAT(Messages, IsEmpty());
    EXPECT_EQ(Label("LargeRadius"), "14.1421");
    EXPECT_EQ(Label("SmallRadius"), "7.0711");
    EXPECT_EQ(Label("AngleA"), "127.2792");
    EXPECT_EQ(Label("WidthX"), "25.3432");
    EXPECT_EQ(Label("HeightY"), "11.0025");
    EXPECT_EQ(Label("Cord"), "12.6716");
    // A half cone fits twice the pieces of the full cone in the copy test: 60 and 70 against 30
    // and 35.
    EXPECT_EQ(Label("Label17"), "Sheet:\n100 X 200 = 60 pcs.\nSheet:\n200 X 100 = 70 pcs.");
    EXPECT_EQ(Text("DiameterA"), "20");
    EXPECT_EQ(Text("Angle"), "45");
    EXPECT_EQ(Text("SideLength"), "7.0711");
    // Values the calculation filled in are shown in green; the entries the user typed stay black.
    EXPECT_EQ(TextColor("Angle"), 0xFF008000u);
    EXPECT_EQ(TextColor("SideLength"), 0xFF008000u);
    EXPECT_EQ(TextColor("DiameterA"), 0xFF000000u);
    EXPECT_EQ(TextColor("HeightF"), 0xFF000000u);
}

// Here the half difference is 20 and H is 80, so Angle = atan(80/20) = 75.9638. The slant is
// sqrt(6800) = 82.4621, so R = 82.4621·100/40 = 206.155 and Angle A = 360·100/(2·206.155) =
// 87.3128.
TEST_F(MainWindow, CtrlMCalculatesToo) {
    Type("DiameterA", "100");
    Type("DiameterB", "60");
    Type("HeightF", "80");
    QTest::keyClick(Entry("HeightF"), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(Label("AngleA"), "87.3128");
    EXPECT_EQ(Text("Angle"), "75.9638");
}

// SQRT(20) is about 4.47, shorter than the half difference of 20 and 10, which is 5. The
// calculation refuses, leaves the typed text as it was, keeps focus in that entry and fills
// nothing in.
TEST_F(MainWindow, RefusedCalculationShowsOneMessageAndKeepsTheEntries) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("SideLength", "SQRT(20)");
    QTest::keyClick(Entry("SideLength"), Qt::Key_F2);
    EXPECT_THAT(Messages, ElementsAre("Length must be longer than half the difference of the "
                                      "diameters (5)"));
    EXPECT_EQ(QApplication::focusWidget(), Entry("SideLength"));
    EXPECT_EQ(Text("SideLength"), "SQRT(20)");
    EXPECT_EQ(Text("HeightF"), "");
    EXPECT_EQ(Label("LargeRadius"), "---");
    EXPECT_EQ(TextColor("HeightF"), 0xFF000000u);
}

// The window holds a minimum of 600 by 400. A smaller resize snaps back without changing the tab,
// and a larger one is taken exactly.
TEST_F(MainWindow, ResizingBelowTheMinimumSnapsBack) {
    Tabs()->setCurrentIndex(1);
    Form->resize(500, 300);
    QTest::qWait(0);
    EXPECT_GE(Form->width(), 600);
    EXPECT_GE(Form->height(), 400);
    EXPECT_EQ(Tabs()->currentIndex(), 1);

    Form->resize(900, 700);
    QTest::qWait(0);
    EXPECT_EQ(Form->size(), QSize(900, 700));
}

// A view whose tab is not showing still takes the size it will show at, at start and after
// every resize, so that Calculate fits and Print prints it as the user will see it.
TEST_F(MainWindow, ViewsOnHiddenTabsFollowTheWindowSize) {
    // The three sizes cover the start size, a larger one and one near the minimum.
    for (QSize size : {QSize(686, 500), QSize(900, 700), QSize(640, 420)}) {
        Tabs()->setCurrentIndex(0);
        Form->resize(size);
        QTest::qWait(0);
        for (auto [tab, name] : {std::pair{1, "CadDraw1"}, {2, "CadDraw2"}}) {
            const TCadDraw& view = Form->findChild<CadDrawWidget*>(name)->CadDraw();
            const QSizeF hidden(view.Width(), view.Height());
            Tabs()->setCurrentIndex(tab);
            QTest::qWait(0);
            // The size the view reported while its tab was hidden must equal the size it has once
            // shown.
            EXPECT_EQ(hidden, QSizeF(view.Width(), view.Height()))
                << name << " at " << size.width();
            EXPECT_GT(view.Width(), 300) << name;
            EXPECT_GT(view.Height(), 200) << name;
            Tabs()->setCurrentIndex(0);
        }
    }
}

// The first trigger finds the page under the default install path and hands its URL over. With an
// install path that does not exist, no URL is handed over and the message names the full path that
// was tried.
TEST_F(MainWindow, HelpOpensThePageOrNamesWhereItLooked) {
    TUrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "Open");
    Form->findChild<QAction*>("MenuHelp")->trigger();
    ASSERT_EQ(recorder.Urls.size(), 1);
    EXPECT_TRUE(recorder.Urls[0].toLocalFile().endsWith("/Flarepat.html"));
    EXPECT_THAT(Messages, IsEmpty());

    Form->SetInstallPath("/nowhere/My Tools/");
    Form->findChild<QAction*>("MenuHelp")->trigger();
    // The URL handler is process-wide, so it is removed once this test's triggers are done and
    // before the recorder goes out of scope.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(recorder.Urls.size(), 1);
    EXPECT_THAT(Messages, ElementsAre("Can't Find Help File \n/nowhere/My Tools/Flarepat.html"));
}

// F2 shows what it calculated, unless the user looks at the sheet; Enter in any entry
// calculates as F2 does.
TEST_F(MainWindow, CalculateShowsTheResultUnlessTheSheetIsShowing) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);
    // Calculating from Enter Data switches to the Result tab (index 1).
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    Tabs()->setCurrentIndex(2);
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);
    EXPECT_EQ(Tabs()->currentIndex(), 2);

    // F2 on the Pieces tab stays there too: the pieces are what the user looks at.
    Tabs()->setCurrentIndex(3);
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);
    EXPECT_EQ(Tabs()->currentIndex(), 3);

    Tabs()->setCurrentIndex(0);
    Type("DiameterA", "30");
    // Return in an entry calculates just as F2 does, and goes to Result again because the Enter
    // Data tab was showing.
    QTest::keyClick(Entry("DiameterA"), Qt::Key_Return);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    EXPECT_NE(Label("LargeRadius"), "---");
    EXPECT_THAT(Messages, IsEmpty());
}

// Enter calculates in every entry that feeds Calculate: the nesting's and the pieces' too. The
// large radius is the slant to the apex, s A / (A - B), for B 10 and H 5.
TEST_F(MainWindow, EnterCalculatesInTheNestingAndPiecesEntries) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    Type("SheetWidth", "100");
    Type("SheetHeight", "200");
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);
    ASSERT_EQ(Label("LargeRadius"), "14.1421");
    // With B 10 and H 5, R = s·A/(A−B). For A 30: half difference 10, s = sqrt(125) = 11.1803, R =
    // 11.1803·30/20 = 16.7705. For A 40: s = sqrt(250) = 15.8114, R = 15.8114·40/30 = 21.0819.
    struct {
        const char* entry;
        const char* a;
        const char* large_radius;
    } const cases[] = {{"NestMargin", "30", "16.7705"},
                       {"NestQuantity", "40", "21.0819"},
                       {"Segments", "50", "25.7694"},
                       {"Courses", "60", "30.5941"}};
    for (const auto& c : cases) {
        // setText changes A without calculating, so only the Return in the other entry can produce
        // the new radius.
        Entry("DiameterA")->setText(c.a); // changed, not calculated
        QWidget* entry = Form->findChild<QWidget*>(c.entry);
        ASSERT_NE(entry, nullptr) << c.entry;
        // Shows whichever tab holds the entry, so the entry can take focus and receive the key.
        for (int tab = 0; tab < Tabs()->count(); ++tab)
            if (Tabs()->widget(tab)->isAncestorOf(entry)) Tabs()->setCurrentIndex(tab);
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_EQ(Label("LargeRadius"), c.large_radius) << c.entry;
    }
    EXPECT_THAT(Messages, IsEmpty());
}

TEST_F(MainWindow, EveryEntryExplainsItselfAndTheStatusBarHowToNavigate) {
    for (const char* entry : {"PartNumber", "DiameterA", "DiameterB", "HeightF", "Angle",
                              "SideLength", "SheetWidth", "SheetHeight", "ClearenceEdit"})
        EXPECT_FALSE(Entry(entry)->toolTip().isEmpty()) << entry;
    const QString hint = Form->findChild<QLabel*>("StatusHint")->text();
    // The status hint must mention both mouse actions: zooming and panning.
    EXPECT_TRUE(hint.contains("zoom") && hint.contains("pan")) << hint.toStdString();
}

// The status bar shows the drawing coordinates under the pointer, X then Y: those of the plan
// view's mapping, the view's centre at the middle of the control, y upwards.
TEST_F(MainWindow, StatusBarShowsThePointersDrawingCoordinates) {
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);
    auto* view = Form->findChild<CadDrawWidget*>("CadDraw1");
    auto* where = Form->findChild<QLabel*>("PointerPosition");
    // The label is expected to hold four space-separated words, the second being X and the fourth
    // Y.
    const auto read = [&](QPoint at) {
        QTest::mouseMove(view, at);
        // A move event is also sent straight to the view, so the label is updated for exactly this
        // point before it is read.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        const QStringList parts = where->text().split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(parts.size(), 4) << where->text().toStdString();
        return parts.size() == 4 ? QPointF(parts[1].toDouble(), parts[3].toDouble()) : QPointF();
    };
    const TSettings& mapping = view->CadDraw().CadSettings();
    const double cx = mapping.screen_center_x[1], cy = mapping.screen_center_y[1];
    // Only the size of the y scale is used. The sign is handled by the minus in the y formula
    // below, since y grows upwards while pixel rows grow downwards.
    const double sx = mapping.xscale[1], sy = std::abs(mapping.yscale[1]);
    // The pattern of a 20 / 10 / 5 cone is about 25 wide: the view shows that order of size.
    ASSERT_GT(sx, 2);
    ASSERT_LT(sx, 100);
    for (const QPoint at : {QPoint(100, 200), QPoint(300, 60), QPoint(250, 150)}) {
        const QPointF shown = read(at);
        // Pixel offset from the control's middle, divided by the scale, added to the view centre.
        // For example, 50 px right at sx 10 gives cx + 5.
        const double x = cx + (at.x() - view->width() / 2.0) / sx;
        const double y = cy - (at.y() - view->height() / 2.0) / sy;
        // Within a pixel; X and Y here differ by several.
        EXPECT_NEAR(shown.x(), x, 1 / sx) << at.x() << "," << at.y();
        EXPECT_NEAR(shown.y(), y, 1 / sy) << at.x() << "," << at.y();
        // X and Y must differ by more than four pixels' worth, so a label with the two swapped
        // would fail.
        EXPECT_GT(std::abs(x - y), 4 / sx);
    }
}

// The copy is tab-separated lines: entries, results, then one line per sheet orientation.
TEST_F(MainWindow, CopyPutsEntriesResultsAndCountsOnTheClipboard) {
    Type("PartNumber", "P-7");
    Type("DiameterA", "20");
    Type("DiameterB", "10");
    Type("HeightF", "5");
    Type("SheetWidth", "100");
    Type("SheetHeight", "200");
    Type("ClearenceEdit", ".1");
    QTest::keyClick(Entry("HeightF"), Qt::Key_F2);
    ASSERT_EQ(Tabs()->currentIndex(), 1);
    const QStringList expected = {"Part Number\tP-7",
                                  "Cone\tFull Cone",
                                  "Diameter A\t20",
                                  "Diameter B\t10",
                                  "Height\t5",
                                  "Angle\t45",
                                  "Length\t7.0711",
                                  "Large Radius\t14.1421",
                                  "Small Radius\t7.0711",
                                  "Angle A\t254.5584",
                                  "Width X\t28.2843",
                                  "Height Y\t22.708",
                                  "Inner Cord\t11.2528",
                                  "Sheet\t100 X 200\t30 pcs.",
                                  "Sheet\t200 X 100\t35 pcs."};

    // The clipboard is cleared before each copy, so text left from an earlier copy cannot pass the
    // check.
    QGuiApplication::clipboard()->clear();
    Form->findChild<QPushButton*>("CopyResult")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts), expected);

    QGuiApplication::clipboard()->clear();
    auto* zoom = Form->findChild<QPushButton*>("ZoomAllResult");
    zoom->setFocus();
    // Ctrl+C with the zoom button focused gives the same text as the Copy button.
    QTest::keyClick(zoom, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts), expected);
}

// Without a browser to hand the page to, the program shows it in a window of its own.
TEST_F(MainWindow, HelpWithoutABrowserShowsThePageInTheProgram) {
    QList<QUrl> asked;
    // An opener that returns false stands for a system with no browser to take the page.
    Form->SetUrlOpener([&](const QUrl& url) {
        asked.push_back(url);
        return false;
    });
    Form->findChild<QAction*>("MenuHelp")->trigger();
    ASSERT_EQ(asked.size(), 1);
    auto* browser = Form->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    // The in-program browser loads the same URL that was first offered to the opener.
    EXPECT_EQ(browser->source(), asked[0]);
    EXPECT_TRUE(browser->toPlainText().contains("Diameter"))
        << browser->toPlainText().toStdString();
    EXPECT_THAT(Messages, IsEmpty());
}

TEST_F(MainWindow, QuitClosesTheWindow) {
    auto* quit = Form->findChild<QAction*>("MenuExit");
    // The ampersand gives the action its Q mnemonic.
    EXPECT_EQ(quit->text(), "&Quit");
    quit->trigger();
    EXPECT_FALSE(Form->isVisible());
}

} // namespace

#include "MainWindowTest.moc"
