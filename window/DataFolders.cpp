/*
 * Finds the per-user data folder, creating it when needed, and the folder holding the help page,
 * which depends on where the executable lies. Both results end in "/".
 */
#include "DataFolders.h"

#include "AppIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

EDataFolderError::EDataFolderError(const std::string& folder)
    : std::runtime_error("Cannot create the data folder " + folder), FFolder(folder) {}

std::string GetMyAppData() {
    // The generic location does not depend on the application object's names.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = base + "/" + organisation_name + "/" + application_name + "/";
    // Any of the three failures (no location known, folder not created, folder not writable)
    // throws, so a returned path is always usable.
    if (base.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        throw EDataFolderError(folder.toStdString());
    return folder.toStdString();
}

// Tried in order: inside a bundle, the installed data folder, the resource folder compiled in; the
// first that holds the help page wins.
std::string install_path_for(const std::string& exe_dir) {
    const QString dir = QString::fromStdString(exe_dir);
    // Inside a bundle the executable lives in X.app/Contents/MacOS.
    const int macos = dir.indexOf(".app/Contents/MacOS");
    if (macos >= 0) return (dir.left(macos) + ".app/Contents/Resources/").toStdString();

    const QString installed = QDir::cleanPath(dir + "/../" + FLAREPAT_DATA_SUBDIR) + "/";
    if (QFileInfo::exists(installed + "Flarepat.html")) return installed.toStdString();
#ifdef FLAREPAT_RESOURCE_DIR
    const QString source = QStringLiteral(FLAREPAT_RESOURCE_DIR "/");
    if (QFileInfo::exists(source + "Flarepat.html")) return source.toStdString();
#endif
    // When none holds the page the installed path is still returned, and the missing file is
    // reported when help is asked for.
    return installed.toStdString();
}

std::string get_install_path() {
    return install_path_for(QCoreApplication::applicationDirPath().toStdString());
}
