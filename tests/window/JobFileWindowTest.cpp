// The Open and Save Data commands and the default job, driven through the
// window the way a user does: menu, dialog, entries.

#include "DataFileDialogs.h"
#include "ExampleJob.h"
#include "AppIdentity.h"
#include "MainWindow.h"
#include "TestApplication.h"
#include "TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QDir>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A fresh first run for each test: no settings kept from an earlier one.
QApplication& application() {
    QApplication& app = test_application();
    forget_settings(organisation_name, application_name);
    return app;
}

class JobFileWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        Form = std::make_unique<TMainForm>();
        Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
        Form->SetDataFolder(Folder.Folder());
        // Tests that expect the question answer it themselves; no other may ask.
        Form->SetUnsavedQuestion([] {
            ADD_FAILURE() << "asked about unsaved entries";
            return TUnsavedAnswer::Cancel;
        });
    }

    QLineEdit* Entry(const char* name) { return Form->findChild<QLineEdit*>(name); }
    std::string Label(const char* name) {
        return Form->findChild<QLabel*>(name)->text().toStdString();
    }
    bool HalfConeChecked() { return Form->findChild<QRadioButton*>("HalfCone")->isChecked(); }

    // Runs a menu command; while its dialog is up, look at it and then choose
    // file_name (or cancel when it is empty).
    void RunWithDialog(const char* action, const char* dialog_name, const QString& file_name,
                       const std::function<void(QFileDialog&)>& look = {}) {
        auto* dialog = Form->findChild<QFileDialog*>(dialog_name);
        ASSERT_NE(dialog, nullptr);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        bool seen = false;
        QTimer::singleShot(0, dialog, [&] {
            seen = true;
            if (look) look(*dialog);
            if (file_name.isEmpty()) {
                dialog->reject();
            } else {
                // Typed, as a user would: selectFile() leaves a focused name field alone.
                auto* name_field = dialog->findChild<QLineEdit*>("fileNameEdit");
                if (!name_field) {
                    ADD_FAILURE() << "no file name field in " << dialog_name;
                    dialog->reject();
                    return;
                }
                name_field->setText(file_name);
                // Through QDialog: QFileDialog keeps its accept() protected.
                static_cast<QDialog*>(dialog)->accept();
                if (dialog->isVisible()) {
                    ADD_FAILURE() << dialog_name << " did not take " << file_name.toStdString();
                    dialog->reject();
                }
            }
        });
        Form->findChild<QAction*>(action)->trigger();
        EXPECT_TRUE(seen) << dialog_name << " was not shown";
    }

    void TypeJob() {
        Entry("PartNumber")
            ->setText(QString::fromUtf8("Kegel \xC3\x98"
                                        "20"));
        Entry("DiameterA")->setText("2*10");
        Entry("DiameterB")->setText("10");
        Entry("HeightF")->setText("5");
        Entry("Angle")->setText("");
        Entry("SideLength")->setText("");
        Entry("SheetWidth")->setText("100");
        Entry("SheetHeight")->setText("200");
        Entry("ClearenceEdit")->setText(".25");
        Form->findChild<QRadioButton*>("HalfCone")->setChecked(true);
    }

    TTempFolder Folder;
    std::vector<std::string> Messages;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(JobFileWindow, SaveDataThenOpenRestoresTheEntriesAndKeepsTheResults) {
    // The first dialog starts in the user's documents, not in the hidden data folder; later
    // ones where the last job file went.
    const QString documents = QString::fromStdString(Folder.File("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    write_bytes(qgetenv("XDG_CONFIG_HOME").toStdString() + "/user-dirs.dirs",
                "XDG_DOCUMENTS_DIR=\"" + documents.toStdString() + "\"\n");
    TypeJob();
    RunWithDialog(
        "MenuSave", "SaveDialog1", QString::fromStdString(Folder.File("job")), [&](QFileDialog& d) {
            EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_THAT(d.nameFilters(), ElementsAre("ConeFiles (*.cone)", "All Files (*)"));
            EXPECT_EQ(d.defaultSuffix(), "cone");
            EXPECT_EQ(d.directory().absolutePath(), documents);
        });
    const std::string file = Folder.File("job.cone"); // the default extension was added
    ASSERT_TRUE(fs::exists(file));
    // Saved as calculated: the values, never the typed entries beside older results, and which
    // three the calculation used.
    EXPECT_THAT(read_bytes(file), HasSubstr("ConeType=HalfCone\nDiameterA=20\n"));
    EXPECT_THAT(read_bytes(file), HasSubstr("Angle=45\n"));
    EXPECT_THAT(read_bytes(file), HasSubstr("\nGiven=DiameterA,DiameterB,HeightF\n"));

    Form->CalculateClick();
    const std::string large_radius = Label("LargeRadius"), counts = Label("Label17");
    ASSERT_NE(large_radius, "---") << "the calculation gave no result";

    Entry("PartNumber")->setText("other");
    Entry("DiameterA")->setText("99");
    Form->findChild<QRadioButton*>("FullCone")->setChecked(true);
    RunWithDialog("MenuOpen", "OpenDialog1", QString::fromStdString(file), [&](QFileDialog& d) {
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_THAT(d.nameFilters(), ElementsAre("ConeFiles (*.cone)", "All Files (*)"));
        EXPECT_EQ(fs::path(d.directory().absolutePath().toStdString()), Folder.Path());
    });

    EXPECT_EQ(Entry("PartNumber")->text(), QString::fromUtf8("Kegel \xC3\x98"
                                                             "20"));
    // Opening calculates the job it opened: its values, its results, its counts.
    EXPECT_EQ(Entry("DiameterA")->text(), "20");
    EXPECT_EQ(Entry("ClearenceEdit")->text(), ".25");
    EXPECT_TRUE(HalfConeChecked());
    EXPECT_EQ(Label("LargeRadius"), large_radius);
    EXPECT_EQ(Label("Label17"), counts);
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(Form->IsModified());
}

// Save Data and Copy work from the entries as they stand: an entry changed since the last
// Calculate is calculated first, so no new entry is written beside the results of the old
// ones; entries that are refused give nothing and Calculate's message.
TEST_F(JobFileWindow, SaveDataAndCopyCalculateAChangedEntryFirst) {
    TypeJob();
    Form->CalculateClick();
    ASSERT_EQ(Entry("Angle")->text(), "45");
    Entry("HeightF")->setText("8"); // no F2: atan(8 / 5) = 57.9946 degrees
    const std::string file = Folder.File("changed.cone");
    RunWithDialog("MenuSave", "SaveDialog1", QString::fromStdString(file));
    EXPECT_THAT(read_bytes(file), HasSubstr("HeightF=8\nAngle=57.9946\nSideLength=9.434\n"));

    Entry("HeightF")->setText("12");
    QApplication::clipboard()->clear();
    Form->findChild<QAction*>("MenuCopy")->trigger();
    EXPECT_THAT(QApplication::clipboard()->text().toStdString(),
                HasSubstr("Height\t12\nAngle\t67.3801\nLength\t13\n"));
    EXPECT_TRUE(Messages.empty());

    Entry("DiameterB")->setText("30");
    QApplication::clipboard()->setText("before");
    Form->findChild<QAction*>("MenuCopy")->trigger();
    bool dialog_shown = false; // refused before any dialog comes up
    QTimer::singleShot(0, Form.get(), [&] {
        auto* dialog = Form->findChild<QFileDialog*>("SaveDialog1");
        dialog_shown = dialog->isVisible();
        if (dialog_shown) dialog->reject();
    });
    Form->findChild<QFileDialog*>("SaveDialog1")->setOption(QFileDialog::DontUseNativeDialog);
    Form->findChild<QAction*>("MenuSave")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(dialog_shown);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    EXPECT_THAT(Messages, ElementsAre("Diameter B (30) is larger than Diameter A (20)",
                                      "Diameter B (30) is larger than Diameter A (20)"));
    EXPECT_THAT(read_bytes(file), HasSubstr("DiameterB=10\n"));
}

// The nesting choices go into the job file and come back from it; a job saved without them
// leaves them as they are.
TEST_F(JobFileWindow, NestingChoicesSurviveSaveAndOpen) {
    TypeJob();
    Form->findChild<QComboBox*>("NestShow")->setCurrentIndex(1);
    Entry("NestMargin")->setText("3");
    Entry("NestQuantity")->setText("12");
    const std::string file = Folder.File("nest.cone");
    RunWithDialog("MenuSave", "SaveDialog1", QString::fromStdString(file));
    EXPECT_THAT(read_bytes(file), HasSubstr("\nShow=best\nMargin=3\nQuantity=12\n"));

    Form->findChild<QComboBox*>("NestShow")->setCurrentIndex(0);
    Entry("NestMargin")->setText("");
    Entry("NestQuantity")->setText("1");
    Form->OpenJobFile(QString::fromStdString(file));
    EXPECT_EQ(Form->findChild<QComboBox*>("NestShow")->currentIndex(), 1);
    EXPECT_EQ(Entry("NestMargin")->text(), "3");
    EXPECT_EQ(Entry("NestQuantity")->text(), "12");
    EXPECT_THAT(Label("Label17"), HasSubstr("12 pcs."));

    write_bytes(file, "[Flarepat]\nDiameterA=20\nDiameterB=10\nHeightF=5\n");
    Form->OpenJobFile(QString::fromStdString(file));
    EXPECT_EQ(Entry("NestMargin")->text(), "3");
    EXPECT_TRUE(Messages.empty());
}

// The plate's choices go into the job file as chosen and come back from it: the surface the
// diameters describe, the units and the material, each of them, and the job calculates with them.
TEST_F(JobFileWindow, PlateChoicesSurviveSaveAndOpen) {
    struct {
        const char *diameters, *units, *material;
        const char* neutral_a; // 1000 with 10 mm plate, K 0.5, half apex angle atan(1/2)
    } const cases[] = {
        {"outside", "in", "brass", "Neutral Dia A: 988.8197 in"},
        {"mean", "mm", "aluminium", "Neutral Dia A: 1000 mm"},
        {"inside", "in", "", "Neutral Dia A: 1011.1803 in"},
    };
    const auto choose = [this](const char* name, const char* value) {
        auto* box = Form->findChild<QComboBox*>(name);
        box->setCurrentIndex(box->findData(QString::fromLatin1(value)));
        ASSERT_EQ(box->currentData().toString(), value) << name;
    };
    const auto chosen = [this](const char* name) {
        return Form->findChild<QComboBox*>(name)->currentData().toString().toStdString();
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameters);
        if (n > 0) SetUp(); // a fresh window: the save dialog starts from nothing
        Entry("DiameterA")->setText("1000");
        Entry("DiameterB")->setText("500");
        Entry("HeightF")->setText("500");
        Entry("Angle")->setText("");
        Entry("SideLength")->setText("");
        Entry("Thickness")->setText("10");
        choose("Diameters", c.diameters);
        choose("Units", c.units);
        choose("Material", c.material);
        const std::string file = Folder.File("plate" + std::to_string(++n) + ".cone");
        RunWithDialog("MenuSave", "SaveDialog1", QString::fromStdString(file));
        const std::string text = read_bytes(file);
        EXPECT_THAT(text, HasSubstr(std::string("Diameters=") + c.diameters + "\n"));
        EXPECT_THAT(text, HasSubstr(std::string("Units=") + c.units + "\n"));
        if (*c.material)
            EXPECT_THAT(text, HasSubstr(std::string("Material=") + c.material + "\n"));
        else
            EXPECT_THAT(text, Not(HasSubstr("Material="))) << "none chosen, none written";

        // Other choices showing when the job is opened again.
        choose("Diameters", std::string(c.diameters) == "mean" ? "inside" : "mean");
        choose("Units", std::string(c.units) == "mm" ? "in" : "mm");
        choose("Material", "copper");
        Form->OpenJobFile(QString::fromStdString(file));
        EXPECT_EQ(chosen("Diameters"), c.diameters);
        EXPECT_EQ(chosen("Units"), c.units);
        EXPECT_EQ(chosen("Material"), c.material);
        EXPECT_THAT(Label("PlateResults"), HasSubstr(c.neutral_a));
        EXPECT_EQ(Label("PlateResults").find("Weight") != std::string::npos, *c.material != 0);
        EXPECT_THAT(Messages, ::testing::IsEmpty());
    }
}

