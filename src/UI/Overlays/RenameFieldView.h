#pragma once

#include "UI/Kit/KeyablePanel.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace UI {

// The rename field's content: the item's icon and name above an editable
// field holding the name, and one line under it that says what the keys do
// or why a name was refused. Return commits, Escape cancels; both keys are
// consumed. Leaving the window cancels too.
class RenameFieldView : public KeyablePanel {
    Q_OBJECT
public:
    static constexpr int width = 380;
    static constexpr int height = 110;

    RenameFieldView(Platform::OwnWindows& windows, const QString& path, int selectedLength,
                    std::function<void(const QString& typed)> commit, std::function<void()> cancel,
                    QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QLabel* message() const { return m_message; }

    // Focus in the field with the name part selected.
    void selectName();
    // The refusal in place of the key hint, in orange; the field keeps its text.
    void showRefusal(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLineEdit* m_field;
    QLabel* m_message;
    int m_selectedLength;
    std::function<void(const QString&)> m_commit;
    std::function<void()> m_cancel;
    QPoint m_dragOffset;
    bool m_wasActive = false;
};

} // namespace UI
