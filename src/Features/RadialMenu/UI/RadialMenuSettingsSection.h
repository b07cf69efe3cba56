#pragma once

#include "Features/RadialMenu/RadialMenuLauncher.h"
#include "Features/RadialMenu/RadialMenuModel.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace UI {
class FilePicker;
}

namespace Features::RadialMenu {

class RadialMenuStore;
class RadialMenuView;

// The radial menu's settings: its shortcut, how many wedges, a small copy of
// the ring, and a row per wedge to give it a palette row or a pinned file,
// rename, move or clear it; below, going back to the favourites or filling
// an empty ring with suggestions. Keeps nothing itself: every change goes to
// the store, and the section redraws from what the store publishes.
class RadialMenuSettingsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr double previewScale = 0.62;

    struct Dependencies {
        // Every palette row; none leaves choosing and the suggestions out.
        RadialMenuLauncher::Catalogue catalogue;
        UI::ShortcutRecorderMaker recorder;
        UI::FilePicker& filePicker;
        RadialMenuModel::IconLookup lookIcon;
        // Asks for a row among those given; nothing when cancelled. The
        // chooser dialog unless a test answers.
        std::function<std::optional<Shell::Action>(QWidget* parent, const QList<Shell::Action>& catalogue)> choose = {};
    };

    RadialMenuSettingsSection(RadialMenuStore& store, Dependencies dependencies, QWidget* parent = nullptr);
    ~RadialMenuSettingsSection() override;

    // "3. Right": a wedge's number and direction on a ring of `count`.
    static QString positionText(int index, int count);

    // What the wedge menu's items do, public for tests.
    void chooseAction(int index);
    void pinFile(int index);
    void applySuggested();

    const RadialMenuModel& preview() const { return *m_preview; }
    // The rows as shown: position text, then the label field's text or
    // "Empty".
    QStringList rowTexts() const;
    // The wedge menu of a row, as the row's button opens it.
    QList<QAction*> rowMenu(int index) const;
    bool showsTakenWarning() const;
    QString statusText() const;
    bool showsFollowFavourites() const;
    bool showsSuggested() const;

private:
    struct Row;

    void refresh();
    void reloadPreview();
    void rebuildRows();
    void refreshRow(Row& row);
    QIcon icon(const RadialWedge& wedge) const;

    RadialMenuStore& m_store;
    Dependencies m_dependencies;
    std::unique_ptr<RadialMenuModel> m_preview;
    RadialMenuView* m_previewView = nullptr;
    QWidget* m_takenRow = nullptr;
    QComboBox* m_count = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QWidget* m_rowsHolder = nullptr;
    QList<Row*> m_rows;
    QLabel* m_status = nullptr;
    QPushButton* m_follow = nullptr;
    QPushButton* m_suggest = nullptr;
};

} // namespace Features::RadialMenu
