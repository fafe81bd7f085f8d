#pragma once
// The help page in a window of the program's own, for desktops that have no
// browser to hand the page to.

#include <QDialog>

class QTextBrowser;

class THelpWindow : public QDialog {
  public:
    explicit THelpWindow(QWidget* parent = nullptr);
    // Shows the page (an HTML file) with the pictures beside it.
    void ShowPage(const QString& file_name);

  private:
    QTextBrowser* FBrowser = nullptr;
};
