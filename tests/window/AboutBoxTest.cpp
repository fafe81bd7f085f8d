// The About window: texts, and animations that start on opening and stop on closing.

#include "AboutBox.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Finds the animation by object name among all of the box's descendants. findChild gives null when
// no child has that name, so the name must match the one the box gives it.
QAbstractAnimation* animation(TAboutBox& box, const char* name) {
    return box.findChild<QAbstractAnimation*>(name);
}

TEST(AboutBox, ShowsNameMakerAndVersion) {
    test_application();
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(305, 273));
    EXPECT_EQ(box.findChild<QLabel*>("NameLabel")->text(), "Flarepat");
    EXPECT_EQ(box.findChild<QLabel*>("MakerLabel")->text(), "By Vextral Software");
    EXPECT_EQ(box.findChild<QLabel*>("VersionLabel")->text(), "Ver.  " FLAREPAT_VERSION);
}

// The open and close cycle runs twice. The second show proves the slide starts again from y 280
// and does not stay at 50, where the first cycle left it.
TEST(AboutBox, TextsSlideInEachTimeAndClosingStopsTheRing) {
    test_application();
    TAboutBox box;
    QWidget* group = box.findChild<QWidget*>("TextGroup");
    auto* blur = box.findChild<QGraphicsBlurEffect*>("BlurEffect1");
    EXPECT_EQ(group->y(), 280);

    for (int opening = 0; opening < 2; ++opening) {
        box.show();
        EXPECT_EQ(group->y(), 280) << "opening " << opening;
        EXPECT_EQ(animation(box, "SlideAnimation")->state(), QAbstractAnimation::Running);
        EXPECT_EQ(animation(box, "RotationAnimation")->state(), QAbstractAnimation::Running);
        EXPECT_EQ(animation(box, "BlurAnimation")->state(), QAbstractAnimation::Running);
        EXPECT_TRUE(blur->isEnabled());

        // Setting the time directly moves the group to its end position without waiting on the
        // clock. Qt clamps a time past the duration to the end, so 4000 ms reaches y 50 for any
        // slide up to that length.
        animation(box, "SlideAnimation")->setCurrentTime(4000);
        EXPECT_EQ(group->y(), 50);

        QTest::mouseClick(box.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(animation(box, "RotationAnimation")->state(), QAbstractAnimation::Stopped);
        EXPECT_EQ(animation(box, "BlurAnimation")->state(), QAbstractAnimation::Stopped);
        EXPECT_FALSE(blur->isEnabled());
    }
}

// A ":/" path is read from Qt's resource system, so a picture that is not built into the binary
// gives an invalid renderer.
TEST(AboutBox, PicturesAreCompiledIn) {
    test_application();
    for (const char* file : {":/dimensions.svg", ":/star_ring.svg"}) {
        QSvgRenderer renderer{QString(file)};
        EXPECT_TRUE(renderer.isValid()) << file;
    }
}

} // namespace
