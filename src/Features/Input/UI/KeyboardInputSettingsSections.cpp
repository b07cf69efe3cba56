#include "Features/Input/UI/KeyboardInputSettingsSections.h"

#include "UI/Settings/AppListEditor.h"
#include "UI/Settings/SettingsPicker.h"
#include "Features/Input/UI/InputWayOutSection.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Features::Input {

namespace {

QGroupBox* keyboardPaneSection(const QString& header, QVBoxLayout* into, QWidget* parent)
{
    auto* box = new QGroupBox(header, parent);
    new QVBoxLayout(box);
    into->addWidget(box);
    return box;
}

void keyboardPaneFootnote(QGroupBox* box, const QString& text)
{
    box->layout()->addWidget(UI::TextStyle::settingsNote(text, box));
}

// A block of rows shown only while its switch is on.
QFormLayout* keyboardPaneOptions(QGroupBox* box, QWidget*& block)
{
    block = new QWidget(box);
    auto* form = new QFormLayout(block);
    form->setContentsMargins(0, 0, 0, 0);
    box->layout()->addWidget(block);
    return form;
}

} // namespace

KeyboardInputSettingsSections::KeyboardInputSettingsSections(KeyboardInputSettingsModel::Surroundings model,
                                                             InputPaneParts parts, QWidget* parent)
    : QWidget(parent), m_model(new KeyboardInputSettingsModel(std::move(model), this)), m_parts(std::move(parts))
{
    KeyboardInputSettingsModel& settings = *m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    QGroupBox* debounce = keyboardPaneSection(QStringLiteral("Key debounce"), column, this);
    m_debounce = new QCheckBox(QStringLiteral("Ignore repeated presses from a worn key"), debounce);
    debounce->layout()->addWidget(m_debounce);
    QFormLayout* debounceForm = keyboardPaneOptions(debounce, m_debounceOptions);
    QList<std::pair<QString, QVariant>> times;
    for (int milliseconds : {10, 20, 30, 50, 80, 100})
        times.append({QStringLiteral("%1 ms").arg(milliseconds), milliseconds});
    m_debounceTime = new UI::SettingsPicker(times, [&settings](const QVariant& value) {
        settings.setDebounceMilliseconds(value.toInt());
    }, m_debounceOptions);
    debounceForm->addRow(QStringLiteral("Ignore a second press within"), m_debounceTime);
    m_debounceKeys = new QLineEdit(settings.debounceKeys(), m_debounceOptions);
    m_debounceKeys->setPlaceholderText(QStringLiteral("Every key"));
    m_debounceKeys->setFixedWidth(140);
    debounceForm->addRow(QStringLiteral("Only these keys"), m_debounceKeys);
    keyboardPaneFootnote(debounce, QStringLiteral(
        "A key that types twice on one press is a worn switch. Held keys still repeat: only a press that follows its "
        "own release too closely is dropped. Type the letters to watch, or leave it empty for every key."));

    QGroupBox* super = keyboardPaneSection(QStringLiteral("Super key"), column, this);
    m_superKey = new QCheckBox(QStringLiteral("Use a key as a super key"), super);
    super->layout()->addWidget(m_superKey);
    QFormLayout* superForm = keyboardPaneOptions(super, m_superOptions);
    m_superSource = new UI::SettingsPicker({{QStringLiteral("Caps Lock"), QStringLiteral("capsLock")},
                                         {QStringLiteral("Right Super"), QStringLiteral("rightCommand")},
                                         {QStringLiteral("Right Alt"), QStringLiteral("rightOption")}},
                                        [&settings](const QVariant& value) { settings.setSuperSource(value.toString()); },
                                        m_superOptions);
    superForm->addRow(QStringLiteral("Key"), m_superSource);
    m_superModifiers = new UI::SettingsPicker(
        {{QStringLiteral("Ctrl+Alt+Super"), QStringLiteral("controlOptionCommand")},
         {QStringLiteral("Hyper (with Shift)"), QStringLiteral("hyper")}},
        [&settings](const QVariant& value) { settings.setSuperModifiers(value.toString()); }, m_superOptions);
    superForm->addRow(QStringLiteral("Holding it adds"), m_superModifiers);
    m_superEscape = new QCheckBox(QStringLiteral("Tapped on its own, it presses Escape"), m_superOptions);
    superForm->addRow(m_superEscape);
    keyboardPaneFootnote(super, QStringLiteral(
        "One key held down presses several modifiers at once, for shortcuts no app uses. Caps Lock is turned into F18 "
        "for this until it is switched off or Tessary quits, then it locks capitals again."));

    QGroupBox* quit = keyboardPaneSection(QStringLiteral("Quit and close protection"), column, this);
    m_quit = new QCheckBox(QStringLiteral("Protect against quitting by accident"), quit);
    quit->layout()->addWidget(m_quit);
    QFormLayout* quitForm = keyboardPaneOptions(quit, m_quitOptions);
    m_quitMode = new UI::SettingsPicker({{QStringLiteral("Hold it down"), QStringLiteral("hold")},
                                      {QStringLiteral("Press it twice"), QStringLiteral("twice")}},
                                     [&settings](const QVariant& value) { settings.setQuitMode(value.toString()); },
                                     m_quitOptions);
    quitForm->addRow(QStringLiteral("To quit"), m_quitMode);
    QList<std::pair<QString, QVariant>> holds;
    for (double seconds : {0.3, 0.6, 1.0, 1.5})
        holds.append({QString::asprintf("%.1f s", seconds), seconds});
    m_holdTime = new UI::SettingsPicker(holds, [&settings](const QVariant& value) {
        settings.setQuitSeconds(value.toDouble());
    }, m_quitOptions);
    quitForm->addRow(QStringLiteral("Hold for"), m_holdTime);
    m_holdRow = m_holdTime;
    m_quitClose = new QCheckBox(QStringLiteral("Protect Ctrl+W too"), m_quitOptions);
    quitForm->addRow(m_quitClose);
    m_quitListed = new UI::SettingsPicker({{QStringLiteral("Every app except these"), false},
                                        {QStringLiteral("Only these apps"), true}},
                                       [&settings](const QVariant& value) { settings.setQuitOnlyListed(value.toBool()); },
                                       m_quitOptions);
    quitForm->addRow(QStringLiteral("Apps"), m_quitListed);
    m_quitApps = new UI::AppListEditor({.apps = [&settings] { return settings.quitApps(); },
                                    .setApps = [&settings](const QList<Shell::IgnoredApp>& apps) { settings.setQuitApps(apps); },
                                    .chooseApp = m_parts.chooseApp,
                                    .empty = {}},
                                   m_quitOptions);
    quitForm->addRow(m_quitApps);
    keyboardPaneFootnote(quit, QStringLiteral("Ctrl+Q has to be held, with a ring filling as you do, or pressed "
                                              "twice. Tessary's own Quit is never held back."));

    m_wayOut = new InputWayOutSection(
        QStringLiteral("Every change here runs through Tessary's own input pipeline. Quitting Tessary lets go of the "
                       "keyboard and mouse and gives them back exactly as the kernel sends them, Caps Lock included."),
        [&settings] { settings.turnOffAll(); }, m_parts.anyInputChangeOn,
        [this] { return m_parts.paneChangeOn && m_parts.paneChangeOn() && m_parts.permitted && !m_parts.permitted(); },
        this);
    column->addWidget(m_wayOut);

    connect(m_debounce, &QCheckBox::toggled, &settings, &KeyboardInputSettingsModel::setDebounce);
    connect(m_debounceKeys, &QLineEdit::textEdited, &settings, &KeyboardInputSettingsModel::setDebounceKeys);
    connect(m_superKey, &QCheckBox::toggled, &settings, &KeyboardInputSettingsModel::setSuperKey);
    connect(m_superEscape, &QCheckBox::toggled, &settings, &KeyboardInputSettingsModel::setSuperEscape);
    connect(m_quit, &QCheckBox::toggled, &settings, &KeyboardInputSettingsModel::setQuit);
    connect(m_quitClose, &QCheckBox::toggled, &settings, &KeyboardInputSettingsModel::setQuitClose);
    connect(&settings, &KeyboardInputSettingsModel::changed, this, &KeyboardInputSettingsSections::refresh);
    refresh();
}

