#include "UI/Controls/ControlGroupCard.h"

#include "UI/Controls/ControlGroupHeader.h"
#include "UI/Controls/ControlRowView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace UI {

namespace {

// Starts under the texts, not under the icon.
QWidget* controlDivider()
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(40, 0, 0, 0);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setEnabled(false);
    layout->addWidget(line);
    return holder;
}

} // namespace

ControlGroupCard::ControlGroupCard(const Shell::ControlGroup& group, bool collapsed, const ControlsViewHooks& hooks,
                                   std::function<void(const QString& id, bool on)> set, QWidget* parent)
    : PanelCard(new QWidget, parent)
{
    auto* layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new ControlGroupHeader(group.title, group.enabledCount(), static_cast<int>(group.controls.size()),
                                      collapsed);
    connect(m_header, &QAbstractButton::clicked, this, &ControlGroupCard::headerPressed);
    layout->addWidget(m_header);
    if (collapsed)
        return;
    layout->addSpacing(6);
    for (const Shell::Control& control : group.controls) {
        if (!m_rows.isEmpty())
            layout->addWidget(controlDivider());
        m_rows.append(new ControlRowView(control, hooks, set));
        layout->addWidget(m_rows.last());
    }
}

void ControlGroupCard::showStates(const Shell::ControlGroup& group)
{
    int switchedOn = 0;
    for (qsizetype index = 0; index < group.controls.size(); ++index) {
        const Shell::Control& control = group.controls[index];
        const bool on = control.isOn();
        switchedOn += on ? 1 : 0;
        if (index < m_rows.size())
            m_rows[index]->showState(on, !control.requirement);
    }
    m_header->showCount(switchedOn, static_cast<int>(group.controls.size()));
}

} // namespace UI
