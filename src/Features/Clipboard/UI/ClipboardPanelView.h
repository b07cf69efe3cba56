#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;

namespace Features::Clipboard {

struct ClipboardEntry;
class ClipboardImageStore;
class ClipboardPanelModel;
class ClipboardResultRows;
class ClipboardThumbnailCache;

// The clipboard panel's content: a search field over the matching history
// entries, a transform menu on each text entry, and a footer with a notice
// or the key hints and the number of results. It changes the model only
// through the model's operations; the keys belong to the panel's controller.
class ClipboardPanelView : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // An entry picked with the pointer.
        std::function<void(const ClipboardEntry&)> choose;
        // The context menu's "Copy".
        std::function<void(const ClipboardEntry&)> copy;
        std::function<bool()> pasteOnSelect;
        std::function<void()> openAccessibilitySettings;
    };

    ClipboardPanelView(ClipboardPanelModel& model, const ClipboardImageStore& images,
                       ClipboardThumbnailCache& thumbnails, Actions actions, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QToolButton* clearButton() const { return m_clear; }
    QListView* list() const { return m_list; }
    bool showsEmptyState() const;
    // The empty state's lines, the footer's texts: what the person reads.
    QStringList emptyStateTexts() const;
    QStringList footerTexts() const;
    // The row's context menu: the transforms of a text entry, then "Copy".
    QMenu* contextMenu(const ClipboardEntry& entry, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeSearchBar();
    QWidget* makeFooter();
    void showResults();
    void showEmptyState();
    void showFooter();
    void showSelection();
    void focusSearch();

    ClipboardPanelModel& m_model;
    Actions m_actions;
    ClipboardResultRows* m_rows = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    QStackedWidget* m_stack = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_emptyHost = nullptr;
    QWidget* m_emptyState = nullptr;
    QWidget* m_notice = nullptr;
    QHBoxLayout* m_noticeRow = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace Features::Clipboard
