#include "Features/Palette/UI/PaletteFileActions.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/CancellationFlag.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/FileOperations/FileOperations.h"
#include "Features/FileOperations/FileSystem.h"
#include "Features/Palette/Rows/Files/FileActionReport.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Files/TemporaryRecord.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/ShareSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace Features::Palette {

PaletteFileActions::PaletteFileActions(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_hud(collaborators.hud)
    , m_picker(collaborators.picker)
    , m_fileManager(collaborators.fileManager)
    , m_sharing(collaborators.sharing)
    , m_fileSystem(std::move(collaborators.fileSystem))
    , m_stopping(std::make_shared<Base::CancellationFlag>())
    , m_record(std::make_shared<Shell::TemporaryRecord>(
          Base::ApplicationSupport::directory() + QStringLiteral("/archive-temporaries.json"),
          &FileOperations::FileOperations::isTemporaryName))
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.palette.fileActions")))
{
}

// The queue waits for its running piece, which ends within a read once stopped.
PaletteFileActions::~PaletteFileActions()
{
    stop();
}

void PaletteFileActions::stop()
{
    m_stopping->set();
}

void PaletteFileActions::sweepLeftArchives()
{
    m_queue->async([record = m_record] {
        if (const int removed = record->sweep(); removed > 0)
            Base::Log::files().notice("Removed {} hidden archives a zip left beside the files it zipped", removed);
    });
}

void PaletteFileActions::onFileQueue(std::function<std::function<void()>()> work)
{
    QPointer<PaletteFileActions> self(this);
    m_queue->async([self, work = std::move(work)] {
        std::function<void()> answer = work();
        QMetaObject::invokeMethod(
            qApp,
            [self, answer = std::move(answer)] {
                if (self && answer)
                    answer();
            },
            Qt::QueuedConnection);
    });
}

void PaletteFileActions::show(const QString& text, const QString& symbol, bool failed)
{
    m_hud.show(text, symbol, failed ? UI::HUD::errorTint : UI::HUD::primaryTint());
}

void PaletteFileActions::transfer(const QStringList& paths, bool moving)
{
    if (paths.isEmpty())
        return;
    const QString phrase = FileActionReport::countPhrase(paths);
    UI::FilePickerRequest request;
    request.message = (moving ? QStringLiteral("Choose where to move ") : QStringLiteral("Choose where to copy ")) + phrase;
    request.acceptLabel = moving ? QStringLiteral("Move Here") : QStringLiteral("Copy Here");
    const QString destination = m_picker.chooseFolder(QApplication::activeWindow(), request);
    if (destination.isEmpty())
        return;
    onFileQueue([this, fileSystem = m_fileSystem, paths, destination, moving]() -> std::function<void()> {
        FileOperations::FileOperations operations(*fileSystem);
        const FileOperations::FileOperations::Transfer result = operations.transfer(paths, destination, moving);
        return [this, result, moving, destination] {
            const FileActionReport report = FileActionReport::transfer(result, moving, destination);
            Base::Log::files().notice("{}", Base::pub(report.logLine));
            show(report.text, report.symbol, report.failed);
            if (!result.done.isEmpty())
                m_fileManager.revealItems(result.done);
        };
    });
}

void PaletteFileActions::compress(const QStringList& paths)
{
    show(QStringLiteral("Compressing…"), QStringLiteral("doc.zipper"), false);
    onFileQueue([this, fileSystem = m_fileSystem, paths, record = m_record,
                 stopped = Base::CancellationFlag::question(m_stopping)]() -> std::function<void()> {
        QElapsedTimer clock;
        clock.start();
        FileOperations::FileOperations operations(*fileSystem);
        const Base::Result<FileOperations::FileOperations::Compressed> result =
            operations.compress(paths, stopped, record.get());
        const qint64 ms = clock.elapsed();
        return [this, result, count = int(paths.size()), ms] {
            if (!result) {
                const FileActionReport report = FileActionReport::compressFailed(result.error());
                Base::Log::files().error("{}", Base::pub(report.logLine));
                show(report.text, report.symbol, true);
                return;
            }
            const FileActionReport report = FileActionReport::compressed(*result, count, ms);
            Base::Log::files().notice("{}", Base::pub(report.logLine));
            show(report.text, report.symbol, false);
            m_fileManager.revealItems({result->archive});
        };
    });
}

void PaletteFileActions::getInfo(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // The backend outlives every window and service of the palette.
    onFileQueue([this, &fileManager = m_fileManager, paths]() -> std::function<void()> {
        if (fileManager.showItemProperties(paths))
            return {};
        return [this] {
            show(QStringLiteral("The file manager did not open Get Info"),
                 QStringLiteral("exclamationmark.triangle.fill"), true);
        };
    });
}

void PaletteFileActions::share(const QStringList& paths)
{
    if (!m_shareSheet)
        m_shareSheet = std::make_unique<UI::ShareSheet>(m_sharing, m_hud);
    m_shareSheet->show(paths);
}

} // namespace Features::Palette
