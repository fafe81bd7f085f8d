// The window's drawings as the user handles them: the Result view's dimension texts keep their
// size on screen whatever the wheel does, and the Model tab shows the part of every Calculate,
// turned by a drag, zoomed by the wheel, fitted by Zoom All.

#include "AppIdentity.h"
#include "CadDrawWidget.h"
#include "MainWindow.h"
#include "ModelTab.h"
#include "PatternGeometry.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// Each test gets a new main window with saved settings forgotten, messages thrown away and the
// unsaved-changes question answered Discard, so no earlier run or test carries over and no dialog
// waits for a user.
class WindowDrawings : public ::testing::Test {
  protected:
    void SetUp() override {
        test_application();
        forget_settings(organisation_name, application_name);
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([](const std::string&) {});
        Form->SetUnsavedQuestion([] { return TUnsavedAnswer::Discard; });
        Form->resize(1000, 700);
        Form->show();
        // The window must be exposed before the tests type keys or send wheel events; a failed
        // assertion here stops the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    // Fills the three dimension entries in the order given, then sends F2 to the height entry to
    // calculate.
    void Calculate(const char* a, const char* b, const char* h) {
        for (const auto& [name, text] :
             {std::pair{"DiameterA", a}, {"DiameterB", b}, {"HeightF", h}}) {
            QLineEdit* e = Form->findChild<QLineEdit*>(name);
            // Focus and select-all make the typed text replace what the entry held, rather than
            // add to it.
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        QTest::keyClick(Form->findChild<QLineEdit*>("HeightF"), Qt::Key_F2);
    }

    void Wheel(CadDrawWidget* view, int delta) {
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        // A vertical angle delta of 120 is one wheel notch in Qt; the event is placed at the
        // view's centre and sent synchronously, so the zoom has happened when Wheel returns.
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }

    // The height on screen of each dimension text of the Result view, in pixels.
    std::vector<double> TextPixels() {
        const TCadDraw& view = Form->findChild<CadDrawWidget*>("CadDraw1")->CadDraw();
        std::vector<double> heights;
        // The absolute value keeps each height positive whatever the sign of the y scale.
        for (const TElement& e : view.Elements())
            if (e.Etype() == 5 && e.Layer() == pattern_dimension_layer)
                heights.push_back(e.Coord(4) * std::fabs(view.CadSettings().yscale[1]));
        return heights;
    }

    // Looked up by object name on every call, so it gives null if no such tab exists; the second
    // test asserts it first.
    TModelTab* Model() { return Form->findChild<TModelTab*>("ModelTab"); }

    std::unique_ptr<TMainForm> Form;
};

TEST_F(WindowDrawings, DimensionTextsKeepTheirScreenSizeAsTheWheelZooms) {
    Calculate("300", "100", "600");
    auto* view = Form->findChild<CadDrawWidget*>("CadDraw1");
    Form->findChild<QTabWidget*>("TabControl1")->setCurrentIndex(1);
    // The leading 0 checks the texts before any zoom; then three steps in and six out, ending
    // below the starting size. Each real step must change ViewSize, so a wheel event that did
    // nothing cannot pass.
    for (const int delta : {0, 120, 120, 120, -120, -120, -120, -120, -120}) {
        const double size = view->CadDraw().ViewSize();
        if (delta) {
            Wheel(view, delta);
            ASSERT_NE(view->CadDraw().ViewSize(), size);
        }
        const std::vector<double> pixels = TextPixels();
        ASSERT_EQ(pixels.size(), 6u);
        for (const double p : pixels)
            EXPECT_NEAR(p, 14, 1e-6) << "after a wheel step of " << delta;
    }
}

TEST_F(WindowDrawings, ModelTabShowsEveryCalculationTurnedByADrag) {
    ASSERT_TRUE(Model());
    // The Model tab is the fifth tab, index 4.
    EXPECT_EQ(Form->findChild<QTabWidget*>("TabControl1")->indexOf(Model()), 4);
    // No model is built before the first Calculate.
    EXPECT_FALSE(Model()->Model());
    // A zero Diameter B ends in an apex at the full height, 150.
    Calculate("200", "0", "150");
    ASSERT_TRUE(Model()->Model());
    ASSERT_TRUE(Model()->Model()->apex);
    EXPECT_NEAR(Model()->Model()->apex->z, 150, 1e-9);
    Calculate("100", "100", "80");
    ASSERT_TRUE(Model()->Model());
    // Equal diameters of 100 give no apex and a large rim radius of 100 / 2 = 50.
    EXPECT_FALSE(Model()->Model()->apex); // now a cylinder
    EXPECT_NEAR(Model()->Model()->rim_radius_large, 50, 1e-9);

    Form->findChild<QTabWidget*>("TabControl1")->setCurrentWidget(Model());
    CadDrawWidget& view = Model()->View();
    TCadDraw& cad = view.CadDraw();
    ASSERT_GT(cad.Elements().Count(), 0);
    // The first element's x is kept to show that the drag redraws the part.
    const double first_x = cad.Elements()[0].Coord(1);
    const double turn = Model()->Look().turn;
    // A drag of 40 pixels to the right must lower the turn by 20.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(140, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(140, 100));
    EXPECT_NEAR(Model()->Look().turn, turn - 20, 1e-9);
    EXPECT_NE(cad.Elements()[0].Coord(1), first_x);

    // The wheel must move the view away from its fitted size; Zoom All is then clicked and the
    // part must still be drawn.
    const double fitted = cad.ViewSize();
    Wheel(&view, 120);
    EXPECT_NE(cad.ViewSize(), fitted);
    Model()->findChild<QPushButton*>("ZoomAllModel")->click();
    EXPECT_GT(cad.Elements().Count(), 0);
}

} // namespace
