#include "Features/Timers/UI/FocusTimerSettingsSection.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Core/Settings/Defaults.h"
#include "Features/Timers/TimersSettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Features::Timers {

namespace {

const QString focusFooterStart = QStringLiteral(
    "The long break replaces the short one after that many work sessions, counted until you stop focus or the day ends.");
const QString focusFooterShortcuts = QStringLiteral(
    "Linux lets no app switch Do Not Disturb on, so name two of your own Shortcuts here: one using Set Focus to turn it on "
    "for a work stretch, and one to turn it off when the work stretch ends, whether it finished, was skipped or was stopped.");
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

    form->addRow(shortcutField(QStringLiteral("Shortcut to run when focus starts"), rules.read(Declared::focusStartShortcutName), m_startName, m_startWarning));
    form->addRow(shortcutField(QStringLiteral("Shortcut to run when focus ends"), rules.read(Declared::focusEndShortcutName), m_endName, m_endWarning));

    m_footer = new QLabel(this);
    m_footer->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_footer);
    layout->addStretch();
    refreshWarnings();

    connect(m_every, &QComboBox::currentIndexChanged, this, [this, &rules] {
        const int every = m_every->currentData().toInt();
        rules.write(TimersSettings::Declared::focusLongBreakEvery, every);
        m_lengthRow->setVisible(every >= 1);
    });
    connect(m_length, &QSpinBox::valueChanged, this, [&rules](int minutes) { rules.write(TimersSettings::Declared::focusLongBreakMinutes, minutes); });
    connect(m_startName, &QLineEdit::textChanged, this, [this, &rules](const QString& text) {
        rules.write(TimersSettings::Declared::focusStartShortcutName, text);
        refreshWarnings();
    });
    connect(m_endName, &QLineEdit::textChanged, this, [this, &rules](const QString& text) {
        rules.write(TimersSettings::Declared::focusEndShortcutName, text);
        refreshWarnings();
    });
    if (readLibrary)
        m_reading.run(std::move(readLibrary), [this](std::optional<QStringList> library) { showLibrary(std::move(library)); });
}

QWidget* FocusTimerSettingsSection::shortcutField(const QString& title, const QString& initial, QLineEdit*& field, QLabel*& warning)
{
    auto* box = new QWidget(this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(new QLabel(title, box));
    field = new QLineEdit(initial, box);
    field->setPlaceholderText(QStringLiteral("Name of a Shortcut, or empty"));
    field->setAccessibleName(title);
    stack->addWidget(field);
    warning = new QLabel(box);
    warning->setStyleSheet(QStringLiteral("color: rgb(255, 149, 0); font-size: 11pt;"));
    warning->setVisible(false);
    stack->addWidget(warning);
    return box;
}

QString FocusTimerSettingsSection::missingWarning(const QString& name, const std::optional<std::optional<QStringList>>& library)
{
    const QString trimmed = Base::trimmedOfSpacesAndTabs(name);
    if (trimmed.isEmpty() || !library || !*library || (*library)->contains(trimmed))
        return QString();
    return QStringLiteral("No Shortcut called \u201C") + trimmed + QStringLiteral("\u201D in your library");
}

void FocusTimerSettingsSection::showLibrary(std::optional<QStringList> library)
{
    m_library = std::move(library);
    refreshWarnings();
}

void FocusTimerSettingsSection::refreshWarnings()
{
    const bool unlisted = m_library && !*m_library;
    const auto show = [this](QLabel* label, const QString& name) {
        const QString text = missingWarning(name, m_library);
        label->setText(QStringLiteral("\u26A0 ") + text);
        label->setVisible(!text.isEmpty());
    };
    show(m_startWarning, m_startName->text());
    show(m_endWarning, m_endName->text());
    // Until the library answers, no sentence about Shortcuts either way.
    const QString shortcuts = unlisted ? Core::ShortcutRunner::noToolSentence() : m_library ? focusFooterShortcuts : QString();
    m_footer->setText(QStringList{focusFooterStart, shortcuts, focusFooterEnd}.filter(QRegularExpression(QStringLiteral("."))).join(QLatin1Char(' ')));
}

} // namespace Features::Timers
