#include "Features/Presentation/UI/PresentationSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Presentation/PresentationSettings.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Presentation {

namespace {

const QString presentationFooterCover = QStringLiteral(
    "Desktop icons are hidden behind your wallpaper, or behind a plain background when the wallpaper is not a picture "
    "file Tessary can show.");
const QString presentationFooterShortcuts = QStringLiteral(
    "Name two of your scripts here, by their file names in Tessary's scripts folder: one runs when presenting starts, "
    "the other when it ends.");
const QString presentationFooterEnd = QStringLiteral(
    "Everything else is put back exactly as it was when presenting ends, or when Tessary quits.");

} // namespace

PresentationSettingsSection::PresentationSettingsSection(Core::Defaults& defaults, Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_defaults(defaults)
{
    using Declared = PresentationSettings::Declared;
    Core::SettingsRules& rules = defaults.rules();
    auto* group = new QGroupBox(QStringLiteral("Presentation mode"), this);
    auto* form = new QFormLayout(group);

    if (dependencies.recorder) {
        form->addRow(QStringLiteral("Start or stop presenting"),
                     dependencies.recorder(
                         group, PresentationSettings::shortcutOwner, QString(),
                         [&defaults] { return PresentationSettings(defaults).shortcut(); },
                         std::move(dependencies.saveShortcut)));
    }
    form->addRow(toggle(QStringLiteral("Hide desktop icons"), Declared::hidesDesktop));
    form->addRow(toggle(QStringLiteral("Keep the screen on"), Declared::keepsAwake));
    // No row for the tray's icons: Linux trays arrange them themselves.
    form->addRow(toggle(QStringLiteral("Pause clipboard history"), Declared::pausesClipboard));

    m_startName = new UI::ShortcutNameField(QStringLiteral("Script to run on starting"), rules.read(Declared::startShortcutName), group);
    m_endName = new UI::ShortcutNameField(QStringLiteral("Script to run on ending"), rules.read(Declared::endShortcutName), group);
    form->addRow(m_startName);
    form->addRow(m_endName);
    connect(m_startName, &UI::ShortcutNameField::textChanged, this,
            [&rules](const QString& text) { rules.write(PresentationSettings::Declared::startShortcutName, text); });
    connect(m_endName, &UI::ShortcutNameField::textChanged, this,
            [&rules](const QString& text) { rules.write(PresentationSettings::Declared::endShortcutName, text); });

    m_footer = UI::TextStyle::settingsNote(QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_footer);
    layout->addStretch();
    refreshFooter();

    if (dependencies.readLibrary)
        m_reading.run(std::move(dependencies.readLibrary),
                      [this](std::optional<QStringList> library) { showLibrary(std::move(library)); });
}

QString PresentationSettingsSection::footerText() const
{
    return m_footer->text();
}

QCheckBox* PresentationSettingsSection::toggle(const QString& title, const Core::Setting<bool>& setting)
{
    auto* box = new QCheckBox(title, this);
    box->setChecked(m_defaults.rules().read(setting));
    connect(box, &QCheckBox::toggled, this, [this, &setting](bool on) { m_defaults.rules().write(setting, on); });
    return box;
}

void PresentationSettingsSection::showLibrary(std::optional<QStringList> library)
{
    m_library = std::move(library);
    m_startName->setLibrary(m_library);
    m_endName->setLibrary(m_library);
    refreshFooter();
}

void PresentationSettingsSection::refreshFooter()
{
    QStringList sentences{presentationFooterCover};
    if (const QString shortcuts = UI::ShortcutNameField::shortcutsSentence(presentationFooterShortcuts, m_library); !shortcuts.isEmpty())
        sentences.append(shortcuts);
    sentences.append(presentationFooterEnd);
    m_footer->setText(sentences.join(QLatin1Char(' ')));
}

} // namespace Features::Presentation
