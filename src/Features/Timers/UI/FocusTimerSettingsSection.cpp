#include "Features/Timers/UI/FocusTimerSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Features/Timers/TimersSettings.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/ShortcutNameField.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Features::Timers {

namespace {

const QString focusFooterStart = QStringLiteral(
    "The long break replaces the short one after that many work sessions, counted until you stop focus or the day ends.");
const QString focusFooterShortcuts = QStringLiteral(
    "Name two of your scripts here, by their file names in Tessary's scripts folder: one runs when a work stretch starts, "
    "the other when it ends, whether it finished, was skipped or was stopped.");
const QString focusFooterEnd = QStringLiteral("A session already running keeps the lengths it started with.");

} // namespace

FocusTimerSettingsSection::FocusTimerSettingsSection(TimersSettings& settings, ReadLibrary readLibrary, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    using Declared = TimersSettings::Declared;
    Core::SettingsRules& rules = settings.defaults().rules();
    auto* group = new QGroupBox(QStringLiteral("Focus timer"), this);
    auto* form = new QFormLayout(group);

    m_every = new QComboBox(group);
    m_every->addItem(QStringLiteral("Never"), 0);
    for (int every = 2; every <= 8; ++every)
        m_every->addItem(QString::number(every) + QStringLiteral(" sessions"), every);
    m_every->setCurrentIndex(std::max(0, m_every->findData(rules.read(Declared::focusLongBreakEvery))));
    form->addRow(QStringLiteral("Long break after"), m_every);

    m_lengthRow = new QWidget(group);
    auto* lengthLayout = new QHBoxLayout(m_lengthRow);
    lengthLayout->setContentsMargins(0, 0, 0, 0);
    lengthLayout->addWidget(new QLabel(QStringLiteral("Long break length"), m_lengthRow));
    lengthLayout->addStretch();
    m_length = new QSpinBox(m_lengthRow);
    m_length->setRange(5, 60);
    m_length->setSingleStep(5);
    m_length->setSuffix(QStringLiteral(" min"));
    m_length->setValue(rules.read(Declared::focusLongBreakMinutes));
    lengthLayout->addWidget(m_length);
    form->addRow(m_lengthRow);
    m_lengthRow->setVisible(m_every->currentData().toInt() >= 1);

    m_startName = new UI::ShortcutNameField(QStringLiteral("Script to run when focus starts"), rules.read(Declared::focusStartShortcutName), group);
    m_endName = new UI::ShortcutNameField(QStringLiteral("Script to run when focus ends"), rules.read(Declared::focusEndShortcutName), group);
    form->addRow(m_startName);
    form->addRow(m_endName);

    m_footer = UI::TextStyle::settingsNote(QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_footer);
    layout->addStretch();
    refreshFooter();

    connect(m_every, &QComboBox::currentIndexChanged, this, [this, &rules] {
        const int every = m_every->currentData().toInt();
        rules.write(TimersSettings::Declared::focusLongBreakEvery, every);
        m_lengthRow->setVisible(every >= 1);
    });
    connect(m_length, &QSpinBox::valueChanged, this, [&rules](int minutes) { rules.write(TimersSettings::Declared::focusLongBreakMinutes, minutes); });
    connect(m_startName, &UI::ShortcutNameField::textChanged, this,
            [&rules](const QString& text) { rules.write(TimersSettings::Declared::focusStartShortcutName, text); });
    connect(m_endName, &UI::ShortcutNameField::textChanged, this,
            [&rules](const QString& text) { rules.write(TimersSettings::Declared::focusEndShortcutName, text); });
    if (readLibrary)
        m_reading.run(std::move(readLibrary), [this](std::optional<QStringList> library) { showLibrary(std::move(library)); });
}

void FocusTimerSettingsSection::showLibrary(std::optional<QStringList> library)
{
    m_library = std::move(library);
    m_startName->setLibrary(m_library);
    m_endName->setLibrary(m_library);
    refreshFooter();
}

void FocusTimerSettingsSection::refreshFooter()
{
    const QString shortcuts = UI::ShortcutNameField::shortcutsSentence(focusFooterShortcuts, m_library);
    m_footer->setText(QStringList{focusFooterStart, shortcuts, focusFooterEnd}.filter(QRegularExpression(QStringLiteral("."))).join(QLatin1Char(' ')));
}

} // namespace Features::Timers
