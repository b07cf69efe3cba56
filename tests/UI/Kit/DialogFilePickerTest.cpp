#include "UI/Kit/DialogFilePicker.h"

#include "Support/FileTree.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Answers the next modal file dialog as the person would, once it is shown.
void answerDialog(std::function<void(QFileDialog&)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start(10);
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
        dialog.selectFile(folder);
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
