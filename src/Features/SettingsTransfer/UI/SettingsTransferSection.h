#pragma once

#include "Features/SettingsTransfer/SettingsArchive.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QLabel;
class QMessageBox;

namespace Platform {
class UserDefaults;
}

namespace UI {
class FilePicker;
}

namespace Features::SettingsTransfer {

class SettingsImport;

// The "Settings file" section of the General pane: which lists go into an
// export, the export itself, and an import that is staged, explained in a
// confirmation and completed by reopening the application.
class SettingsTransferSection : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        Platform::UserDefaults& defaults;
        QString directory;
        UI::FilePicker& filePicker;
        std::function<void()> relaunch;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    };

    SettingsTransferSection(Dependencies dependencies, QWidget* parent = nullptr);
    ~SettingsTransferSection() override;

    void exportSettings();
    void importSettings();

    const QSet<SettingsArchive::Part>& parts() const { return m_parts; }
    QString message() const;
    // The open confirmation, while it is open.
    QMessageBox* confirmation() const { return m_confirmation; }

private:
    void setMessage(const QString& text);
    void answered(bool reopen);

    Dependencies m_dependencies;
    std::unique_ptr<SettingsImport> m_import;
    QSet<SettingsArchive::Part> m_parts;
    QLabel* m_message = nullptr;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace Features::SettingsTransfer
