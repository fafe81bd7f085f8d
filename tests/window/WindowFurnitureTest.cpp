// The window's furniture: the first size shows the whole entry panel, the smallest size cuts no
// word, and every menu and dialog has keyboard accelerators that do not collide.

#include "AppIdentity.h"
#include "MainWindow.h"
#include "TestApplication.h"
#include "TypeInto.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

class Furniture : public ::testing::Test {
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
    void Type(const char* name, const QString& text) { type_into(Entry(name), text); }
    QTabWidget* Tabs() { return Form->findChild<QTabWidget*>("TabControl1"); }
    QScrollArea* Panel() { return Form->findChild<QScrollArea*>("EntryPanel"); }

    // A job whose results fill the panel: counts, and the plate's numbers with a weight.
    void CalculateABigJob() {
        Type("DiameterA", "1000");
        Type("DiameterB", "500");
        Type("HeightF", "600");
        Type("SheetWidth", "3000");
        Type("SheetHeight", "1500");
        Type("Thickness", "6");
        Type("Density", "7.85");
        QTest::keyClick(Entry("Density"), Qt::Key_F2);
        ASSERT_TRUE(Messages.empty()) << Messages[0];
        Tabs()->setCurrentIndex(1);
    }

    void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Every caption, value, button and choice showing in `within` that is narrower or lower than
    // its text needs; a wrapping label that is lower than its lines at its width.
    static std::vector<std::string> cut_widgets(QWidget* within) {
        std::vector<std::string> cut;
        const auto say = [&](QWidget* w, const QString& text, QSize has, QSize needs) {
            cut.push_back(w->metaObject()->className() + (" \"" + text.toStdString()) + "\" " +
                          std::to_string(has.width()) + "x" + std::to_string(has.height()) +
                          " needs " + std::to_string(needs.width()) + "x" +
                          std::to_string(needs.height()));
        };
        for (QWidget* w : within->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->text().isEmpty()) continue;
                if (label->wordWrap()) {
                    if (label->height() < label->heightForWidth(label->width()))
                        say(w, label->text(), w->size(),
                            {label->width(), label->heightForWidth(label->width())});
                } else if (w->width() < w->sizeHint().width() ||
                           w->height() < w->minimumSizeHint().height()) {
                    say(w, label->text(), w->size(), w->sizeHint());
                }
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (w->width() < w->minimumSizeHint().width())
                    say(w, button->text(), w->size(), w->minimumSizeHint());
            } else if (auto* box = qobject_cast<QComboBox*>(w)) {
                // Every item shows whole in the field beside the arrow, which the style insets by a
                // pixel on either side.
                QStyleOptionComboBox option;
                option.initFrom(box);
                const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, box);
                for (int i = 0; i < box->count(); ++i) {
                    const int needs = box->fontMetrics().horizontalAdvance(box->itemText(i)) + 2;
                    if (field.width() < needs)
                        say(w, box->itemText(i), field.size(), {needs, field.height()});
                }
            }
        }
        return cut;
    }

    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Messages;
};

// On a laptop screen and larger the first window shows the whole entry panel, the counts and the
// plate's numbers included, with every caption and choice whole ("Millimetres" was cut).
TEST_F(Furniture, TheFirstWindowShowsTheWholeEntryPanel) {
    CalculateABigJob();
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QSize first = Form->FirstSize(screen);
        EXPECT_LE(first.width(), screen.width());
        EXPECT_LE(first.height(), screen.height());
        EXPECT_GE(first.width(), first.height()) << "landscape, as drawings are";
        Form->resize(first);
        Settle();
        EXPECT_EQ(Panel()->verticalScrollBar()->maximum(), 0)
            << "the panel scrolls at " << first.width() << "x" << first.height();
        EXPECT_GE(Panel()->viewport()->height(), Panel()->widget()->sizeHint().height());
        EXPECT_LE(Panel()->widget()->width(), Panel()->viewport()->width()) << "cut on the right";
        EXPECT_EQ(cut_widgets(Panel()), std::vector<std::string>{}) << screen.width();
    }
}

// At the smallest window no caption, value, button or choice is cut, on any tab and in the
// panel: the panel scrolls down, the tabs sideways, and the status bar's hint fits.
TEST_F(Furniture, AtTheSmallestSizeNothingIsCut) {
    CalculateABigJob();
    for (const QSize size : {QSize(600, 400), QSize(700, 450)}) {
        Form->resize(size);
        Settle();
        ASSERT_EQ(Form->size(), size);
        EXPECT_LE(Panel()->widget()->width(), Panel()->viewport()->width()) << "cut on the right";
        for (int tab = 0; tab < Tabs()->count(); ++tab) {
            Tabs()->setCurrentIndex(tab);
            Settle();
            EXPECT_EQ(cut_widgets(Form.get()), std::vector<std::string>{})
                << size.width() << "x" << size.height() << " on the tab "
                << Tabs()->tabText(tab).toStdString();
        }
    }
}

} // namespace