// A cancelled Open clears only the counts; a name that is not there is said, with why, changes
// nothing (no entry, title or job file) and is not remembered.
TEST_F(JobFileWindow, CancelledOpenOnlyClearsTheCountsAndAMissingNameChangesNothing) {
    TypeJob();
    RunWithDialog("MenuOpen", "OpenDialog1", {});
    EXPECT_EQ(Label("Label17"), "");
    EXPECT_EQ(Entry("DiameterA")->text(), "2*10");
    EXPECT_TRUE(HalfConeChecked());
    const QString title = Form->windowTitle();

    const std::string missing = Folder.File("none.cone");
    RunWithDialog("MenuOpen", "OpenDialog1", QString::fromStdString(missing));
    EXPECT_THAT(Messages, ElementsAre("Cannot open " + missing + ": No such file or directory"));
    EXPECT_EQ(Entry("DiameterA")->text(), "2*10");
    EXPECT_EQ(Entry("SheetWidth")->text(), "100");
    EXPECT_TRUE(HalfConeChecked());
    EXPECT_EQ(Form->windowTitle(), title);
    EXPECT_TRUE(Form->JobFile().isEmpty());
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(Form->findChild<QMenu*>("MenuRecent")->actions().isEmpty());
}

TEST_F(JobFileWindow, FileTooLargeIsOneMessageAndChangesNoEntry) {
    TypeJob();
    const std::string file = Folder.File("huge.cone");
    write_bytes(file, "[Flarepat]\nDiameterA=1\n" + std::string(2 * 1024 * 1024, ';'));
    RunWithDialog("MenuOpen", "OpenDialog1", QString::fromStdString(file));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_THAT(Messages[0], HasSubstr(file));
    EXPECT_EQ(Entry("DiameterA")->text(), "2*10");
}

