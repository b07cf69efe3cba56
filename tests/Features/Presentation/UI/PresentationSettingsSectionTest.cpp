#include "Features/Presentation/UI/PresentationSettingsSection.h"

#include "Core/Automation/ShortcutRunner.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Presentation/PresentationSettings.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using Features::Presentation::PresentationSettings;
using Features::Presentation::PresentationSettingsSection;

namespace {

struct PresentationPaneRig {
    PresentationPaneRig()
    {
        for (const Core::SettingDeclaration& declared : PresentationSettings::declarations())
            rules().store().removeObject(declared.key);
    }

    TemporaryHome home;
    FeatureTestContext features;

    Core::SettingsRules& rules() { return features.defaults().rules(); }
};

QStringList shownWarnings(const QWidget& view)
{
    QStringList warnings;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label->isVisibleTo(&view) && label->text().startsWith(QStringLiteral("\u26A0")))
            warnings.append(label->text());
    return warnings;
}

QCheckBox* presentationToggle(const QWidget& view, const QString& title)
{
    for (QCheckBox* box : view.findChildren<QCheckBox*>())
        if (box->text() == title)
            return box;
    return nullptr;
}

} // namespace

TEST(PresentationSettingsSection, SwitchesStartOnAndEachControlWritesItsKey)
{
    PresentationPaneRig rig;
    std::optional<QString> recorderOwner;
    QList<std::optional<Core::GlobalShortcut>> saved;
    PresentationSettingsSection view(
        rig.features.defaults(),
        {.readLibrary = {},
         .saveShortcut = [&](const std::optional<Core::GlobalShortcut>& shortcut) { saved.append(shortcut); },
         .recorder = [&](QWidget* parent, const std::optional<QString>& owner, const QString&, auto, auto write) -> QWidget* {
             recorderOwner = owner;
             auto* button = new QPushButton(QStringLiteral("Record"), parent);
             QObject::connect(button, &QPushButton::clicked, button, [write] { write(std::nullopt); });
             return button;
         }});
    EXPECT_EQ(recorderOwner, QStringLiteral("presentationShortcut"));
    QStringList toggles;
    for (const QCheckBox* box : view.findChildren<QCheckBox*>()) {
        toggles.append(box->text());
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
    }
    EXPECT_EQ(toggles, (QStringList{"Hide desktop icons", "Keep the screen on", "Pause clipboard history"}));
    for (const QLineEdit* field : view.findChildren<QLineEdit*>()) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Name of a script in the scripts folder, or empty"));
    }
    for (const Core::SettingDeclaration& declared : PresentationSettings::declarations())
        EXPECT_EQ(rig.rules().store().object(declared.key), std::nullopt) << declared.key.toStdString();

    presentationToggle(view, QStringLiteral("Keep the screen on"))->setChecked(false);
    EXPECT_FALSE(PresentationSettings(rig.features.defaults()).keepsAwake());
    EXPECT_TRUE(PresentationSettings(rig.features.defaults()).hidesDesktop());
    presentationToggle(view, QStringLiteral("Pause clipboard history"))->setChecked(false);
    EXPECT_FALSE(PresentationSettings(rig.features.defaults()).pausesClipboard());
    view.findChildren<QLineEdit*>().first()->setText(QStringLiteral(" Slides On "));
    EXPECT_EQ(PresentationSettings(rig.features.defaults()).startShortcutName(), QStringLiteral(" Slides On "));
    view.findChild<QPushButton*>()->click();
    EXPECT_EQ(saved.size(), 1);
}

TEST(PresentationSettingsSection, NamesWarnOnlyOnceAListedLibraryArrivesAndWithoutOneTheLinuxSentenceShows)
{
    PresentationPaneRig rig;
    rig.rules().write(PresentationSettings::Declared::endShortcutName, QStringLiteral("slides off"));
    {
        PresentationSettingsSection view(rig.features.defaults(),
                                         {.readLibrary = [] { return std::optional(QStringList{QStringLiteral("Slides Off")}); }});
        EXPECT_TRUE(shownWarnings(view).isEmpty());
        ASSERT_TRUE(eventually([&] { return !shownWarnings(view).isEmpty(); }));
        EXPECT_EQ(shownWarnings(view), QStringList{QStringLiteral("\u26A0 No script called \u201Cslides off\u201D in your scripts folder")});
        EXPECT_TRUE(view.footerText().contains(QStringLiteral("Name two of your scripts")));
        view.findChildren<QLineEdit*>().last()->setText(QStringLiteral("Slides Off\t"));
        EXPECT_TRUE(shownWarnings(view).isEmpty());
    }
    PresentationSettingsSection view(rig.features.defaults(), {.readLibrary = [] { return std::optional<QStringList>(); }});
    ASSERT_TRUE(eventually([&] { return view.footerText().contains(Core::ShortcutRunner::noToolSentence()); }));
    EXPECT_FALSE(view.footerText().contains(QStringLiteral("Name two of your scripts")));
    EXPECT_TRUE(shownWarnings(view).isEmpty());
    shownPicture(view, {520, 0}, QStringLiteral("presentation-pane.png"));
}
