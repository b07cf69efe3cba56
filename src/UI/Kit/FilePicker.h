#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace UI {

// What a file chooser asks for. Name filters are Qt's ("Photos (*.jpg *.png)");
// none means any file.
struct FilePickerRequest {
    QString title;
    // What the person is asked to choose; titles the window when there is no title.
    QString message;
    // The confirming button's text; the chooser's own when empty.
    QString acceptLabel;
    QString startFolder;
    // The save chooser's proposed file name.
    QString proposedName;
    QStringList nameFilters;
    bool multiple = false;
    // The open chooser takes folders as well as files.
    bool foldersToo = false;
};

// The one way features ask the person for files and folders, modally, so
// tests answer without a dialog. Every call gives nothing when cancelled.
class FilePicker {
public:
    virtual ~FilePicker() = default;

    virtual QStringList openFiles(QWidget* parent, const FilePickerRequest& request) = 0;
    virtual QString chooseFolder(QWidget* parent, const FilePickerRequest& request) = 0;
    virtual QString saveFile(QWidget* parent, const FilePickerRequest& request) = 0;
};

} // namespace UI
