#pragma once

#include "UI/Kit/FilePicker.h"

namespace UI {

// The desktop's file dialog, run modally on the GUI thread.
class DialogFilePicker final : public FilePicker {
public:
    QStringList openFiles(QWidget* parent, const FilePickerRequest& request) override;
    QString chooseFolder(QWidget* parent, const FilePickerRequest& request) override;
    QString saveFile(QWidget* parent, const FilePickerRequest& request) override;
};

} // namespace UI
