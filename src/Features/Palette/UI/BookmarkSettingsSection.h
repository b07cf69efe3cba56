#pragma once

#include <QWidget>

namespace Core {
class Defaults;
}

class QLabel;
class QVBoxLayout;

namespace Features::Palette {

class BookmarkIndex;
class BookmarkSettingsModel;

// "Browser bookmarks" in the Command Palette settings: a switch per browser
// found on this computer with its last read under its name, and which
// folder cannot be read. Reads again each time it is shown.
class BookmarkSettingsSection : public QWidget {
    Q_OBJECT
public:
    BookmarkSettingsSection(BookmarkIndex& index, Core::Defaults& defaults, QWidget* parent = nullptr);
    // Over a model the caller made, for other ways of telling what is installed.
    explicit BookmarkSettingsSection(BookmarkSettingsModel* model, QWidget* parent = nullptr);

    BookmarkSettingsModel& model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildRows();

    BookmarkSettingsModel* m_model;
    QVBoxLayout* m_rows;
    QLabel* m_refusal;
};

} // namespace Features::Palette
