#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace Features::Shortcuts {

// The field that records a global shortcut: clicked (or Return, Space), it
// takes the next combination with Command, Option or Control. While it
// records every global hot key of the application is suspended, and
// combinations that would be shortcuts of this window (Ctrl+W) are recorded
// rather than performed. It writes nothing itself: `onChange` does.
class ShortcutRecorderField : public QWidget {
    Q_OBJECT
public:
    using Shortcut = std::optional<Core::GlobalShortcut>;

    struct Hooks {
        std::function<void()> suspendHotKeys;
        std::function<void()> resumeHotKeys;
        // Speaks a sentence through assistive technologies.
        std::function<void(const QString&)> announce;
        // Runs `work` on the GUI thread after `ms`.
        std::function<void(int ms, std::function<void()> work)> later;
    };

    static constexpr int noticeMs = 3000;
    static const QString instruction;

    explicit ShortcutRecorderField(Hooks hooks, QWidget* parent = nullptr);
    ~ShortcutRecorderField() override;

    std::function<void(const Shortcut&)> onChange;
    // The name of whoever already uses the candidate, or none.
    std::function<std::optional<QString>(const Core::GlobalShortcut& candidate, const Shortcut& current)> refusal;

    const Shortcut& shortcut() const { return m_shortcut; }
    void setShortcut(const Shortcut& shortcut);
    const QString& label() const { return m_label; }
    void setLabel(const QString& label);
    const std::optional<QString>& problem() const { return m_problem; }
    void setProblem(const std::optional<QString>& problem);
    const std::optional<QString>& notice() const { return m_notice; }
    bool isRecording() const { return m_recording; }

    // What the field shows: "Press keys", the notice, the keys or "Click to set".
    QString displayText() const;
    // What assistive technologies read as the field's value.
    QString accessibleValue() const;
    // Whether the shown text fits the field uncut.
    bool showsWholeText() const;

    void startRecording();
    void clear();

    // 120 by 22, wider where the keys bound need it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setRecording(bool recording);
    void record(const QKeyEvent& event);
    void showNotice(const QString& notice);
    bool showsClearButton() const;
    bool warns() const;
    QRectF clearButtonRect() const;
    // Where the text is drawn, past the warning sign and the clear mark.
    QRectF textRect() const;
    QFont textFont() const;
    void refreshToolTip();
    void announce(const QString& text) const;

    Hooks m_hooks;
    Shortcut m_shortcut;
    QString m_label = QStringLiteral("Keyboard shortcut");
    std::optional<QString> m_problem;
    std::optional<QString> m_notice;
    int m_noticeGeneration = 0;
    bool m_recording = false;
};

} // namespace Features::Shortcuts
