#include "Features/Timers/UI/FocusLengths.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Timers/TimersSettings.h"

#include <QHBoxLayout>
#include <QSpinBox>

#include <algorithm>

namespace Features::Timers {

namespace {

QSpinBox* focusLengthsBox(const QString& prefix, int low, int high, int step, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setPrefix(prefix);
    box->setSuffix(QStringLiteral(" min"));
    box->setValue(value);
    QFont small = box->font();
    small.setPixelSize(11);
    box->setFont(small);
    return box;
}

} // namespace

FocusLengths::FocusLengths(Core::Defaults& defaults, QWidget* parent)
    : QWidget(parent)
{
    using Declared = TimersSettings::Declared;
    Core::SettingsRules& rules = defaults.rules();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_work = focusLengthsBox(QStringLiteral("Work "), 5, 120, 5, rules.read(Declared::focusWorkMinutes), this);
    m_work->setObjectName(QStringLiteral("work"));
    m_work->setAccessibleName(QStringLiteral("Work"));
    m_rest = focusLengthsBox(QStringLiteral("Break "), 1, 60, 1, rules.read(Declared::focusBreakMinutes), this);
    m_rest->setObjectName(QStringLiteral("break"));
    m_rest->setAccessibleName(QStringLiteral("Break"));
    connect(m_work, &QSpinBox::valueChanged, this,
            [&rules](int minutes) { rules.write(Declared::focusWorkMinutes, std::clamp(minutes, 5, 120)); });
    connect(m_rest, &QSpinBox::valueChanged, this,
            [&rules](int minutes) { rules.write(Declared::focusBreakMinutes, std::clamp(minutes, 1, 60)); });
    row->addWidget(m_work);
    row->addWidget(m_rest);
    row->addStretch(1);
}

} // namespace Features::Timers
