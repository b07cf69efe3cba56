#pragma once

#include <QHash>
#include <QSet>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace UI {
class DiskFigure;
class FilePicker;
class PageEmptyState;
} // namespace UI

namespace Features::Compress {

class CompressionEngine;
class CompressionRow;
class FitUnderPicker;
class SizeBar;

// The Compress page: dropped or chosen photos and videos on the left, how
// small to make them, the result and the Compress button on the right. Every
// list, choice and total is the engine's; the page keeps only what the last
// add left out and whether a drag is over it.
class CompressPageView : public QWidget {
    Q_OBJECT
public:
    CompressPageView(CompressionEngine& engine, UI::FilePicker& picker,
                      std::function<void(const QString&)> reveal, QWidget* parent = nullptr);
    ~CompressPageView() override;

    // Files and folders, as a drop or the open panel gives them.
    void add(const QStringList& paths);
    void openPanel();

    const std::optional<QString>& skippedNote() const { return m_skippedNote; }
    QLabel* fileCountLabel() const { return m_fileCount; }
    QLabel* detailLabel() const { return m_detail; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* actionButton() const { return m_action; }
    QLabel* sentenceLabel() const { return m_sentence; }
    QLabel* fitNoteLabel() const { return m_fitNote; }
    QWidget* choicesGroup() const { return m_choices; }
    QWidget* emptyState() const;
    FitUnderPicker* photoPicker() const { return m_photoPicker; }
    FitUnderPicker* videoPicker() const { return m_videoPicker; }
    UI::DiskFigure* resultFigure() const { return m_figure; }
    QLabel* nothingYetLabel() const { return m_nothingYet; }
    SizeBar* afterBar() const { return m_after; }
    CompressionRow* row(const QUuid& id) const { return m_rows.value(id); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeFilesCard();
    QWidget* makeSettingsPanel();
    QWidget* makeChoices();
    QWidget* makeResult();
    void refresh();
    void syncRows();
    void syncThumbnails();
    void setDropTargeted(bool targeted);

    CompressionEngine& m_engine;
    UI::FilePicker& m_picker;
    std::function<void(const QString&)> m_reveal;
    std::optional<QString> m_skippedNote;
    bool m_dropTargeted = false;
    QWidget* m_card = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_fileCount = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_clear = nullptr;
    UI::PageEmptyState* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QHash<QUuid, CompressionRow*> m_rows;
    QSet<QUuid> m_thumbnailed;
    QWidget* m_choices = nullptr;
    QButtonGroup* m_qualityGroup = nullptr;
    QLabel* m_qualityNote = nullptr;
    FitUnderPicker* m_photoPicker = nullptr;
    FitUnderPicker* m_videoPicker = nullptr;
    QLabel* m_fitNote = nullptr;
    QList<QPushButton*> m_formatCells;
    QLabel* m_formatNote = nullptr;
    QLabel* m_nothingYet = nullptr;
    QWidget* m_resultFigures = nullptr;
    UI::DiskFigure* m_figure = nullptr;
    SizeBar* m_before = nullptr;
    SizeBar* m_after = nullptr;
    QPushButton* m_action = nullptr;
    QLabel* m_sentence = nullptr;
};

} // namespace Features::Compress
