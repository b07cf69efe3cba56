#include "Features/Input/UI/KeyboardCleaningSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>

#include <cmath>

namespace Features::Input {

KeyboardCleaningSettingsSection::KeyboardCleaningSettingsSection(Parts parts, QWidget* parent)
    : UI::SettingsGroup(QStringLiteral("Keyboard Cleaning"), parent)
{
    Core::SettingsRules& rules = parts.rules;
    if (parts.recorder)
        addRow(QStringLiteral("Cleaning shortcut"), parts.recorder(this));
    m_timeout = new UI::SettingsSlider({15, 600, 15}, rules.read(InputSettings::keyboardCleaningTimeout),
                                       &KeyboardCleaningSettingsSection::duration, this);
    addRow(QStringLiteral("Unlock after"), m_timeout);
    // Saved as it passes; cleaning under way keeps its time.
    connect(m_timeout, &UI::SettingsSlider::valueChanged, this,
            [&rules](double seconds) { rules.write(InputSettings::keyboardCleaningTimeout, seconds); });
    m_mediaKeys = new QCheckBox(QStringLiteral("Also block brightness, volume and playback keys"), this);
    m_mediaKeys->setChecked(rules.read(InputSettings::keyboardCleaningBlocksMediaKeys));
    connect(m_mediaKeys, &QCheckBox::toggled, this,
            [&rules](bool on) { rules.write(InputSettings::keyboardCleaningBlocksMediaKeys, on); });
    addWidget(m_mediaKeys);
    if (parts.accessNote) {
        if (QWidget* note = parts.accessNote(this))
            addWidget(note);
    }
    setFooter(QStringLiteral(
        "The keyboard always comes back by itself after at most ten minutes, even if the overlay cannot be clicked."));
}

QString KeyboardCleaningSettingsSection::duration(double seconds)
{
    const long long whole = std::llround(seconds);
    if (whole <= 59)
        return QStringLiteral("%1s").arg(whole);
    const long long minutes = whole / 60;
    const long long rest = whole % 60;
    return rest == 0 ? QStringLiteral("%1m").arg(minutes) : QStringLiteral("%1m %2s").arg(minutes).arg(rest);
}

QStringList KeyboardCleaningSettingsSection::labels()
{
    return {QStringLiteral("Keyboard Cleaning"), QStringLiteral("Cleaning shortcut"), QStringLiteral("Unlock after"),
            QStringLiteral("Also block brightness, volume and playback keys")};
}

} // namespace Features::Input
