#include "Features/Clipboard/UI/ClipboardSettingsPane.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardAutoClear.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/UI/ClipboardRetentionPicker.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/AppListEditor.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsPicker.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Clipboard {

namespace {

using Declared = ClipboardSettings::Declared;

} // namespace

ClipboardSettingsPane::ClipboardSettingsPane(Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(historySection());
    column->addWidget(autoClearSection());
    column->addWidget(keepSection());
    column->addWidget(neverRecordSection());
    column->addStretch();
}

QCheckBox* ClipboardSettingsPane::settingSwitch(QWidget* parent, const QString& title, const Core::Setting<bool>& setting,
                                                std::function<void()> then)
{
    Core::SettingsRules& rules = m_parts.settings.defaults().rules();
    auto* box = new QCheckBox(title, parent);
    box->setChecked(rules.read(setting));
    connect(box, &QCheckBox::toggled, this, [&rules, &setting, then = std::move(then)](bool on) {
        rules.write(setting, on);
        if (then)
            then();
    });
    return box;
}

QWidget* ClipboardSettingsPane::historySection()
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Clipboard history"), this);
    m_history = settingSwitch(group, QStringLiteral("Clipboard history"), Declared::historyEnabled, m_parts.reconcile);
    group->addWidget(m_history);
    group->addWidget(settingSwitch(group, QStringLiteral("Paste straight into the app in front"), Declared::pasteOnSelect));
    const UI::KeyedRecorder& recorder = m_parts.recorder;
    // The warning follows the panel's registration after each change.
    if (m_parts.panelRecorder)
        group->addRow(QStringLiteral("Panel shortcut"), m_parts.panelRecorder(group, [this] { showTaken(); }));
    m_taken = group->addWarning();
    if (recorder)
        group->addRow(QStringLiteral("Paste as plain text"),
                      recorder(group, Declared::plainTextPasteShortcut, QStringLiteral("clipboardPlainTextPasteShortcut"),
                               std::nullopt));
    if (m_parts.accessibilityTrusted && !m_parts.accessibilityTrusted()) {
        m_accessNote = new UI::PermissionNote(Core::TessaryPermission::accessibility,
                                              QStringLiteral("Without Accessibility, picking an entry copies it for you "
                                                             "to paste."),
                                              m_parts.openPermissions, group);
        group->addWidget(m_accessNote);
    }
    group->setFooter(QStringLiteral("Paste as plain text has no shortcut until you set one, so apps that already use "
                                    "Alt+Shift+Super+V keep it."));
    showTaken();
    return group;
}

void ClipboardSettingsPane::showTaken()
{
    const bool taken = m_parts.panelShortcutTaken && m_parts.panelShortcutTaken();
    m_taken->setText(taken ? QStringLiteral("Another app already uses that combination, so it will not open the panel.")
                           : QString());
    m_taken->setVisible(taken);
}

QWidget* ClipboardSettingsPane::autoClearSection()
{
    Core::SettingsRules& rules = m_parts.settings.defaults().rules();
    ClipboardAutoClear& autoClear = m_parts.autoClear;
    auto* group = new UI::SettingsGroup(QStringLiteral("Auto clear"), this);
    // "Never" is stored as 0.
    m_autoClear = new UI::SettingsPicker({{QStringLiteral("Never"), 0.0},
                                          {QStringLiteral("1 minute"), 60.0},
                                          {QStringLiteral("5 minutes"), 300.0},
                                          {QStringLiteral("30 minutes"), 1800.0},
                                          {QStringLiteral("1 hour"), 3600.0}},
                                         [&rules, &autoClear](const QVariant& seconds) {
                                             rules.write(Declared::autoClearInterval, seconds.toDouble());
                                             autoClear.start();
                                         },
                                         group);
    m_autoClear->show(rules.read(Declared::autoClearInterval));
    group->addRow(QStringLiteral("Empty the clipboard after"), m_autoClear);
    group->addWidget(settingSwitch(group, QStringLiteral("Empty it when the computer sleeps"), Declared::clearsOnSleep,
                                   [&autoClear] { autoClear.start(); }));
    group->addWidget(settingSwitch(group, QStringLiteral("Remove tracking from copied links"),
                                   Declared::cleansTrackingParameters));
    group->setFooter(QStringLiteral(
        "Empties the system clipboard, never the history, so a password copied an hour ago is not still waiting to be "
        "pasted. Link cleaning drops utm_ and ad click identifiers and leaves anything it is unsure of, such as a "
        "YouTube timestamp."));
    return group;
}

