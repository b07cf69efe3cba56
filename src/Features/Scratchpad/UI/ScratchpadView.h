#pragma once

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QMessageBox;
class QPlainTextEdit;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace Features::Scratchpad {

class ScratchpadService;
class ScratchpadTab;
class ScratchpadWindowModel;

// The scratchpad window's content: the bar of tabs with New note, Preview,
// Keep on top and Export, then the selected note's editor or its Markdown
// preview.
class ScratchpadView : public QWidget {
    Q_OBJECT
public:
    // `setOnTop` puts the window on top of others, or back.
    ScratchpadView(ScratchpadService& service, std::function<void(bool)> setOnTop, QWidget* parent = nullptr);
    ~ScratchpadView() override;

    ScratchpadWindowModel& model() const { return *m_model; }
    // Where an export goes: the person's choice for the proposed name, or
    // nothing when cancelled. A save dialog unless a test replaces it.
    void setExportDestination(std::function<QString(const QString& proposedName)> choose);

    QList<ScratchpadTab*> tabs() const;
    QToolButton* newNoteButton() const { return m_newNote; }
    QToolButton* previewButton() const { return m_preview; }
    QToolButton* onTopButton() const { return m_onTop; }
    QToolButton* exportButton() const { return m_export; }
    QPlainTextEdit* editor() const { return m_editor; }
    QTextBrowser* preview() const { return m_previewText; }
    bool isPreviewShown() const;
    // Nothing while no deletion waits for an answer.
    QMessageBox* deleteConfirmation() const;
    // Nothing while no failed export is being told.
    QMessageBox* exportAlert() const;

    void exportSelected();

private:
    QWidget* makeBar();
    QToolButton* makeBarButton(const QString& symbol, const QString& help, const QString& accessibleName);
    void showTabs();
    void showSelected();
    void showPreviewText();
    void editorChanged();
    void closeTab(const QUuid& id);
    void askBeforeDeleting();
    void openLink(const QUrl& url);
    void tellExportFailed(const QString& why);

    ScratchpadService& m_service;
    std::unique_ptr<ScratchpadWindowModel> m_model;
    std::function<void(bool)> m_setOnTop;
    std::function<QString(const QString&)> m_exportDestination;
    QHBoxLayout* m_tabStrip = nullptr;
    QList<ScratchpadTab*> m_tabs;
    QToolButton* m_newNote = nullptr;
    QToolButton* m_preview = nullptr;
    QToolButton* m_onTop = nullptr;
    QToolButton* m_export = nullptr;
    QStackedWidget* m_body = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QTextBrowser* m_previewText = nullptr;
    std::optional<QUuid> m_editorNote;
    bool m_fillingEditor = false;
    QPointer<QMessageBox> m_confirmation;
    QPointer<QMessageBox> m_exportAlert;
};

} // namespace Features::Scratchpad