// A file that holds no key of a job (some other file given the job extension) is named in
// one message and changes nothing; only a name that is not there reads as an empty job.
TEST_F(JobFileWindow, FileWithoutAJobKeyIsOneMessageAndChangesNothing) {
    const std::string cases[] = {
        std::string("\x89\x01\xfe\0\x7f random\n\x02\x03=\xff", 18),
        "[Other]\nDiameterA=1\nHeightF=2\n",
        "PartNumber=outside any section\n",
        "",
    };
    for (const std::string& bytes : cases) {
        Messages.clear();
        TypeJob();
        const std::string file = Folder.File("other.cone");
        write_bytes(file, bytes);
        Form->OpenJobFile(QString::fromStdString(file));
        ASSERT_EQ(Messages.size(), 1u) << bytes;
        EXPECT_THAT(Messages[0], HasSubstr(file));
        EXPECT_THAT(Messages[0], HasSubstr("not a Flarepat job file"));
        EXPECT_EQ(Entry("DiameterA")->text(), "2*10") << bytes;
        EXPECT_EQ(Entry("PartNumber")->text(), QString::fromUtf8("Kegel \xC3\x98"
                                                                 "20"));
        EXPECT_TRUE(HalfConeChecked()) << bytes;
    }
    // One key of the job is enough: the others read as empty.
    write_bytes(Folder.File("one.cone"), "[flarepat]\nheightf=7\n");
    Messages.clear();
    RunWithDialog("MenuOpen", "OpenDialog1", QString::fromStdString(Folder.File("one.cone")));
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Entry("HeightF")->text(), "7");
    EXPECT_EQ(Entry("DiameterA")->text(), "");
}

