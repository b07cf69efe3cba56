#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Shell/Files/PastedImage.h"

#include <QObject>

#include <functional>

namespace Platform {
class FileManager;
class Pasteboard;
}

namespace Shell {

struct FileManagerRenamePlan;

// Two helpers that work on the file manager from outside it: renaming the
// one selected item through the rename field, and saving the clipboard image
// as a PNG into the front folder. Requests start on the GUI thread, do their
// file-manager, clipboard and file work on the queue
// "com.tessary.app.finderHelpers" and deliver on the GUI thread, where only
// the latest request (of either kind) is shown.
class FileManagerHelpers : public QObject {
    Q_OBJECT
public:
    // How outcomes reach the person; the shell's overlays fill it.
    struct Presenter {
        std::function<void(const QString& text, const QString& symbol, bool isError)> message;
        std::function<void(const QString& sentence)> offerAutomationPermission;
        // Opens the rename field for the item; `renamed` gets its new path.
        std::function<void(const QString& path, std::function<void(const QString& renamed)> renamed)> renameField;
    };

    // What a paste came to, before it reaches the screen.
    struct PasteResult {
        PastedImage::Outcome outcome = PastedImage::Failure::noImage;
        bool folderNeedsPermission = false;
    };

    FileManagerHelpers(Platform::FileManager& fileManager, const Platform::Pasteboard& pasteboard, Presenter presenter,
                  QObject* parent = nullptr);
    ~FileManagerHelpers() override;

    int generation() const { return int(m_work.generation()); }

    // Whether the clipboard offered PNG or TIFF data at its last change; asks
    // its owner nothing.
    bool clipboardHasImage() const;
    // Whether the file manager tells its front folder and selection at all.
    bool fileManagerTells() const;

    void renameSelection();
    void pasteImageIntoFileManager();

    // The paste's blocking work: read the image, ask for the folder, write.
    static PasteResult paste(Platform::FileManager& fileManager, const Platform::Pasteboard& pasteboard);

private:
    void carryOut(const FileManagerRenamePlan& plan);
    void pasted(const PasteResult& result);
    // Says why the file manager cannot be asked now (its own sentence where it
    // never can, else `notInFront` when it is not in front); false when it can.
    bool refusedBeforeAsking(const QString& notInFront);
    void fail(const QString& message);
    void offerPermission();

    Platform::FileManager& m_fileManager;
    const Platform::Pasteboard& m_pasteboard;
    Presenter m_presenter;
    // Last, so that it is stopped before anything its work refers to goes.
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.finderHelpers")};
};

} // namespace Shell
