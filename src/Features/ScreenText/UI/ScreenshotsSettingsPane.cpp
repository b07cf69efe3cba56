#include "Features/ScreenText/UI/ScreenshotsSettingsPane.h"

#include "Core/Permissions/TessaryPermission.h"
#include "Core/Settings/Defaults.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Settings/UserDefaults.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsPicker.h"

#include <QVBoxLayout>

namespace Features::ScreenText {

ScreenshotsSettingsPane::ScreenshotsSettingsPane(const Parts& parts, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* screenshots = new UI::SettingsGroup(QStringLiteral("Screenshots"), this);
    QList<std::pair<QString, QVariant>> choices;
    for (const CaptureFollowUp followUp : CaptureFollowUps::all())
        choices.append({label(followUp), CaptureFollowUps::rawValue(followUp)});
    Core::Defaults& defaults = parts.defaults;
    auto* picker = new UI::SettingsPicker(
        choices,
        [&defaults](const QVariant& raw) {
            defaults.store().setObject(ScreenTextSettings::followUp, Platform::SettingsValue(raw.toString()));
        },
        screenshots);
    picker->show(CaptureFollowUps::rawValue(
        CaptureFollowUps::fromSetting(defaults.store().string(ScreenTextSettings::followUp))));
    screenshots->addRow(QStringLiteral("After a screenshot"), picker);
    // Read as the pane is made; X11 never refuses it.
    if (!parts.permissions.canRecordScreen())
        screenshots->addWidget(new UI::PermissionNote(
            Core::TessaryPermission::screenRecording,
            QStringLiteral("Every screenshot needs Screen Recording. Reading text from an image you already have does not."),
            parts.openPermissions, screenshots));
    screenshots->setFooter(QStringLiteral("Saved captures go to the folder the desktop saves screenshots to, so they "
                                          "appear under Recent Files ready to drag out."));
    column->addWidget(screenshots);

    auto* shortcuts = new UI::SettingsGroup(QStringLiteral("Shortcuts"), this);
    if (parts.recorder) {
        for (const ShortcutRow& row : shortcutRows())
            shortcuts->addRow(row.label, parts.recorder(shortcuts, row.key, row.owner, std::nullopt));
    }
    shortcuts->setFooter(QStringLiteral("None are set out of the box, so the desktop's own screenshot keys stay its "
                                        "own; every capture is also in the palette."));
    column->addWidget(shortcuts);
}

QString ScreenshotsSettingsPane::label(CaptureFollowUp followUp)
{
    switch (followUp) {
    case CaptureFollowUp::actions: return QStringLiteral("Show what to do with it");
    case CaptureFollowUp::copy: return QStringLiteral("Copy to the clipboard");
    case CaptureFollowUp::save: return QStringLiteral("Save to the screenshots folder");
    case CaptureFollowUp::pin: return QStringLiteral("Pin it on screen");
    case CaptureFollowUp::annotate: return QStringLiteral("Open it to annotate");
    case CaptureFollowUp::text: return QStringLiteral("Copy the text in it");
    case CaptureFollowUp::code: return QStringLiteral("Read the QR code in it");
    }
    return {};
}

const QList<ScreenshotsSettingsPane::ShortcutRow>& ScreenshotsSettingsPane::shortcutRows()
{
    static const QList<ShortcutRow> rows{
        {QStringLiteral("Screenshot an area"), ScreenTextSettings::areaShortcut, QStringLiteral("captureAreaShortcut")},
        {QStringLiteral("Screenshot a window"), ScreenTextSettings::windowShortcut, QStringLiteral("captureWindowShortcut")},
        {QStringLiteral("Screenshot the screen"), ScreenTextSettings::screenShortcut, QStringLiteral("captureScreenShortcut")},
        {QStringLiteral("Record the screen"), ScreenTextSettings::recordShortcut, QStringLiteral("captureRecordShortcut")},
        {QStringLiteral("Scrolling screenshot"), ScreenTextSettings::scrollingShortcut,
         QStringLiteral("captureScrollingShortcut")},
    };
    return rows;
}

QStringList ScreenshotsSettingsPane::labels()
{
    QStringList labels{QStringLiteral("After a screenshot")};
    for (const ShortcutRow& row : shortcutRows())
        labels.append(row.label);
    labels << QStringLiteral("Screenshots") << QStringLiteral("Shortcuts");
    return labels;
}

} // namespace Features::ScreenText
