#pragma once

#include <QGroupBox>

class QFormLayout;
class QLabel;
class QPushButton;

namespace UI {

// One section of a settings pane: a header, labelled and whole-width rows in
// the order they are added, and a footer note below them.
class SettingsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit SettingsGroup(const QString& header, QWidget* parent = nullptr);

    void addRow(const QString& label, QWidget* field);
    void addWidget(QWidget* row);
    // A push button at its own width on a row of its own, at the leading edge.
    QPushButton* addButton(const QString& title);
    // An orange warning row, hidden while its text is empty.
    QLabel* addWarning();
    void setFooter(const QString& text);
    QString footerText() const;
    QFormLayout* form() const { return m_form; }

private:
    QFormLayout* m_form = nullptr;
    QLabel* m_footer = nullptr;
};

} // namespace UI
