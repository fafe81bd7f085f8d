/*
 * A plain dialog filling its whole area with a text browser that shows a local HTML page.
 */
#include "HelpWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("HelpWindow");
    setWindowTitle("Flarepat Help");
    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName("HelpBrowser");
    FBrowser->setOpenExternalLinks(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(FBrowser);
    resize(640, 560);
}

void THelpWindow::ShowPage(const QString& file_name) {
    // A local file URL lets the page's relative picture links resolve against the page's own
    // folder.
    FBrowser->setSource(QUrl::fromLocalFile(file_name));
    show();
    raise();
    activateWindow();
}
