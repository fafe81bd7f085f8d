// The window's furniture: the first size shows the whole entry panel, the smallest size cuts no
// word, and every menu and dialog has keyboard accelerators that do not collide.

#include "AppIdentity.h"
#include "MainWindow.h"
#include "TemplateDialog.h"
#include "TestApplication.h"
#include "TypeInto.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The letter Alt picks in a text (lower case); none without an accelerator.
QChar accelerator(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toLower();
        ++i; // "&&" is an ampersand shown
    }
    return {};
}

// What is wrong with the accelerators of a set of texts that share the Alt keys: a text without
// one, or a letter taken twice.
struct TAccelerators {
    std::map<QChar, QString> taken;
    std::vector<std::string> faults;
    void add(const QString& text, const QString& where) {
        const QChar a = accelerator(text);
        if (a.isNull())
            faults.push_back((where + ": \"" + text + "\" has no accelerator").toStdString());
        else if (auto [at, fresh] = taken.emplace(a, text); !fresh)
            faults.push_back(
                (where + ": \"" + text + "\" and \"" + at->second + "\" share Alt+" + a.toUpper())
                    .toStdString());
    }
    // Every button with a text that shows in `within`.
    void add_buttons(QWidget* within, const QString& where) {
        for (QAbstractButton* b : within->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty()) add(b->text(), where);
    }
};

// Each menu's items, and the menus below it, one set of letters per menu.
void walk_menu(QMenu* menu, std::vector<std::string>& faults) {
    TAccelerators items;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        items.add(a->text(), menu->title());
        // The recent jobs are named by their files: the numbers a user would pick vary.
        if (a->menu() && a->menu()->objectName() != "MenuRecent") walk_menu(a->menu(), faults);
    }
    faults.insert(faults.end(), items.faults.begin(), items.faults.end());
}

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

// Alt+F, Alt+C and Alt+H open the menus; every item of a menu and every button of a tab has a
// letter of its own, none taken twice in one menu or beside the menu bar; no two commands share
// a short-cut, and Ctrl+S saves while Ctrl+Shift+S saves under another name.
TEST_F(Furniture, MenusAndButtonsHaveAcceleratorsThatDoNotCollide) {
    std::vector<std::string> faults;
    TAccelerators bar;
    for (QAction* title : Form->menuBar()->actions()) {
        bar.add(title->text(), "menu bar");
        walk_menu(title->menu(), faults);
    }
    for (const char* letter : {"f", "c", "h"})
        EXPECT_EQ(bar.taken.count(QChar(letter[0])), 1u) << "Alt+" << letter;
    for (int tab = 0; tab < Tabs()->count(); ++tab) {
        Tabs()->setCurrentIndex(tab);
        Settle();
        TAccelerators window = bar;
        window.faults.clear();
        window.add_buttons(Form.get(), Tabs()->tabText(tab));
        faults.insert(faults.end(), window.faults.begin(), window.faults.end());
    }
    std::map<QString, QString> shortcuts;
    // The commands' own; the widgets' inner actions (a line edit's, a scroll area's) have no text.
    for (QAction* a : Form->findChildren<QAction*>()) {
        const QString keys = a->shortcut().toString();
        if (keys.isEmpty() || a->text().isEmpty()) continue;
        if (auto [at, fresh] = shortcuts.emplace(keys, a->text()); !fresh)
            faults.push_back((keys + ": " + a->text() + " and " + at->second).toStdString());
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(Form->findChild<QAction*>("MenuSave")->shortcut(), QKeySequence::Save);
    EXPECT_EQ(Form->findChild<QAction*>("MenuSaveAs")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    TTemplateDialog dialog(Form->Controls(), Form->State(), TLengthUnit::Millimetre, {},
                           Form.get());
    dialog.show();
    TAccelerators buttons;
    buttons.add_buttons(&dialog, "Print Template");
    EXPECT_EQ(buttons.faults, std::vector<std::string>{});
}

// The questions the window asks answer to Alt and a letter: the unsaved entries' Save, Discard,
// Cancel, and the units' Convert, Keep Numbers, Cancel.
TEST_F(Furniture, TheQuestionsButtonsAnswerToTheirLetters) {
    Form = std::make_unique<TMainForm>(); // with the window's own questions
    Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Answers the message box that comes up with Alt+letter, once it has checked its buttons.
    auto pressed = std::make_shared<QString>();
    const auto answer = [&](const char* name, Qt::Key letter) {
        auto seen = std::make_shared<bool>(false);
        QTimer::singleShot(0, Form.get(), [this, seen, pressed, name, letter] {
            QMessageBox* box = nullptr;
            for (auto* b : Form->findChildren<QMessageBox*>(name))
                if (b->isVisible()) box = b;
            if (!box) {
                ADD_FAILURE() << "no " << name;
                if (auto* other = QApplication::activeModalWidget()) other->close();
                return;
            }
            *seen = true;
            TAccelerators buttons;
            buttons.add_buttons(box, name);
            EXPECT_EQ(buttons.faults, std::vector<std::string>{});
            // Alt and a letter go to the active window, where the focus is.
            QApplication::setActiveWindow(box);
            if (QApplication::activeWindow() != box) ADD_FAILURE() << name << " is not active";
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);

            // The button goes down at once and clicks when its press has shown.
            for (QAbstractButton* b : box->buttons())
                if (b->isDown()) *pressed = b->text().remove('&');
            if (!QTest::qWaitFor([box] { return !box->isVisible(); })) {
                ADD_FAILURE() << name << " is still up after Alt+" << char(letter);
                box->reject();
            }
        });
        return [seen] { return *seen; };
    };

    Type("DiameterA", "20");
    const auto unsaved = answer("UnsavedQuestion", Qt::Key_D); // Discard
    Form->findChild<QAction*>("MenuNew")->trigger();
    EXPECT_TRUE(unsaved());
    EXPECT_EQ(*pressed, "Discard");
    EXPECT_EQ(Entry("DiameterA")->text(), "");

    auto* units = Form->findChild<QComboBox*>("Units");
    units->setCurrentIndex(units->findData("mm"));
    const auto asked = answer("UnitsQuestion", Qt::Key_K); // Keep Numbers
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Down);
    EXPECT_TRUE(asked());
    EXPECT_EQ(*pressed, "Keep Numbers");
    EXPECT_EQ(units->currentData().toString(), "in");
    EXPECT_TRUE(Messages.empty());
}

} // namespace
