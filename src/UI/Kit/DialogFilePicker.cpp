#include "UI/Kit/DialogFilePicker.h"

#include <QFileDialog>
#include <QFileInfo>

namespace UI {

namespace {

// Qt's own dialog enters a folder where the person meant to choose it; this
// one takes the selection as it stands whenever a folder is part of it.
class FilesAndFoldersDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    QStringList chosen() const { return m_chosen; }

    void accept() override
    {
        m_chosen = selectedFiles();
        for (const QString& path : m_chosen) {
            if (QFileInfo(path).isDir()) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    QStringList m_chosen;
};

void prepare(QFileDialog& dialog, const FilePickerRequest& request)
{
    // The desktop's dialogs have no line for a message; it titles the window
    // when nothing else does.
    dialog.setWindowTitle(request.title.isEmpty() ? request.message : request.title);
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
}

QString firstOf(const QStringList& paths) { return paths.isEmpty() ? QString() : paths.first(); }

} // namespace

QStringList DialogFilePicker::openFiles(QWidget* parent, const FilePickerRequest& request)
{
    FilesAndFoldersDialog dialog(parent);
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Only Qt's own dialog can be asked to take folders and files at once.
    if (request.foldersToo)
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.chosen().isEmpty() ? dialog.selectedFiles() : dialog.chosen();
    return request.multiple || chosen.isEmpty() ? chosen : chosen.mid(0, 1);
}

QString DialogFilePicker::chooseFolder(QWidget* parent, const FilePickerRequest& request)
{
    QFileDialog dialog(parent);
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return firstOf(dialog.selectedFiles());
}

QString DialogFilePicker::saveFile(QWidget* parent, const FilePickerRequest& request)
{
    QFileDialog dialog(parent);
    prepare(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return firstOf(dialog.selectedFiles());
}

} // namespace UI