TEST_F(JobFileWindow, LastFormWritesTheExampleJobOnceAndStaysHidden) {
    const std::string file = Folder.File("test.cone");
    auto* last = new TLastForm(Folder.Folder(), {}, Form.get());
    Form->show();
    EXPECT_FALSE(last->isVisible());
    EXPECT_THAT(read_bytes(file), HasSubstr("Clearence=.1 \nSideLength=10\n"));

    write_bytes(file, "[Flarepat]\nPartNumber=mine\n");
    TLastForm again(Folder.Folder(), [&](const std::string& m) { Messages.push_back(m); });
    EXPECT_EQ(read_bytes(file), "[Flarepat]\nPartNumber=mine\n");
    EXPECT_TRUE(Messages.empty());
}

// The title names the job file and marks entries changed since it was saved or opened.
TEST_F(JobFileWindow, TitleNamesTheJobAndMarksUnsavedEntries) {
    const QString caption = "Flarepat by Vextral Software";
    EXPECT_EQ(Form->windowTitle(), caption);
    Form->show();
    Entry("DiameterB")->setText("10");
    Entry("HeightF")->setText("5");
    Entry("DiameterA")->setFocus();
    QTest::keyClicks(Entry("DiameterA"), "20");
    EXPECT_EQ(Form->windowTitle(), "*" + caption);
    EXPECT_TRUE(Form->IsModified());

    RunWithDialog("MenuSave", "SaveDialog1", QString::fromStdString(Folder.File("bowl.cone")));
    EXPECT_EQ(Form->windowTitle(), "bowl.cone - " + caption);
    Form->findChild<QRadioButton*>("HalfCone")->click();
    EXPECT_EQ(Form->windowTitle(), "*bowl.cone - " + caption);
    // A calculation refills entries but is not an edit of the job.
    Form->findChild<QRadioButton*>("FullCone")->click();
    RunWithDialog("MenuSaveAs", "SaveDialog1", QString::fromStdString(Folder.File("bowl2.cone")));
    EXPECT_EQ(Form->windowTitle(), "bowl2.cone - " + caption);
    Entry("DiameterB")->setText("8");
    Form->CalculateClick();
    EXPECT_FALSE(Form->IsModified());

    // Save writes the job's own file at once, with no dialog.
    Form->findChild<QRadioButton*>("HalfCone")->click();
    ASSERT_TRUE(Form->IsModified());
    bool dialog_shown = false;
    QTimer::singleShot(0, Form.get(), [&] {
        auto* dialog = Form->findChild<QFileDialog*>("SaveDialog1");
        dialog_shown = dialog->isVisible();
        if (dialog_shown) dialog->reject();
    });
    Form->findChild<QFileDialog*>("SaveDialog1")->setOption(QFileDialog::DontUseNativeDialog);
    Form->findChild<QAction*>("MenuSave")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(dialog_shown);
    EXPECT_THAT(read_bytes(Folder.File("bowl2.cone")),
                HasSubstr("ConeType=HalfCone\nDiameterA=20\nDiameterB=8\n"));
    EXPECT_THAT(read_bytes(Folder.File("bowl.cone")), HasSubstr("DiameterB=10\n"));
    EXPECT_EQ(Form->windowTitle(), "bowl2.cone - " + caption);
}

