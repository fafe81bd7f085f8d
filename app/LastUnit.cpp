/*
 * Makes the form and runs create_default_data on the given folder, sending its messages to the
 * caller's sink.
 */
#include "LastUnit.h"

#include "ConeDataFile.h"

#include <QMessageBox>

TLastForm::TLastForm(const std::string& data_folder, TMessageSink sink, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LastForm"));
    FormCreate(data_folder, sink);
}

void TLastForm::FormCreate(const std::string& data_folder, const TMessageSink& sink) {
    if (sink) {
        create_default_data(data_folder, sink);
        return;
    }
    // An empty sink falls back to a critical message box owned by this form.
    create_default_data(data_folder, [this](const std::string& message) {
        QMessageBox::critical(this, QStringLiteral("Flarepat"), QString::fromStdString(message));
    });
}
