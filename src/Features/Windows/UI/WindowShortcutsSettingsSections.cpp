#include "Features/Windows/UI/WindowShortcutsSettingsSections.h"

#include "Features/Windows/WindowPosition.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "UI/Settings/SettingsGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Windows {

WindowShortcutsSettingsSections::WindowShortcutsSettingsSections(WindowService& service, UI::KeyedRecorder recorder,
                                                                 std::function<int()> displayCount, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_recorder(std::move(recorder))
    , m_displayCount(std::move(displayCount))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&m_service, &WindowService::changed, this, &WindowShortcutsSettingsSections::showServiceState);
}

void WindowShortcutsSettingsSections::build()
{
    // A button of the old sections may be the one being clicked.
    if (m_sections) {
        m_sections->hide();
        m_sections->deleteLater();
    }
    m_sections = new QWidget(this);
    auto* column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_sections);
    const auto record = [this](UI::SettingsGroup* group, const QString& key, const QString& owner,
                               const std::optional<QString>& entry) -> QWidget* {
        return m_recorder ? m_recorder(group, key, owner, entry) : nullptr;
    };
    const auto row = [](UI::SettingsGroup* group, const QString& label, QWidget* recorder) {
        if (recorder)
            group->addRow(label, recorder);
    };

    auto* windows = new UI::SettingsGroup(QStringLiteral("Windows"), m_sections);
    row(windows, QStringLiteral("Fill the screen"),
        record(windows, WindowsSettings::maximiseShortcutKey, WindowService::maximiseOwner, std::nullopt));
    m_error = windows->addWarning();
    windows->setFooter(QStringLiteral(
        "Makes the front window fill the screen. Not full screen: the window does not move to a workspace of its own "
        "and the panels stay. Pressing it again puts the window back. Needs a window manager that moves windows on "
        "request, and some windows refuse to be resized at all, which is the app's decision rather than this one's."));
    column->addWidget(windows);

    auto* snapping = new UI::SettingsGroup(QStringLiteral("Snapping"), m_sections);
    for (WindowPosition position : WindowPositions::commonlyBound()) {
        if (position == WindowPosition::maximise)
            continue;
        const QString raw = WindowPositions::rawValue(position);
        row(snapping, WindowPositions::title(position),
            record(snapping, WindowsSettings::positionShortcutsKey, WindowService::positionOwnerPrefix + raw, raw));
    }
    row(snapping, QStringLiteral("Put back"),
        record(snapping, WindowsSettings::restoreShortcutKey, WindowService::restoreOwner, std::nullopt));
    auto* buttons = new QWidget(snapping);
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    m_suggest = new QPushButton(QStringLiteral("Use Suggested Shortcuts"), buttons);
    m_clear = new QPushButton(QStringLiteral("Clear All"), buttons);
    line->addWidget(m_suggest);
    line->addWidget(m_clear);
    line->addStretch();
    snapping->addWidget(buttons);
    // The recorders are made again once the service has stored its set.
    connect(m_suggest, &QPushButton::clicked, this, [this] {
        m_service.applySuggestedShortcuts();
        build();
    });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_service.clearShortcuts();
        build();
    });
    m_refused = snapping->addWarning();
    snapping->setFooter(QStringLiteral("Nothing is bound until you ask. The suggested set is Alt+Super with the arrow "
                                       "keys, Return and C. Every one of them can be rebound above."));
    column->addWidget(snapping);

    auto* displays = new UI::SettingsGroup(QStringLiteral("Displays"), m_sections);
    row(displays, QStringLiteral("Move to the next display"),
        record(displays, WindowsSettings::displayShortcutsKey, WindowService::displayOwnerPrefix + QStringLiteral("next"),
               QStringLiteral("next")));
    row(displays, QStringLiteral("Move to the previous display"),
        record(displays, WindowsSettings::displayShortcutsKey,
               WindowService::displayOwnerPrefix + QStringLiteral("previous"), QStringLiteral("previous")));
    displays->setFooter(displaysFooter(m_displayCount ? m_displayCount() : 1));
    column->addWidget(displays);
    m_displaysFooterText = displays->footerText();
    showServiceState();
}

void WindowShortcutsSettingsSections::showServiceState()
{
    const std::optional<QString>& error = m_service.lastError();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    const QStringList& refused = m_service.refusedShortcuts();
    m_refused->setText(refused.isEmpty() ? QString()
                                         : QStringLiteral("Another app already uses: ") + refused.join(QStringLiteral(", ")));
    m_refused->setVisible(!refused.isEmpty());
    m_clear->setEnabled(m_service.hasAnyShortcut());
}

QString WindowShortcutsSettingsSections::displaysFooter(int displays)
{
    return QStringLiteral("Moves the front window to another screen, keeping where it sat proportionally rather than "
                          "pixel for pixel: copying a frame from a large display onto a laptop panel would leave most "
                          "of the window past the edge. %1 display%2 attached now.")
        .arg(displays)
        .arg(displays == 1 ? QString() : QStringLiteral("s"));
}

QStringList WindowShortcutsSettingsSections::labels()
{
    return {QStringLiteral("Windows"),       QStringLiteral("Fill the screen"),
            QStringLiteral("Snapping"),      QStringLiteral("Left half"),
            QStringLiteral("Right half"),    QStringLiteral("Top half"),
            QStringLiteral("Bottom half"),   QStringLiteral("Centre"),
            QStringLiteral("Put back"),      QStringLiteral("Use Suggested Shortcuts"),
            QStringLiteral("Clear All"),     QStringLiteral("Displays"),
            QStringLiteral("Move to the next display"), QStringLiteral("Move to the previous display")};
}

QString WindowShortcutsSettingsSections::errorText() const
{
    return m_error->text();
}

QString WindowShortcutsSettingsSections::displaysFooterText() const
{
    return m_displaysFooterText;
}

} // namespace Features::Windows
