#include "UI/Controls/ControlRowView.h"

#include "UI/Controls/ControlSymbolPlate.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/Buttons/PanelButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace UI {

namespace {

const QColor requirementOrange(255, 149, 0);

} // namespace

ControlRowView::ControlRowView(const Shell::Control& control, const ControlsViewHooks& hooks,
                               std::function<void(const QString& id, bool on)> set, QWidget* parent)
    : QWidget(parent)
{
    const bool on = control.isOn();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(10);
    m_symbol = new ControlSymbolPlate(control.symbol, on);
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    layout->addWidget(texts(control, hooks), 1, Qt::AlignTop);
    layout->addSpacing(8);
    m_toggle = new QCheckBox;
    m_toggle->setAccessibleName(control.title);
    showState(on, !control.requirement);
    connect(m_toggle, &QCheckBox::toggled, this, [id = control.id, set = std::move(set)](bool checked) { set(id, checked); });
    layout->addWidget(m_toggle, 0, Qt::AlignTop);
}

void ControlRowView::showState(bool on, bool canSwitchOn)
{
    const QSignalBlocker quiet(m_toggle);
    m_toggle->setChecked(on);
    m_toggle->setEnabled(on || canSwitchOn);
    m_symbol->setOn(on);
}

QWidget* ControlRowView::texts(const Shell::Control& control, const ControlsViewHooks& hooks)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(TextStyle::wrappingLabel(control.title, 12, nullptr, TextStyle::Tone::primary, QFont::Medium));
    layout->addWidget(TextStyle::wrappingLabel(control.summary, 10, nullptr, TextStyle::Tone::secondary));
    if (QWidget* line = requirementLine(control, hooks))
        layout->addWidget(line);
    return column;
}

// The requirement with the pane that fixes it, or in orange when none
// does; the feature's own button where it has one.
QWidget* ControlRowView::requirementLine(const Shell::Control& control, const ControlsViewHooks& hooks)
{
    if (!control.requirement && !control.open)
        return nullptr;
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, control.requirement && !control.fixPane ? 0 : 2, 0, 0);
    layout->setSpacing(6);
    if (control.requirement && !control.fixPane) {
        auto* symbol = new QLabel;
        symbol->setPixmap(
            Symbols::tinted(QStringLiteral("exclamationmark.circle"), requirementOrange, 10, devicePixelRatioF()));
        layout->addWidget(symbol, 0, Qt::AlignTop);
        QLabel* text = TextStyle::wrappingLabel(*control.requirement, 10, nullptr);
        TextStyle::setColour(text, requirementOrange);
        layout->addWidget(text, 1);
        return line;
    }
    if (control.requirement) {
        layout->addWidget(TextStyle::wrappingLabel(*control.requirement, 10, nullptr, TextStyle::Tone::secondary));
        m_setButton = new PanelButton(QStringLiteral("Set…"));
        const Shell::SettingsPane pane = *control.fixPane;
        m_setButton->setToolTip(QStringLiteral("Opens %1 settings").arg(hooks.paneName ? hooks.paneName(pane) : QString()));
        m_setButton->setAccessibleName(QStringLiteral("Set a shortcut for ") + control.title);
        connect(m_setButton, &QAbstractButton::clicked, this, [show = hooks.showSettings, pane] {
            if (show)
                show(pane);
        });
        layout->addWidget(m_setButton);
    }
    if (control.open) {
        m_openButton = new PanelButton(QStringLiteral("Open"));
        m_openButton->setAccessibleName(QStringLiteral("Open ") + control.title);
        connect(m_openButton, &QAbstractButton::clicked, this, [open = control.open] { open(); });
        layout->addWidget(m_openButton);
    }
    layout->addStretch(1);
    return line;
}

} // namespace UI