void KeyboardInputSettingsSections::refresh()
{
    const KeyboardInputSettingsModel& settings = *m_model;
    const QSignalBlocker blocks[]{QSignalBlocker(m_debounce), QSignalBlocker(m_superKey),
                                  QSignalBlocker(m_superEscape), QSignalBlocker(m_quit), QSignalBlocker(m_quitClose)};
    m_debounce->setChecked(settings.debounce());
    m_debounceOptions->setVisible(settings.debounce());
    m_debounceTime->show(settings.debounceMilliseconds());
    m_superKey->setChecked(settings.superKey());
    m_superOptions->setVisible(settings.superKey());
    m_superSource->show(settings.superSource());
    m_superModifiers->show(settings.superModifiers());
    m_superEscape->setChecked(settings.superEscape());
    m_quit->setChecked(settings.quit());
    m_quitOptions->setVisible(settings.quit());
    m_quitMode->show(settings.quitMode());
    const bool holds = settings.quitMode() == QLatin1String("hold");
    m_holdRow->setVisible(holds);
    if (auto* form = qobject_cast<QFormLayout*>(m_quitOptions->layout()))
        if (QWidget* label = form->labelForField(m_holdRow))
            label->setVisible(holds);
    m_holdTime->show(settings.quitSeconds());
    m_quitClose->setChecked(settings.quitClose());
    m_quitListed->show(settings.quitOnlyListed());
    m_quitApps->setEmptyText(settings.quitOnlyListed() ? QStringLiteral("No apps yet, so nothing is protected.")
                                                       : QStringLiteral("No apps left out."));
    m_wayOut->refresh();
}

} // namespace Features::Input
