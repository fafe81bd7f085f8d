// Flarepat: flat patterns of cones and truncated cones, nested on a sheet.

#include "AboutBox.h"
#include "ExampleJob.h"
#include "MainWindow.h"
#include "DataFolders.h"
#include "AppIdentity.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before the application object, which needs a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("flarepat %s\n", *product_version ? product_version : version_fallback);
            return 0;
        }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(organisation_name);
    QCoreApplication::setApplicationName(application_name);
    QCoreApplication::setApplicationVersion(*product_version ? product_version : version_fallback);

    TMainForm MainForm;
    auto* AboutBox = new TAboutBox(&MainForm);
    MainForm.SetAboutBox(AboutBox);

    try {
        MainForm.SetDataFolder(GetMyAppData());
    } catch (const EDataFolderError& e) {
        // Without its folder the program can neither keep nor offer job files.
        QMessageBox::critical(nullptr, product_display_name, e.what());
        return 1;
    }

    // Writes the example job into the data folder when it is missing.
    new TLastForm(MainForm.State().data_folder, {}, &MainForm);

    MainForm.show();
    return app.exec();
}