QWidget* ClipboardSettingsPane::keepSection()
{
    Core::SettingsRules& rules = m_parts.settings.defaults().rules();
    ClipboardHistoryService& history = m_parts.history;
    auto* group = new UI::SettingsGroup(QStringLiteral("History"), this);
    m_keep = new QSpinBox(group);
    m_keep->setRange(10, 2000);
    m_keep->setSingleStep(10);
    m_keep->setSuffix(QStringLiteral(" entries"));
    m_keep->setValue(rules.read(Declared::maxEntries));
    // Each step trims at once; pinned entries stay.
    connect(m_keep, &QSpinBox::valueChanged, this, [&rules, &history](int entries) {
        rules.write(Declared::maxEntries, entries);
        history.applyEntryLimit();
    });
    group->addRow(QStringLiteral("Keep"), m_keep);
    group->addWidget(new ClipboardRetentionPicker(rules, [&history] { history.applyRetention(QDateTime::currentDateTime()); },
                                                  group));

    // "Advanced", folded each time the pane is made.
    auto* advanced = new QToolButton(group);
    advanced->setText(QStringLiteral("Advanced"));
    advanced->setCheckable(true);
    advanced->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    advanced->setArrowType(Qt::RightArrow);
    advanced->setAutoRaise(true);
    group->addWidget(advanced);
    auto* folded = new QWidget(group);
    auto* foldedForm = new UI::SettingsGroup(QString(), folded);
    foldedForm->setFlat(true);
    auto* foldedColumn = new QVBoxLayout(folded);
    foldedColumn->setContentsMargins(0, 0, 0, 0);
    foldedColumn->addWidget(foldedForm);
    m_poll = new UI::SettingsSlider({0.2, 5.0, 0.1}, rules.read(Declared::pollInterval),
                                    [](double seconds) { return UI::SettingsSlider::seconds(seconds, 1); }, foldedForm);
    foldedForm->addRow(QStringLiteral("Check for copies every"), m_poll);
    folded->hide();
    group->addWidget(folded);
    connect(advanced, &QToolButton::toggled, this, [advanced, folded](bool open) {
        advanced->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        folded->setVisible(open);
    });
    // Saved as it passes; the monitor starts again at the new pace once the
    // slider is let go.
    connect(m_poll, &UI::SettingsSlider::valueChanged, this,
            [&rules](double seconds) { rules.write(Declared::pollInterval, seconds); });
    connect(m_poll, &UI::SettingsSlider::settled, this, [&history, reconcile = m_parts.reconcile](double) {
        if (!history.isRunning())
            return;
        history.stop();
        if (reconcile)
            reconcile();
    });
    group->setFooter(QStringLiteral("Pinned entries are never dropped, whatever the limit says."));
    return group;
}

QWidget* ClipboardSettingsPane::neverRecordSection()
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Never record"), this);
    group->addWidget(settingSwitch(group, QStringLiteral("Skip copies made while a password field has focus"),
                                   Declared::ignoreDuringSecureInput));
    group->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("A password field is known only in apps that report their focus on the accessibility bus."), group));
    group->addWidget(settingSwitch(group, QStringLiteral("Skip copies marked private by the app"), Declared::ignoreConcealed));
    group->addWidget(settingSwitch(group, QStringLiteral("Skip anything that looks like a credential"),
                                   Declared::ignoreSecretLooking));

    group->addWidget(UI::TextStyle::label(QStringLiteral("Never record copies from these apps"), 13, group));
    ClipboardSettings& settings = m_parts.settings;
    m_ignored = new UI::AppListEditor(
        {.apps = [this] { return storedIgnoredApps(); },
         .setApps = [&settings](const QList<Shell::IgnoredApp>& apps) {
             const QStringList ids = Shell::IgnoredApp::identifiers(apps);
             settings.setIgnoredDesktopIDs(QSet<QString>(ids.cbegin(), ids.cend()));
         },
         .chooseApp = [installed = m_parts.installedApps](QWidget* parent) {
             return UI::AppListEditor::chooseInstalled(
                 parent, installed ? installed() : QList<Shell::IgnoredApp>{},
                 {.title = QStringLiteral("Ignore an App"),
                  .label = QStringLiteral("Copies made in this app are never recorded."),
                  .button = QStringLiteral("Ignore")});
         },
         .empty = QStringLiteral("No apps. Password managers mark their copies private, which the switch above already "
                                 "skips.")},
        group);
    group->addWidget(m_ignored);

    m_keptOut = new QLabel(QString::number(m_parts.history.blockedCount()), group);
    m_keptOut->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    UI::TextStyle::setTone(m_keptOut, UI::TextStyle::Tone::secondary);
    connect(&m_parts.history, &ClipboardHistoryService::blockedCountChanged, m_keptOut,
            [label = m_keptOut](int count) { label->setText(QString::number(count)); });
    group->addRow(QStringLiteral("Kept out since launch"), m_keptOut);
    group->setFooter(QStringLiteral("The credential check is narrow on purpose, so nothing you meant to keep goes missing. "
                                    "Only the count is kept, never any part of what was skipped."));
    return group;
}

QList<Shell::IgnoredApp> ClipboardSettingsPane::storedIgnoredApps() const
{
    const QList<Shell::IgnoredApp> installed = m_parts.installedApps ? m_parts.installedApps() : QList<Shell::IgnoredApp>{};
    QList<Shell::IgnoredApp> apps;
    for (const QString& id : m_parts.settings.ignoredDesktopIDs()) {
        QString name = id;
        for (const Shell::IgnoredApp& app : installed)
            if (app.desktopID == id)
                name = app.name;
        apps.append({id, name});
    }
    return Shell::IgnoredApp::sorted(std::move(apps));
}

QStringList ClipboardSettingsPane::labels()
{
    return {QStringLiteral("Clipboard history"), QStringLiteral("Paste straight into the app in front"),
            QStringLiteral("Panel shortcut"), QStringLiteral("Paste as plain text"), QStringLiteral("Auto clear"),
            QStringLiteral("Empty the clipboard after"), QStringLiteral("Empty it when the computer sleeps"),
            QStringLiteral("Remove tracking from copied links"), QStringLiteral("History"), QStringLiteral("Keep"),
            QStringLiteral("Keep for"), QStringLiteral("Advanced"), QStringLiteral("Check for copies every"),
            QStringLiteral("Never record"), QStringLiteral("Skip copies made while a password field has focus"),
            QStringLiteral("Skip copies marked private by the app"),
            QStringLiteral("Skip anything that looks like a credential"),
            QStringLiteral("Never record copies from these apps"), QStringLiteral("Kept out since launch")};
}

} // namespace Features::Clipboard
