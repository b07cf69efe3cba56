#pragma once

#include "Features/Clipboard/ClipboardSectionModel.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace Features::Clipboard {

class ClipboardHistoryService;
class ClipboardSectionRow;

// The panel's Clipboard section: how many entries the history keeps, the
// recording switch, the way to the full history, clearing every unpinned
// entry after a confirmation, and the first four entries to use. A view
// over the history service.
class ClipboardSection : public QWidget {
    Q_OBJECT

public:
    struct Hooks {
        std::function<void()> openHistory = {};
        std::function<void()> clear = {};
        // Uses an entry: true when it is now on the clipboard and the panel
        // stays, which shows the tick.
        std::function<bool(const ClipboardEntry&)> use = {};
        // Stores the switch, then has the launcher start or stop recording.
        std::function<void(bool on)> setRecording = {};
        // Read as each row is made.
        std::function<bool()> pasteOnSelect = {};
    };

    ClipboardSection(ClipboardHistoryService& history, Hooks hooks, QWidget* parent = nullptr);

    QLabel* countLabel() const { return m_count; }
    QCheckBox* recordingSwitch() const { return m_recording; }
    QAbstractButton* openHistoryButton() const { return m_openHistory; }
    QAbstractButton* clearButton() const { return m_clear; }
    // Hidden while the history is empty.
    QWidget* entriesCard() const { return m_entriesCard; }
    QList<ClipboardSectionRow*> rows() const { return m_rows; }
    // The confirmation on screen, if any.
    QMessageBox* clearConfirmation() const { return m_confirmation; }
    const ClipboardSectionModel& model() const { return m_model; }

private:
    QWidget* makeHistoryCard();
    void showEntries();
    void showRecording();
    void confirmClear();
    void use(const ClipboardEntry& entry);

    ClipboardHistoryService& m_history;
    Hooks m_hooks;
    ClipboardSectionModel m_model;
    QLabel* m_count = nullptr;
    QCheckBox* m_recording = nullptr;
    QAbstractButton* m_openHistory = nullptr;
    QAbstractButton* m_clear = nullptr;
    QWidget* m_entriesCard = nullptr;
    QVBoxLayout* m_entries = nullptr;
    QList<ClipboardSectionRow*> m_rows;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace Features::Clipboard
