#pragma once

#include "Shell/Onboarding/PresetPlan.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace Shell {
class PanelSectionDescriptions;
}

namespace UI {

// What a preset plan would change and the permissions it brings. With a
// cancel action it carries its own margin and the Cancel and apply buttons;
// without one it is a bare preview that its host frames.
class PresetSummaryView : public QWidget {
    Q_OBJECT
public:
    PresetSummaryView(const Shell::PresetPlan& plan, const Shell::PanelSectionDescriptions& sections,
                      const QString& applyTitle, std::function<void()> onApply, std::function<void()> onCancel,
                      QWidget* parent = nullptr);

    // The group titles and notes shown, top to bottom, for tests.
    QStringList shownTexts() const;
    QPushButton* applyButton() const { return m_apply; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void addGroup(QVBoxLayout* details, const QString& title, const QStringList& items, const QString& symbol,
                  const QColor& colour);

    QStringList m_shown;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace UI
