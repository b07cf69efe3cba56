#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QPropertyAnimation;
class QStackedWidget;

namespace UI {
class FileIconCache;
class SelectionChip;
}

namespace Shell {
class Action;
class ScriptRun;
}

namespace Features::Palette {

class ArgumentPromptView;
class CommandPaletteModel;
class PaletteFooter;
class PaletteListModel;
class ScriptOutputView;

// What fills the palette's window: the search bar, then one body (a
// script's output, a row's argument prompt, the sectioned rows with their
// footer, or "Nothing matches"). Everything shown comes from the model; the
// view writes back only the typed text and the row under the pointer, and
// runs a clicked row through `onRun`. Keys are the controller's.
class CommandPaletteView : public QWidget {
public:
    static constexpr int width = 620;
    static constexpr int height = 420;
    // The sheet's corners, which the window is cut to where it cannot show
    // through.
    static constexpr qreal cornerRadius = 26;
    // The keyboard selection's scroll.
    static constexpr int scrollMilliseconds = 120;

    CommandPaletteView(CommandPaletteModel& model, Shell::ScriptRun* scriptRun, UI::FileIconCache& icons,
                       std::function<void(const Shell::Action&)> onRun, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QListView* list() const { return m_list; }
    PaletteFooter* footer() const { return m_footer; }
    // The body now shown.
    QWidget* body() const;
    ArgumentPromptView* argumentPrompt() const { return m_argumentPrompt; }
    ScriptOutputView* scriptOutput() const { return m_scriptOutput; }
    QWidget* emptyState() const { return m_empty; }
    // How many times the body has been brought up to date: once for each
    // keystroke, however many of the model's signals it sets off.
    int bodyRefreshes() const { return m_bodyRefreshes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeSearchBar();
    QWidget* makeResults();
    QWidget* makeEmptyState();
    void refreshSearchBar();
    void refreshBody();
    void takeTypedText(const QString& text);
    void followSelection();

    CommandPaletteModel& m_model;
    Shell::ScriptRun* m_scriptRun;
    UI::FileIconCache& m_icons;
    std::function<void(const Shell::Action&)> m_onRun;
    QLabel* m_magnifier = nullptr;
    QLabel* m_argumentChip = nullptr;
    UI::SelectionChip* m_selectionChip = nullptr;
    QLineEdit* m_field = nullptr;
    QStackedWidget* m_bodies = nullptr;
    QListView* m_list = nullptr;
    QPropertyAnimation* m_scroll = nullptr;
    PaletteListModel* m_listModel = nullptr;
    PaletteFooter* m_footer = nullptr;
    QWidget* m_results = nullptr;
    QWidget* m_empty = nullptr;
    ArgumentPromptView* m_argumentPrompt = nullptr;
    ScriptOutputView* m_scriptOutput = nullptr;
    // While the typed text goes to the model, the body waits to follow once.
    bool m_bodyHeld = false;
    bool m_bodyDue = false;
    int m_bodyRefreshes = 0;
};

} // namespace Features::Palette
