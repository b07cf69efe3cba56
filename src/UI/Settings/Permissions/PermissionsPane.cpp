#include "UI/Settings/Permissions/PermissionsPane.h"

#include "Core/Permissions/DesktopService.h"
#include "UI/Kit/SettingsIcon.h"
#include "UI/Kit/TextStyle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace UI {

namespace {

constexpr auto secondary = TextStyle::Tone::secondary;

QLabel* label(const QString& text, int pixelSize, QWidget* parent, TextStyle::Tone tone = TextStyle::Tone::primary)
{
    return TextStyle::label(text, pixelSize, parent, tone);
}

QPushButton* smallButton(const QString& title, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    TextStyle::setPixelSize(button, 11);
    return button;
}

} // namespace

PermissionsPane::PermissionsPane(Platform::PermissionProbe& probe, PermissionsModelOptions options, QWidget* parent)
    : QWidget(parent), m_model(probe, std::move(options))
{
    build();
    connect(&m_model, &PermissionsModel::statesChanged, this, &PermissionsPane::showStates);
    connect(&m_model, &PermissionsModel::servicesChanged, this, &PermissionsPane::showServices);
    connect(&m_model, &PermissionsModel::lastCheckedChanged, this, &PermissionsPane::showLastChecked);
    connect(&m_model, &PermissionsModel::noticeChanged, this, &PermissionsPane::showNotice);
    showStates();
    showServices();
    showLastChecked();
    showNotice();
}

QStringList PermissionsPane::searchLabels()
{
    QStringList labels;
    for (Core::SystemGate gate : Core::SystemGate::allCases())
        labels.append(gate.title());
    for (const Core::DesktopService& service : Core::DesktopService::all())
        labels.append(service.name);
    labels << QStringLiteral("Permissions") << QStringLiteral("Check Again");
    return labels;
}

QString PermissionsPane::stateText(const Core::PermissionState& state)
{
    switch (state.kind()) {
    case Core::PermissionState::Case::allowed: return QStringLiteral("Allowed");
    case Core::PermissionState::Case::notAsked: return QStringLiteral("Not asked yet");
    case Core::PermissionState::Case::notAllowed: return QStringLiteral("Not allowed");
    case Core::PermissionState::Case::unknown: break;
    }
    return state.text();
}

QColor PermissionsPane::stateColour(const Core::PermissionState& state, const QPalette& palette)
{
    switch (state.kind()) {
    case Core::PermissionState::Case::allowed: return Core::Tints::colour(Core::Tint::green);
    case Core::PermissionState::Case::notAllowed: return Core::Tints::colour(Core::Tint::orange);
    case Core::PermissionState::Case::notAsked:
    case Core::PermissionState::Case::unknown: break;
    }
    return palette.color(QPalette::PlaceholderText);
}

void PermissionsPane::build()
{
    // Taller than a small window: scrolled, not squeezed until its rows overlap.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);

    auto* permissions = new QGroupBox(QStringLiteral("Permissions"), this);
    auto* rows = new QVBoxLayout(permissions);
    for (Core::SystemGate gate : Core::SystemGate::allCases()) {
        auto* entry = new QVBoxLayout;
        entry->setSpacing(8);
        entry->setContentsMargins(0, 2, 0, 2);
        entry->addWidget(buildRow(gate));
        if (gate == Core::SystemGate::desktopServices)
            entry->addWidget(buildServices());
        rows->addLayout(entry);
    }
    layout->addWidget(permissions);
    QLabel* footer = label(QStringLiteral("Linux asks for none of these: each is there or not. A feature without "
                                          "what it needs says so; the rest of Tessary works."),
                           11, this, secondary);
    footer->setWordWrap(true);
    layout->addWidget(footer);

    auto* checking = new QGroupBox(this);
    auto* checkingLayout = new QVBoxLayout(checking);
    m_notice = label(QString(), 11, checking);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    checkingLayout->addWidget(m_notice);
    checkingLayout->addWidget(buildCheckLine());
    layout->addWidget(checking);
    layout->addStretch(1);
}

