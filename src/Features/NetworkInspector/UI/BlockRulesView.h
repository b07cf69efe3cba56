#pragma once

#include "Features/NetworkInspector/BlockRule.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Features::NetworkInspector {

class NetworkInspectorService;

// The block rules popover: the service's rules, each switched on or off or
// removed, and a new rule added from a pattern and an optional app. Every
// change goes through the service, which hands it to the running proxy.
class BlockRulesView : public QWidget {
public:
    explicit BlockRulesView(NetworkInspectorService& service, QWidget* parent = nullptr);

    QLineEdit* patternField() const { return m_pattern; }
    QLineEdit* appField() const { return m_app; }
    QPushButton* addButton() const { return m_add; }
    bool showsPathWarning() const;
    bool showsStoppedNote() const;
    void addRule();

    // The rule the fields describe: the pattern as typed, an app only when
    // it has more than whitespace, switched on.
    static BlockRule draft(const QString& pattern, const QString& app);

private:
    void refresh();
    void refreshRows();

    NetworkInspectorService& m_service;
    QVBoxLayout* m_rows = nullptr;
    QList<BlockRule> m_shownRules;
    bool m_rowsBuilt = false;
    QLineEdit* m_pattern = nullptr;
    QLineEdit* m_app = nullptr;
    QLabel* m_pathWarning = nullptr;
    QLabel* m_stoppedNote = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace Features::NetworkInspector
