#include "Features/WindowSwitcher/UI/SwitcherSettingsSections.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/SwitcherTexts.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::WindowSwitcher {

const Core::GlobalShortcut SwitcherSettingsSections::altTab{48, Core::GlobalShortcut::optionKey, QStringLiteral("\t")};

SwitcherSettingsSections::SwitcherSettingsSections(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), m_dependencies(std::move(dependencies))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(switcherSection());
    layout->addWidget(previewsSection());
    connect(&m_dependencies.service, &WindowSwitcherService::changed, this, &SwitcherSettingsSections::showState);
    showState();
}

SwitcherSettingsSections::~SwitcherSettingsSections() = default;

QWidget* SwitcherSettingsSections::switcherSection()
{
    Core::SettingsRules& rules = m_dependencies.rules;
    auto* box = new QGroupBox(QStringLiteral("App switcher"), this);
    auto* layout = new QVBoxLayout(box);
    m_enabled = new QCheckBox(QStringLiteral("App switcher"), box);
    m_enabled->setChecked(rules.read(WindowSwitcherSettings::enabled));
    layout->addWidget(m_enabled);

    auto* openWith = new QHBoxLayout;
    openWith->setSpacing(6);
    openWith->addWidget(new QLabel(QStringLiteral("Open with"), box));
    openWith->addStretch(1);
    m_useAltTab = new QPushButton(QStringLiteral("Use Alt+Tab"), box);
    openWith->addWidget(m_useAltTab);
    if (m_dependencies.recorder) {
        m_recorder = m_dependencies.recorder(
            box, [this] { return m_dependencies.shortcut->value(); },
            [this](const Shortcut& shortcut) { setShortcut(shortcut); });
        openWith->addWidget(m_recorder);
    } else {
        m_plainShortcut = new QLabel(box);
        openWith->addWidget(m_plainShortcut);
    }
    layout->addLayout(openWith);

    m_commandTab = new QCheckBox(QStringLiteral("Replace Super+Tab"), box);
    m_commandTab->setChecked(rules.read(WindowSwitcherSettings::replacesCommandTab));
    layout->addWidget(m_commandTab);
    m_previews = new QCheckBox(QStringLiteral("Show window previews"), box);
    m_previews->setChecked(rules.read(WindowSwitcherSettings::showsPreviews));
    layout->addWidget(m_previews);

    m_noTrigger = UI::TextStyle::settingsNote(SwitcherTexts::noTrigger(), box, true);
    layout->addWidget(m_noTrigger);
    m_taken = UI::TextStyle::settingsNote(SwitcherTexts::shortcutTaken(), box, true);
    layout->addWidget(m_taken);
    m_noWindowManager = UI::TextStyle::settingsNote(SwitcherTexts::noWindowManager(), box);
    layout->addWidget(m_noWindowManager);
    m_noCompositor = UI::TextStyle::settingsNote(SwitcherTexts::noCompositor(), box);
    layout->addWidget(m_noCompositor);
    layout->addWidget(UI::TextStyle::settingsNote(SwitcherTexts::switcherNote(), box));

    const auto saving = [this](QCheckBox* box, const Core::Setting<bool>& setting) {
        connect(box, &QCheckBox::toggled, this, [this, &setting](bool on) {
            m_dependencies.rules.write(setting, on);
            m_dependencies.reconcile();
            showState();
        });
    };
    saving(m_enabled, WindowSwitcherSettings::enabled);
    saving(m_commandTab, WindowSwitcherSettings::replacesCommandTab);
    saving(m_previews, WindowSwitcherSettings::showsPreviews);
    connect(m_useAltTab, &QPushButton::clicked, this, [this] { setShortcut(altTab); });
    return box;
}

QWidget* SwitcherSettingsSections::previewsSection()
{
    Core::SettingsRules& rules = m_dependencies.rules;
    auto* box = new QGroupBox(QStringLiteral("Task bar previews"), this);
    auto* layout = new QVBoxLayout(box);
    m_dockPreviews = new QCheckBox(QStringLiteral("Show previews over task bar icons"), box);
    m_dockPreviews->setChecked(rules.read(WindowSwitcherSettings::dockPreviews));
    layout->addWidget(m_dockPreviews);
    m_dockThumbnails = new QCheckBox(QStringLiteral("Show window pictures"), box);
    m_dockThumbnails->setChecked(rules.read(WindowSwitcherSettings::dockThumbnails));
    layout->addWidget(m_dockThumbnails);
    layout->addWidget(UI::TextStyle::settingsNote(SwitcherTexts::previewsNote(), box));
    for (const auto& [check, setting] : {std::pair{m_dockPreviews, &WindowSwitcherSettings::dockPreviews},
                                         std::pair{m_dockThumbnails, &WindowSwitcherSettings::dockThumbnails}}) {
        connect(check, &QCheckBox::toggled, this, [this, setting = setting](bool on) {
            m_dependencies.rules.write(*setting, on);
            m_dependencies.reconcile();
            showState();
        });
    }
    return box;
}

void SwitcherSettingsSections::setShortcut(const Shortcut& shortcut)
{
    // Saved, then its owner reconciles: one reconcile.
    m_dependencies.shortcut->set(shortcut);
    showState();
}

void SwitcherSettingsSections::showState()
{
    const bool enabled = m_enabled->isChecked();
    const bool hasShortcut = m_dependencies.shortcut->value().has_value();
    m_useAltTab->setVisible(!hasShortcut);
    if (m_plainShortcut)
        m_plainShortcut->setText(hasShortcut ? m_dependencies.shortcut->value()->displayString() : QString());
    m_commandTab->setEnabled(enabled);
    m_previews->setEnabled(enabled);
    m_dockThumbnails->setEnabled(m_dockPreviews->isChecked());
    m_noTrigger->setVisible(enabled && !hasShortcut && !m_commandTab->isChecked());
    m_taken->setVisible(enabled && m_dependencies.service.isTaken());
    m_noWindowManager->setVisible((enabled || m_dockPreviews->isChecked()) && !m_dependencies.windowManagerRuns());
    const bool wantsPictures = (enabled && m_previews->isChecked())
        || (m_dockPreviews->isChecked() && m_dockThumbnails->isChecked());
    m_noCompositor->setVisible(wantsPictures && !m_dependencies.picturesAvailable());
}

bool SwitcherSettingsSections::showsUseAltTab() const
{
    return !m_useAltTab->isHidden();
}

bool SwitcherSettingsSections::showsNoTriggerWarning() const
{
    return !m_noTrigger->isHidden();
}

bool SwitcherSettingsSections::showsNoCompositorNote() const
{
    return !m_noCompositor->isHidden();
}

bool SwitcherSettingsSections::showsTakenNote() const
{
    return !m_taken->isHidden();
}

} // namespace Features::WindowSwitcher
