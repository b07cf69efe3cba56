#include "Features/Clipboard/UI/ClipboardRetentionPicker.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "UI/Settings/SettingsPicker.h"

#include <QFormLayout>

namespace Features::Clipboard {

ClipboardRetentionPicker::ClipboardRetentionPicker(Core::SettingsRules& rules, std::function<void()> applyRetention,
                                                   QWidget* parent)
    : QWidget(parent)
{
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    m_picker = new UI::SettingsPicker({{QStringLiteral("Forever"), 0},
                                       {QStringLiteral("1 day"), 1},
                                       {QStringLiteral("7 days"), 7},
                                       {QStringLiteral("30 days"), 30}},
                                      [&rules, applyRetention = std::move(applyRetention)](const QVariant& days) {
                                          rules.write(ClipboardSettings::Declared::retentionDays, days.toInt());
                                          if (applyRetention)
                                              applyRetention();
                                      },
                                      this);
    // Anything but the three periods reads as forever.
    m_picker->show(rules.read(ClipboardSettings::Declared::retentionDays));
    form->addRow(QStringLiteral("Keep for"), m_picker);
}

} // namespace Features::Clipboard
