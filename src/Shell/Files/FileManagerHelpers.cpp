#include "Shell/Files/FileManagerHelpers.h"

#include "Base/Log/Log.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Files/FileManagerRenamePlan.h"

#include <QDateTime>
#include <QFileInfo>

namespace Shell {

namespace {

const QString clipboardPngType = QStringLiteral("image/png");
const QString clipboardTiffType = QStringLiteral("image/tiff");
const QString failureSymbol = QStringLiteral("exclamationmark.triangle.fill");

// Only an absolute path to a folder that is there is written into.
bool isUsableFolder(const Platform::FileManagerFolder& folder)
{
    return folder.kind == Platform::FileManagerFolder::Kind::folder && folder.path.startsWith(u'/')
        && QFileInfo(folder.path).isDir();
}

} // namespace

FileManagerHelpers::FileManagerHelpers(Platform::FileManager& fileManager, const Platform::Pasteboard& pasteboard,
                             Presenter presenter, QObject* parent)
    : QObject(parent)
    , m_fileManager(fileManager)
    , m_pasteboard(pasteboard)
    , m_presenter(std::move(presenter))
{
}

FileManagerHelpers::~FileManagerHelpers() = default;

bool FileManagerHelpers::clipboardHasImage() const
{
    const QStringList offered = m_pasteboard.offer().types;
    return offered.contains(clipboardPngType) || offered.contains(clipboardTiffType);
}

bool FileManagerHelpers::fileManagerTells() const
{
    return !m_fileManager.unavailableReason();
}

void FileManagerHelpers::renameSelection()
{
    if (refusedBeforeAsking(
            QStringLiteral("Rename works on the file manager's selection, and the file manager is not in front")))
        return;
    m_work.runLatest([fileManager = &m_fileManager] { return FileManagerRenamePlan::from(fileManager->selection()); },
                     [this](const FileManagerRenamePlan& plan) { carryOut(plan); });
}

void FileManagerHelpers::carryOut(const FileManagerRenamePlan& plan)
{
    switch (plan.kind) {
    case FileManagerRenamePlan::Kind::rename:
        m_presenter.renameField(plan.value, [this](const QString& renamed) {
            Base::Log::files().notice("Renamed a file manager item from the shortcut");
            m_presenter.message(QStringLiteral("Renamed to ") + QFileInfo(renamed).fileName(), QStringLiteral("pencil"),
                                false);
        });
        return;
    case FileManagerRenamePlan::Kind::refuse:
        fail(plan.value);
        return;
    case FileManagerRenamePlan::Kind::needsPermission:
        offerPermission();
        return;
    }
}

void FileManagerHelpers::pasteImageIntoFileManager()
{
    if (!clipboardHasImage()) {
        fail(QStringLiteral("There is no image on the clipboard to paste"));
        return;
    }
    if (refusedBeforeAsking(
            QStringLiteral("Paste as PNG writes into the front file manager window, and the file manager is not in front")))
        return;
    m_work.runLatest(
        [fileManager = &m_fileManager, pasteboard = &m_pasteboard] { return paste(*fileManager, *pasteboard); },
        [this](const PasteResult& result) { pasted(result); });
}

FileManagerHelpers::PasteResult FileManagerHelpers::paste(Platform::FileManager& fileManager,
                                                const Platform::Pasteboard& pasteboard)
{
    const std::optional<QByteArray> png = PastedImage::pngFrom(pasteboard.data(clipboardPngType), pasteboard.data(clipboardTiffType));
    const Platform::FileManagerFolder folder = fileManager.frontFolder();
    PasteResult result;
    result.folderNeedsPermission = folder.kind == Platform::FileManagerFolder::Kind::needsPermission;
    if (!png)
        result.outcome = PastedImage::Failure::noImage;
    else if (!isUsableFolder(folder))
        result.outcome = PastedImage::Failure::noFolder;
    else
        result.outcome = PastedImage::write(*png, folder.path, QDateTime::currentDateTime());
    return result;
}

void FileManagerHelpers::pasted(const PasteResult& result)
{
    if (const QString* path = std::get_if<QString>(&result.outcome)) {
        Base::Log::files().notice("Pasted a clipboard image into the file manager as a PNG");
        m_fileManager.reveal(*path);
        return;
    }
    switch (std::get<PastedImage::Failure>(result.outcome)) {
    case PastedImage::Failure::noImage:
        fail(QStringLiteral("That image could not be read from the clipboard"));
        return;
    case PastedImage::Failure::noFolder:
        if (result.folderNeedsPermission)
            offerPermission();
        else
            fail(QStringLiteral("The file manager did not say which folder is in front"));
        return;
    case PastedImage::Failure::couldNotWrite:
        fail(QStringLiteral("The image could not be saved in that folder"));
        return;
    }
}

bool FileManagerHelpers::refusedBeforeAsking(const QString& notInFront)
{
    if (const std::optional<QString> reason = m_fileManager.unavailableReason())
        fail(*reason);
    else if (!m_fileManager.isInFront())
        fail(notInFront);
    else
        return false;
    return true;
}

void FileManagerHelpers::fail(const QString& message)
{
    m_presenter.message(message, failureSymbol, true);
}

void FileManagerHelpers::offerPermission()
{
    m_presenter.offerAutomationPermission(QStringLiteral("Tessary needs permission to control the file manager for this."));
}

} // namespace Shell