// Open, New and Quit ask before unsaved entries are lost; Cancel keeps everything, Discard
// goes on, Save saves first and goes on only when the save happened.
TEST_F(JobFileWindow, UnsavedEntriesAreAskedAboutBeforeTheyAreLost) {
    std::vector<TUnsavedAnswer> answers;
    int asked = 0;
    Form->SetUnsavedQuestion([&] { return answers.at(static_cast<std::size_t>(asked++)); });
    Form->show();
    // A job that calculates: Save saves only the entries of a calculation.
    const auto edit = [&] {
        Entry("DiameterB")->setText("10");
        Entry("HeightF")->setText("5");
        Entry("SheetHeight")->setText("2000");
        Entry("DiameterA")->setFocus();
        Entry("DiameterA")->selectAll();
        QTest::keyClicks(Entry("DiameterA"), "33");
    };

    // Nothing typed: nothing asked.
    Form->findChild<QAction*>("MenuNew")->trigger();
    EXPECT_EQ(asked, 0);

    edit();
    answers = {TUnsavedAnswer::Cancel, TUnsavedAnswer::Cancel};
    asked = 0;
    Form->findChild<QAction*>("MenuNew")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Entry("DiameterA")->text(), "33");
    Form->findChild<QAction*>("MenuExit")->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Form->isVisible()) << "Cancel keeps the window open";

    answers = {TUnsavedAnswer::Cancel, TUnsavedAnswer::Discard};
    asked = 0;
    Entry("SheetWidth")->setText("1000");
    Form->findChild<QAction*>("MenuOpen")->trigger(); // no dialog comes up after Cancel
    EXPECT_EQ(asked, 1);
    Form->findChild<QAction*>("MenuNew")->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Entry("DiameterA")->text(), "");
    EXPECT_EQ(Entry("SheetWidth")->text(), "1000") << "a new job keeps the sheet";
    EXPECT_FALSE(Form->IsModified());

    // Save: the save dialog comes up; the job is saved, then emptied.
    edit();
    answers = {TUnsavedAnswer::Save};
    asked = 0;
    RunWithDialog("MenuNew", "SaveDialog1", QString::fromStdString(Folder.File("kept.cone")));
    EXPECT_THAT(read_bytes(Folder.File("kept.cone")), HasSubstr("DiameterA=33\n"));
    EXPECT_EQ(Entry("DiameterA")->text(), "");

    // Save, but the save dialog is cancelled: nothing is lost.
    edit();
    answers = {TUnsavedAnswer::Save};
    asked = 0;
    RunWithDialog("MenuNew", "SaveDialog1", {});
    EXPECT_EQ(Entry("DiameterA")->text(), "33");

    answers = {TUnsavedAnswer::Discard};
    asked = 0;
    Form->findChild<QAction*>("MenuExit")->trigger();
    EXPECT_FALSE(Form->isVisible());
}

