#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Features::Windows {

class WindowService;

// The saved layouts, each to apply or remove, and the row that captures the
// windows as they are under a new name; Capture waits for a name and for
// room (twelve are kept). Errors show in the section around it.
class WindowLayoutsEditor : public QWidget {
    Q_OBJECT
public:
    explicit WindowLayoutsEditor(WindowService& service, QWidget* parent = nullptr);
    ~WindowLayoutsEditor() override;

    // For tests.
    QLineEdit* nameField() const { return m_name; }
    QPushButton* captureButton() const { return m_capture; }
    bool showsEmptyState() const;
    bool showsLimit() const;
    // Each row's name and summary, and its buttons, in list order.
    QStringList shownRows() const;
    QList<QPushButton*> rowButtons(const QString& text) const;

    // Spaces and tabs off both ends; other white space stays.
    static QString trimmedName(const QString& typed);

private:
    QWidget* layoutRow(qsizetype index);
    void showLayouts();
    void showCaptureState();

    WindowService& m_service;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_capture = nullptr;
    QLabel* m_limit = nullptr;
};

} // namespace Features::Windows
