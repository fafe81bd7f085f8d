// The per-user data folder and where the help page is looked for.

#include "DataFolders.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Sets an environment variable for one test and puts the old value back.
class TEnv {
  public:
    // Keeps the old value and whether the variable existed at all, so the destructor can tell an
    // unset variable from an empty one. A null QByteArray unsets the variable, while an empty
    // non-null one sets it to an empty value.
    TEnv(const char* name, const QByteArray& value)
        : FName(name), FOld(qgetenv(name)), FHad(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Nested TEnv objects for the same name restore correctly only because scopes destroy them in
    // reverse order of construction.
    ~TEnv() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

  private:
    // Holds the caller's pointer, not a copy, so the name must outlive the object. String literals
    // do.
    const char* FName;
    QByteArray FOld;
    bool FHad;
};

// The first scope sets XDG_DATA_HOME and expects tmp/xdg/Vextral/Flarepat/. The second unsets it
// and points HOME at tmp, expecting the fallback tmp/.local/share/Vextral/Flarepat/. A second call
// on an existing folder returns the same path.
TEST(MyAppData, CreatesTheFolderUnderTheUsersDataLocation) {
    test_application();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());

    {
        TEnv xdg("XDG_DATA_HOME", (tmp.path() + "/xdg").toUtf8());
        const std::string folder = GetMyAppData();
        EXPECT_EQ(folder, (tmp.path() + "/xdg/Vextral/Flarepat/").toStdString());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
        EXPECT_EQ(GetMyAppData(), folder); // an existing folder is fine
    }
    {
        TEnv xdg("XDG_DATA_HOME", QByteArray());
        TEnv home("HOME", tmp.path().toUtf8());
        const std::string folder = GetMyAppData();
        EXPECT_EQ(folder, (tmp.path() + "/.local/share/Vextral/Flarepat/").toStdString());
        EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    }
}

// XDG_DATA_HOME names a regular file, so no folder can be made below it. The test expects
// EDataFolderError to carry that folder and to name it in what().
TEST(MyAppData, AFolderThatCannotBeMadeIsNamed) {
    test_application();
    QTemporaryDir tmp;
    QFile blocker(tmp.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    TEnv xdg("XDG_DATA_HOME", blocker.fileName().toUtf8());
    const std::string expected = (blocker.fileName() + "/Vextral/Flarepat/").toStdString();
    try {
        GetMyAppData();
        FAIL() << "no error for a folder below a file";
    } catch (const EDataFolderError& e) {
        EXPECT_EQ(e.Folder(), expected);
        EXPECT_NE(std::string(e.what()).find(expected), std::string::npos);
    }
}

// Checks three layouts. A bundle's Contents/MacOS maps to Contents/Resources. A bin folder whose
// sibling share/flarepat holds Flarepat.html maps to that folder. A folder with neither falls back
// to the source tree's resources folder, which must really hold the page.
TEST(InstallPath, BundleInstalledOrSourceTree) {
    test_application();
    QTemporaryDir tmp;
    EXPECT_EQ(install_path_for((tmp.path() + "/My Tools.app/Contents/MacOS").toStdString()),
              (tmp.path() + "/My Tools.app/Contents/Resources/").toStdString());

    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/prefix/share/flarepat"));
    QFile page(tmp.path() + "/prefix/share/flarepat/Flarepat.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_EQ(install_path_for((tmp.path() + "/prefix/bin").toStdString()),
              (tmp.path() + "/prefix/share/flarepat/").toStdString());

    // Run from a build folder: the page in the source tree.
    const std::string from_build = install_path_for((tmp.path() + "/build/app").toStdString());
    EXPECT_EQ(from_build, std::string(FLAREPAT_SOURCE_DIR) + "/resources/");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(from_build) + "Flarepat.html"));
}

} // namespace
