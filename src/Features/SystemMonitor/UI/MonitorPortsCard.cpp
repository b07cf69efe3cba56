#include "Features/SystemMonitor/UI/MonitorPortsCard.h"

#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Features/SystemMonitor/Page/PortsCard.h"
#include "Features/SystemMonitor/UI/MonitorTintColours.h"
#include "Shell/Services/PortStopping.h"
#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Monitor/MonitorCardCells.h"
#include "UI/Monitor/MonitorCaption.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace Features::SystemMonitor {

namespace {

QWidget* reachCell(const PortsCard::Reach& reach, const QPalette& palette)
{
    const QColor tint = MonitorTintColours::colour(reach.tint, palette);
    QWidget* cell = reach.isBadge ? static_cast<QWidget*>(new UI::DiskBadge(reach.text, tint))
                                  : UI::MonitorCardCells::cell(reach.text, 0, Qt::AlignLeft, true);
    if (reach.help)
        cell->setToolTip(*reach.help);
    auto* holder = new QWidget;
    holder->setFixedWidth(70);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cell);
    layout->addStretch();
    return holder;
}

} // namespace

MonitorPortsCard::MonitorPortsCard(MonitorReadings& readings, const Shell::PortStopping& stopping, qint32 ownPid,
                                   QWidget* parent)
    : QWidget(parent)
    , m_readings(readings)
    , m_stopping(stopping)
    , m_ownPid(ownPid)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&readings, &MonitorReadings::changed, this, &MonitorPortsCard::refresh);
    stopping.watchStopFailure(this, [this] { refresh(); });
    refresh();
}

void MonitorPortsCard::refresh()
{
    Shown now{m_readings.ports(), m_readings.portsRead(), m_readings.firstEphemeralPort(), m_stopping.stopFailure(),
              m_showingEphemeral};
    if (now == m_shown)
        return;
    m_shown = std::move(now);
    rebuild();
}

QWidget* MonitorPortsCard::portRow(const Shell::ListeningPorts::Port& port)
{
    auto* line = new QWidget;
    QHBoxLayout* layout = UI::MonitorCardCells::rowLayout(line);
    layout->addWidget(UI::MonitorCardCells::cell(QString::number(port.number), 56, Qt::AlignLeft));
    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    names->addWidget(UI::MonitorCardCells::cell(PortsCard::title(port), 0, Qt::AlignLeft));
    if (port.service)
        names->addWidget(UI::MonitorCardCells::cell(port.program, 0, Qt::AlignLeft, true, 10));
    names->addStretch();
    layout->addLayout(names, 1);
    layout->addWidget(UI::MonitorCardCells::cell(QString::number(port.pid), 56, Qt::AlignRight, true));
    layout->addWidget(reachCell(PortsCard::reach(port.reach), palette()));
    const PortsCard::StopButton stop = PortsCard::stopButton(port, m_ownPid);
    auto* button = new QPushButton(QStringLiteral("Stop"));
    button->setFixedWidth(52);
    button->setEnabled(stop.enabled);
    button->setToolTip(stop.help);
    connect(button, &QPushButton::clicked, this, [this, port] { confirmStop(port); });
    layout->addWidget(button);
    return line;
}

QWidget* MonitorPortsCard::footer()
{
    const PortsCard card(m_readings.ports(), m_readings.firstEphemeralPort(), m_showingEphemeral);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<QString> title = card.ephemeralLink()) {
        auto* link = new QPushButton(*title);
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        QPalette linkColours = link->palette();
        linkColours.setColor(QPalette::ButtonText, linkColours.color(QPalette::Link));
        link->setPalette(linkColours);
        UI::TextStyle::setPixelSize(link, 11);
        // Redrawn once the click is over: the redraw deletes the link.
        connect(link, &QPushButton::clicked, this, [this] {
            m_showingEphemeral = !m_showingEphemeral;
            QMetaObject::invokeMethod(this, &MonitorPortsCard::refresh, Qt::QueuedConnection);
        });
        layout->addWidget(link);
    }
    layout->addStretch();
    if (const std::optional<QString> error = m_stopping.stopFailure())
        layout->addWidget(new UI::MonitorCaption(*error, MonitorTintColours::colour(MonitorTint::orange, palette())));
    return row;
}

void MonitorPortsCard::rebuild()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const PortsCard card(m_readings.ports(), m_readings.firstEphemeralPort(), m_showingEphemeral);
    const QColor secondary = MonitorTintColours::colour(MonitorTint::secondary, palette());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(UI::MonitorCardCells::rowSpacing);
    if (const std::optional<QString> caption = card.listCaption(m_readings.portsRead())) {
        auto* note = new QWidget;
        note->setMinimumHeight(40);
        auto* centring = new QHBoxLayout(note);
        centring->setContentsMargins(0, 0, 0, 0);
        centring->addWidget(new UI::MonitorCaption(*caption, secondary), 0, Qt::AlignCenter);
        column->addWidget(note);
    } else {
        auto* heading = new QWidget;
        QHBoxLayout* headings = UI::MonitorCardCells::rowLayout(heading);
        headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("Port"), 56, Qt::AlignLeft, true, 11));
        headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("Process"), 0, Qt::AlignLeft, true, 11), 1);
        headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("PID"), 56, Qt::AlignRight, true, 11));
        headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("Reach"), 70, Qt::AlignLeft, true, 11));
        headings->addWidget(UI::MonitorCardCells::cell(QString(), 52, Qt::AlignHCenter, true, 11));
        column->addWidget(heading);
        column->addWidget(MonitorTintColours::divider());
        for (const Shell::ListeningPorts::Port& port : card.visible())
            column->addWidget(portRow(port));
    }
    column->addWidget(footer());
    m_layout->addWidget(new UI::PageCard(QStringLiteral("Listening ports"),
                                          QStringLiteral("point.3.connected.trianglepath.dotted"),
                                          QStringLiteral("TCP, every 5 s"), secondary, content));
}

void MonitorPortsCard::confirmStop(const Shell::ListeningPorts::Port& port)
{
    const QString title = PortsCard::stopQuestion(port);
    auto* alert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::NoButton, this);
    alert->setInformativeText(PortsCard::stopExplanation());
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* stop = alert->addButton(QStringLiteral("Stop"), QMessageBox::DestructiveRole);
    alert->addButton(QMessageBox::Cancel);
    connect(alert, &QMessageBox::buttonClicked, this, [this, stop, port](QAbstractButton* clicked) {
        if (clicked == stop)
            m_readings.stop(port);
    });
    connect(alert, &QObject::destroyed, this, [this, alert] {
        if (m_confirmation == alert)
            m_confirmation = nullptr;
    });
    m_confirmation = alert;
    alert->open();
}

} // namespace Features::SystemMonitor
