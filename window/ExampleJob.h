#pragma once
// The hidden last window of start-up: its creation writes the example job
// file into the data folder when none is there. Nothing is loaded from it.

#include "ConeJob.h"

#include <QWidget>

#include <string>

class TLastForm : public QWidget {
    Q_OBJECT
  public:
    // A failure to write the example is told to sink (a message box when none
    // is given); start-up goes on without it.
    explicit TLastForm(const std::string& data_folder, TMessageSink sink = {},
                       QWidget* parent = nullptr);

  private:
    void FormCreate(const std::string& data_folder, const TMessageSink& sink);
};
