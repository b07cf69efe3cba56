#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Base {
class CancellationFlag;
class SerialQueue;
}

namespace Shell {
class TemporaryRecord;
}

namespace Platform {
class FileManager;
class FileSharing;
}

namespace UI {
class FilePicker;
class HUD;
class ShareSheet;
}

namespace Features::FileOperations {
class FileSystem;
}

namespace Features::Palette {

// The heavier file verbs of the palette: moving or copying into a folder the
// person picks, zipping, sharing and the file manager's properties windows.
// The file work runs, one piece after another, on the queue
// "com.tessary.palette.fileActions"; the results come back as one overlay,
// one log line and the new items shown in the file manager. GUI thread.
class PaletteFileActions : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        UI::HUD& hud;
        UI::FilePicker& picker;
        Platform::FileManager& fileManager;
        Platform::FileSharing& sharing;
        std::unique_ptr<FileOperations::FileSystem> fileSystem;
    };

    explicit PaletteFileActions(Collaborators collaborators, QObject* parent = nullptr);
    ~PaletteFileActions() override;

    void transfer(const QStringList& paths, bool moving);
    void compress(const QStringList& paths);
    void getInfo(const QStringList& paths);
    void share(const QStringList& paths);
    // A zip being written, or queued, stops within a read and its hidden
    // archive goes.
    void stop();
    // On the file queue: the hidden archives a killed run left beside the
    // files it zipped go.
    void sweepLeftArchives();

private:
    // The work on the file queue, then its answer here, unless this is gone.
    void onFileQueue(std::function<std::function<void()>()> work);
    void show(const QString& text, const QString& symbol, bool failed);

    UI::HUD& m_hud;
    UI::FilePicker& m_picker;
    Platform::FileManager& m_fileManager;
    Platform::FileSharing& m_sharing;
    std::shared_ptr<FileOperations::FileSystem> m_fileSystem;
    std::shared_ptr<Base::CancellationFlag> m_stopping;
    std::shared_ptr<Shell::TemporaryRecord> m_record;
    std::unique_ptr<Base::SerialQueue> m_queue;
    std::unique_ptr<UI::ShareSheet> m_shareSheet;
};

} // namespace Features::Palette