QWidget* PermissionsPane::buildRow(Core::SystemGate gate)
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("gate.") + gate.rawValue());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new SettingsIcon(gate.symbol(), gate.tint(), row), 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel* title = label(gate.title(), 13, row);
    title->setObjectName(QStringLiteral("title"));
    QLabel* explanation = label(gate.explanation(), 11, row, secondary);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    text->addWidget(title);
    text->addWidget(explanation);
    Row entry;
    entry.reason = label(QString(), 11, row);
    entry.reason->setObjectName(QStringLiteral("reason"));
    entry.reason->setWordWrap(true);
    entry.reason->hide();
    text->addWidget(entry.reason);
    entry.fix = label(QString(), 11, row);
    entry.fix->setObjectName(QStringLiteral("fix"));
    entry.fix->setWordWrap(true);
    // The helper's path is for copying.
    entry.fix->setTextInteractionFlags(Qt::TextSelectableByMouse);
    entry.fix->hide();
    text->addWidget(entry.fix);
    layout->addLayout(text, 1);
    layout->addSpacing(12);

    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(6);
    if (gate != Core::SystemGate::desktopServices) {
        entry.state = label(QString(), 11, row);
        entry.state->setObjectName(QStringLiteral("state"));
        trailing->addWidget(entry.state, 0, Qt::AlignRight);
    }
    entry.button = smallButton(QString(), row);
    entry.button->setObjectName(QStringLiteral("button"));
    connect(entry.button, &QPushButton::clicked, this, [this, gate] { m_model.act(gate); });
    trailing->addWidget(entry.button, 0, Qt::AlignRight);
    trailing->addStretch(1);
    layout->addLayout(trailing);
    m_rows.insert(gate, entry);
    return row;
}

QWidget* PermissionsPane::buildServices()
{
    auto* services = new QWidget(this);
    services->setObjectName(QStringLiteral("desktopServices"));
    auto* layout = new QVBoxLayout(services);
    layout->setSpacing(4);
    layout->setContentsMargins(30, 0, 0, 0);
    for (const Core::DesktopService& service : Core::DesktopService::all()) {
        auto* line = new QWidget(services);
        line->setObjectName(QStringLiteral("service.") + service.busName);
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        QLabel* name = label(service.name, 12, line);
        name->setObjectName(QStringLiteral("name"));
        QLabel* use = label(service.use, 11, line, secondary);
        use->setObjectName(QStringLiteral("use"));
        use->setWordWrap(true);
        QLabel* state = label(QString(), 11, line);
        state->setObjectName(QStringLiteral("state"));
        // What the service is for goes under its name, as a gate's fix goes
        // under its title: beside it, a wrapped sentence was cut to one line.
        auto* text = new QVBoxLayout;
        text->setSpacing(1);
        text->addWidget(name);
        text->addWidget(use);
        lineLayout->addLayout(text, 1);
        lineLayout->addWidget(state, 0, Qt::AlignRight | Qt::AlignTop);
        layout->addWidget(line);
        m_serviceStates.insert(service.busName, state);
    }
    return services;
}

QWidget* PermissionsPane::buildCheckLine()
{
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    m_checkedAt = label(QString(), 11, line, secondary);
    m_checkedAt->setObjectName(QStringLiteral("checkedAt"));
    QPushButton* checkAgain = smallButton(QStringLiteral("Check Again"), line);
    checkAgain->setObjectName(QStringLiteral("checkAgain"));
    connect(checkAgain, &QPushButton::clicked, &m_model, &PermissionsModel::refresh);
    layout->addWidget(m_checkedAt);
    layout->addStretch(1);
    layout->addWidget(checkAgain);
    return line;
}

void PermissionsPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.refresh();
}

void PermissionsPane::showStates()
{
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        const Core::PermissionState state = m_model.state(it.key());
        if (it->state)
            setStateLabel(it->state, stateText(state), state);
        const bool refusedBySystem = state.kind() == Core::PermissionState::Case::notAllowed && !state.text().isEmpty();
        it->reason->setText(refusedBySystem ? state.text() : QString());
        it->reason->setVisible(refusedBySystem);
        const QString fix = m_model.fix(it.key());
        it->fix->setText(fix);
        it->fix->setVisible(!fix.isEmpty());
        const std::optional<QString> title = m_model.buttonTitle(it.key());
        it->button->setText(title.value_or(QString()));
        it->button->setVisible(title.has_value());
    }
}

void PermissionsPane::showServices()
{
    for (auto it = m_serviceStates.begin(); it != m_serviceStates.end(); ++it) {
        const Core::PermissionState state = m_model.serviceState(it.key());
        setStateLabel(it.value(), Core::DesktopService::stateText(state), state);
    }
}

void PermissionsPane::showLastChecked()
{
    const std::optional<QDateTime>& checked = m_model.lastChecked();
    m_checkedAt->setText(checked ? QStringLiteral("Checked at ")
                                       + QLocale().toString(checked->time(), QLocale::ShortFormat)
                                 : QString());
}

void PermissionsPane::showNotice()
{
    m_notice->setText(m_model.notice());
    m_notice->setVisible(!m_model.notice().isEmpty());
}

void PermissionsPane::setStateLabel(QLabel* label, const QString& text, const Core::PermissionState& state)
{
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, stateColour(state, this->palette()));
    label->setPalette(palette);
}

} // namespace UI
