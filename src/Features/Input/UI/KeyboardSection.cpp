#include "Features/Input/UI/KeyboardSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Cleaning/KeyboardCleaningService.h"
#include "Features/Input/Cleaning/KeyboardCleaningTexts.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Input {

namespace {

// A note with its marks before it; the first mark shows unless drawn otherwise.
QWidget* keyboardNoteRow(QLabel* text, const QList<QLabel*>& marks)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (QLabel* mark : marks) {
        layout->addWidget(mark, 0, Qt::AlignTop);
        mark->setVisible(mark == marks.first());
    }
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

QLabel* keyboardTick(const QColor& colour)
{
    return UI::PanelStyle::symbol(QStringLiteral("checkmark.circle"), colour, 10);
}

} // namespace

KeyboardSection::KeyboardSection(KeyboardCleaningService& service, const Core::Defaults& defaults,
                                 std::function<void()> onClean, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_defaults(defaults)
{
    setObjectName(QStringLiteral("keyboardSection"));
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* cleaning = new QWidget;
    auto* column = new QVBoxLayout(cleaning);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(UI::PanelStyle::label(QStringLiteral("Keyboard Cleaning"), 13, colours.primary, QFont::Medium));
    QLabel* what = UI::PanelStyle::label(QStringLiteral("Switches off every key so you can wipe the keyboard."), 11,
                                         colours.secondary);
    what->setWordWrap(true);
    titles->addWidget(what);
    column->addLayout(titles);
    column->addWidget(UI::PanelStyle::divider(Qt::Horizontal));
    auto* row = new QHBoxLayout;
    m_button = new UI::PanelButton(QString());
    m_button->setObjectName(QStringLiteral("cleanButton"));
    connect(m_button, &QAbstractButton::clicked, this, [onClean = std::move(onClean)] {
        if (onClean)
            onClean();
    });
    row->addWidget(m_button);
    row->addStretch(1);
    m_shortcut = UI::PanelStyle::label(QString(), 11, colours.tertiary);
    m_shortcut->setObjectName(QStringLiteral("cleaningShortcut"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_shortcut->setFont(mono);
    row->addWidget(m_shortcut);
    column->addLayout(row);
    layout->addWidget(new UI::PanelCard(cleaning));

    auto* notes = new QWidget;
    auto* rows = new QVBoxLayout(notes);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    m_timeout = UI::PanelStyle::label(QString(), 11, colours.secondary);
    m_timeout->setObjectName(QStringLiteral("timeoutNote"));
    rows->addWidget(keyboardNoteRow(m_timeout, {keyboardTick(colours.secondary)}));
    rows->addWidget(keyboardNoteRow(
        UI::PanelStyle::label(QStringLiteral("The touchpad and mouse keep working"), 11, colours.secondary),
        {keyboardTick(colours.secondary)}));
    // Ticked only while the access is given.
    m_accessNote = UI::PanelStyle::label(QString(), 11, colours.secondary);
    m_accessNote->setObjectName(QStringLiteral("accessNote"));
    m_accessGiven = keyboardTick(colours.secondary);
    m_accessGiven->setObjectName(QStringLiteral("accessGiven"));
    m_accessMissing = UI::PanelStyle::symbol(QStringLiteral("exclamationmark.triangle"), UI::PanelStyle::orange(), 10);
    m_accessMissing->setObjectName(QStringLiteral("accessMissing"));
    rows->addWidget(keyboardNoteRow(m_accessNote, {m_accessGiven, m_accessMissing}));
    layout->addWidget(new UI::PanelCard(notes));
    layout->addStretch(1);

    connect(&service, &KeyboardCleaningService::changed, this, &KeyboardSection::draw);
    draw();
}

void KeyboardSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    draw();
}

void KeyboardSection::draw()
{
    const bool active = m_service.isActive();
    m_button->setText(active ? QStringLiteral("Unlock keyboard") : QStringLiteral("Clean keyboard"));
    m_button->setSymbol(active ? QStringLiteral("lock.open") : QStringLiteral("keyboard.badge.eye"));
    m_button->setAccessibleName(m_button->text());
    const std::optional<Core::GlobalShortcut> shortcut = m_defaults.shortcut(InputSettings::keyboardCleaningShortcutKey);
    m_shortcut->setText(shortcut ? shortcut->displayString() : QString());
    m_shortcut->setVisible(shortcut.has_value());
    const int seconds =
        KeyboardCleaningService::timeoutSeconds(m_defaults.rules().read(InputSettings::keyboardCleaningTimeout));
    m_timeout->setText(KeyboardCleaningTexts::unlockNote(seconds));
    const bool given = m_service.hasDeviceAccess();
    m_accessGiven->setVisible(given);
    m_accessMissing->setVisible(!given);
    m_accessNote->setText(given ? QStringLiteral("Needs access to the keyboard devices")
                                : QStringLiteral("Needs access to the keyboard devices, which is not given yet"));
}

} // namespace Features::Input
