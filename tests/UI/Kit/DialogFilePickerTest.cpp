#include "UI/Kit/DialogFilePicker.h"

#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Answers the next modal file dialog as the person would, once it is shown,
// and again while it stays open; one that has not taken the answer after the
// suite's wait is cancelled and the test fails, rather than waiting for ever.
void answerDialog(std::function<void(QFileDialog&)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, answer, answered = QPointer<QFileDialog>(), clock = QElapsedTimer()]() mutable {
                         auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                         if (clock.isValid() && (!answered || dialog != answered)) {
                             poll->deleteLater();
                             return;
                         }
                         if (!dialog)
                             return;
                         if (!clock.isValid()) {
                             answered = dialog;
                             clock.start();
                         } else if (clock.elapsed() > eventuallyTimeoutMs) {
                             ADD_FAILURE() << "The file dialog did not take its answer";
                             dialog->reject();
                             return;
                         }
                         answer(*dialog);
                     });
    poll->start(10);
}

// Chooses `path` in the dialog. Qt writes a chosen name into the name field
// only while the field does not hold the focus: a dialog that took the focus
// before the answer came would keep its field, and enter the folder.
void chooseInDialog(QFileDialog& dialog, const QString& path)
{
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    dialog.selectFile(path);
}

} // namespace

TEST(DialogFilePicker, TakesAChosenFolderWhereFoldersMayBeChosenAndNothingWhenCancelled)
{
    FileTree tree;
    tree.write(QStringLiteral("Holiday/beach.jpg"), "jpeg");
    const QString folder = QDir::cleanPath(tree.filePath(QStringLiteral("Holiday")));
    UI::DialogFilePicker picker;
    UI::FilePickerRequest request;
    request.message = QStringLiteral("Choose photos or folders");
    request.startFolder = tree.path();
    request.foldersToo = true;

    QString shownTitle;
    answerDialog([&](QFileDialog& dialog) {
        shownTitle = dialog.windowTitle();
        chooseInDialog(dialog, folder);
        static_cast<QDialog&>(dialog).accept();
    });
    // Qt's own dialog would step into the folder instead of returning it.
    EXPECT_EQ(picker.openFiles(nullptr, request), QStringList{folder});
    EXPECT_EQ(shownTitle, request.message);

    answerDialog([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(picker.openFiles(nullptr, request).isEmpty());
}

TEST(DialogFilePicker, SavesUnderTheProposedNameInTheStartFolder)
{
    FileTree tree;
    UI::DialogFilePicker picker;
    UI::FilePickerRequest request;
    request.title = QStringLiteral("Export");
    request.startFolder = tree.path();
    request.proposedName = QStringLiteral("rules.json");

    answerDialog([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    EXPECT_EQ(QDir::cleanPath(picker.saveFile(nullptr, request)),
              QDir::cleanPath(tree.filePath(QStringLiteral("rules.json"))));
}