// Window size, tab and the sheet entries come back at the next start; so do the recent jobs,
// and the dialogs start where the last job file was.
TEST_F(JobFileWindow, SettingsAndRecentJobsComeBackAtTheNextStart) {
    Form->SetUnsavedQuestion([] { return TUnsavedAnswer::Discard; });
    Form->show();
    Form->resize(820, 610);
    Form->findChild<QTabWidget*>("TabControl1")->setCurrentIndex(2);
    Entry("SheetWidth")->setText("1250");
    Entry("SheetHeight")->setText("");
    Entry("ClearenceEdit")->setText("2.5");
    TypeJob();
    RunWithDialog("MenuSave", "SaveDialog1", QString::fromStdString(Folder.File("a.cone")));
    Entry("SheetWidth")->setText("1250");
    Entry("SheetHeight")->setText("");
    Entry("ClearenceEdit")->setText("2.5");
    Form->findChild<QComboBox*>("NestShow")->setCurrentIndex(1);
    Entry("NestMargin")->setText("10");
    Entry("NestQuantity")->setText("7");
    Form->close();

    Form = std::make_unique<TMainForm>();
    Form->SetMessageSink([this](const std::string& m) { Messages.push_back(m); });
    Form->show();
    EXPECT_EQ(Form->size(), QSize(820, 610));
    EXPECT_EQ(Form->findChild<QTabWidget*>("TabControl1")->currentIndex(), 2);
    EXPECT_EQ(Entry("SheetWidth")->text(), "1250");
    EXPECT_EQ(Entry("SheetHeight")->text(), "");
    EXPECT_EQ(Entry("ClearenceEdit")->text(), "2.5");
    EXPECT_EQ(Form->findChild<QComboBox*>("NestShow")->currentIndex(), 1);
    EXPECT_EQ(Entry("NestMargin")->text(), "10");
    EXPECT_EQ(Entry("NestQuantity")->text(), "7");
    EXPECT_EQ(Entry("DiameterA")->text(), "") << "the job itself is opened, not remembered";

    auto* recent = Form->findChild<QMenu*>("MenuRecent");
    ASSERT_EQ(recent->actions().size(), 1);
    recent->actions()[0]->trigger();
    EXPECT_EQ(Entry("DiameterA")->text(), "20");
    EXPECT_NE(Label("LargeRadius"), "---");
    EXPECT_EQ(Form->JobFile(), QString::fromStdString(Folder.File("a.cone")));
    RunWithDialog("MenuOpen", "OpenDialog1", {}, [&](QFileDialog& d) {
        EXPECT_EQ(fs::path(d.directory().absolutePath().toStdString()), Folder.Path());
    });

    // A recent job that has gone is said so and leaves the list.
    fs::remove(Folder.File("a.cone"));
    Messages.clear();
    recent->actions()[0]->trigger();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_THAT(Messages[0], HasSubstr("a.cone"));
    EXPECT_EQ(Entry("DiameterA")->text(), "20");
    EXPECT_TRUE(recent->actions().isEmpty());
}

// A name typed into the Open dialog brings up its completion box, a window of its own: once the
// dialog has gone, that box has gone too, rather than float over the drawing.
TEST_F(JobFileWindow, NoCompletionBoxStaysAfterTheOpenDialog) {
    Form->SetUnsavedQuestion([] { return TUnsavedAnswer::Discard; });
    Form->show();
    write_bytes(Folder.File("bowl.cone"), "[Flarepat]\nDiameterA=30\n");
    const auto floating_box = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<QAbstractItemView*>(w)) return w;
        return static_cast<QWidget*>(nullptr);
    };
    auto* dialog = Form->findChild<QFileDialog*>("OpenDialog1");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    bool box_seen = false;
    QTimer::singleShot(0, dialog, [&] {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setFocus();
        QTest::keyClicks(name, QString::fromStdString(Folder.File("bo")));
        // The folder is read in the background; the box comes up once it is.
        box_seen = QTest::qWaitFor([&] { return floating_box() != nullptr; }, 10000);
        dialog->reject();
    });
    Form->findChild<QAction*>("MenuOpen")->trigger();
    ASSERT_TRUE(box_seen) << "no completion box came up";
    QApplication::processEvents();
    EXPECT_EQ(floating_box(), nullptr);
}

TEST(DataFileFilter, ReadsAsTheCommandsDescribeIt) {
    EXPECT_EQ(data_file_filter("Cone", "cone"), "ConeFiles (*.cone)|*.cone|All Files (*.*)|*.*");
    EXPECT_EQ(data_file_filter("", "cone"), "All Files (*.*)|*.*");
    EXPECT_THAT(qt_name_filters("All Files (*.*)|*.*"), ElementsAre("All Files (*)"));
}

} // namespace
