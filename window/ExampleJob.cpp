#include "ExampleJob.h"

#include "ConeDataFile.h"
#include "AppIdentity.h"

#include <QMessageBox>

// A window of its own, never shown: as a child it would appear inside its parent.
TLastForm::TLastForm(const std::string& data_folder, TMessageSink sink, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("LastForm"));
    FormCreate(data_folder, sink);
}

void TLastForm::FormCreate(const std::string& data_folder, const TMessageSink& sink) {
    if (sink) {
        create_default_data(data_folder, sink);
        return;
    }
    create_default_data(data_folder, [](const std::string& message) {
        QMessageBox::critical(nullptr, QString::fromUtf8(product_display_name),
                              QString::fromStdString(message));
    });
}
