#include "Features/SystemMonitor/UI/SystemPageView.h"

#include "Features/Network/NetworkMonitor.h"
#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Features/SystemMonitor/Page/BatteryCard.h"
#include "Features/SystemMonitor/Page/CPUCard.h"
#include "Features/SystemMonitor/Page/FanCard.h"
#include "Features/SystemMonitor/Page/GPUCard.h"
#include "Features/SystemMonitor/Page/MachineCard.h"
#include "Features/SystemMonitor/Page/MemoryCard.h"
#include "Features/SystemMonitor/Page/NetworkCard.h"
#include "Features/SystemMonitor/Page/StartupDiskCard.h"
#include "Features/SystemMonitor/Page/SystemPageActivity.h"
#include "Features/SystemMonitor/Page/SystemPageLayout.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/UI/MonitorPortsCard.h"
#include "Features/SystemMonitor/UI/SystemCardView.h"
#include "Shell/Services/HealthChecking.h"
#include "UI/Kit/TextStyle.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

namespace {

constexpr int systemCardCount = 8;

// A minimised window counts as hidden: nothing of the page can be seen.
bool windowIsOnScreen(const QWidget& window)
{
    return window.isVisible() && !window.isMinimized();
}

NetworkCard::Readings networkCardReadings(const Network::NetworkMonitor& network, const MonitorReadings& readings)
{
    NetworkCard::Readings result;
    result.isRunning = network.isRunning();
    result.interfaceName = network.interfaceName();
    result.downloadBytesPerSecond = network.downloadBytesPerSecond();
    result.uploadBytesPerSecond = network.uploadBytesPerSecond();
    result.history = network.history();
    result.sessionReceived = network.sessionReceived();
    result.sessionSent = network.sessionSent();
    result.interfaceKind = readings.interfaceKind();
    return result;
}

} // namespace

SystemPageView::SystemPageView(Sources sources, QWidget* parent)
    : QWidget(parent)
    , m_sources(std::move(sources))
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_grid(new QGridLayout)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->installEventFilter(this);

    auto* frame = new QWidget;
    auto* centring = new QHBoxLayout(frame);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    centring->addWidget(m_column, 100, Qt::AlignTop);
    centring->addStretch(1);
    m_column->setMaximumWidth(int(SystemPageLayout::maximumContentWidth));
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_scroll->setWidget(frame);

    auto* stack = new QVBoxLayout(m_column);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(16);
    m_grid->setSpacing(12);
    stack->addLayout(m_grid);

    const SystemCardView::Actions machineActions{
        m_sources.health ? std::function<void()>([health = m_sources.health] { health->run(); }) : nullptr,
        m_sources.openHealth};
    m_cards.append(new SystemCardView(machineActions, m_column));
    for (int index = 1; index < systemCardCount; ++index)
        m_cards.append(new SystemCardView({}, m_column));
    arrangeCards(SystemPageLayout::columns(0));

    for (const std::function<QWidget*()>& make : m_sources.cards) {
        if (QWidget* card = make ? make() : nullptr) {
            card->setParent(m_column);
            stack->addWidget(card);
        }
    }
    if (m_sources.portStopping)
        stack->addWidget(new MonitorPortsCard(m_sources.readings, *m_sources.portStopping, m_sources.ownPid, m_column));
    if (m_sources.makeSystemSection)
        stack->addWidget(detailGroup());
    stack->addStretch(1);

    connect(&m_sources.monitor, &Core::SystemMonitor::changed, this, &SystemPageView::refreshCards);
    connect(&m_sources.sensors, &Core::SensorService::changed, this, &SystemPageView::refreshCards);
    connect(&m_sources.network, &Network::NetworkMonitor::readingsChanged, this, &SystemPageView::refreshCards);
    connect(&m_sources.network, &Network::NetworkMonitor::runningChanged, this, &SystemPageView::refreshCards);
    connect(&m_sources.readings, &MonitorReadings::changed, this, &SystemPageView::refreshCards);
    if (m_sources.processes.watch)
        m_sources.processes.watch(this, [this] { refreshCards(); });
    if (m_sources.health)
        m_sources.health->watch(this, [this] { refreshCards(); });
    refreshCards();
}

QWidget* SystemPageView::detailGroup()
{
    auto* group = new QWidget(m_column);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_detailToggle = new QToolButton(group);
    m_detailToggle->setText(QStringLiteral("Cores, frequencies and every sensor"));
    m_detailToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_detailToggle->setArrowType(Qt::RightArrow);
    m_detailToggle->setCheckable(true);
    m_detailToggle->setAutoRaise(true);
    UI::TextStyle::setPixelSize(m_detailToggle, 12, QFont::DemiBold);
    layout->addWidget(m_detailToggle, 0, Qt::AlignLeft);
    m_detailHolder = new QWidget(group);
    auto* holder = new QVBoxLayout(m_detailHolder);
    holder->setContentsMargins(0, 8, 0, 0);
    m_detailHolder->hide();
    layout->addWidget(m_detailHolder);
    connect(m_detailToggle, &QToolButton::toggled, this, &SystemPageView::setShowingDetail);
    return group;
}

void SystemPageView::setShowingDetail(bool showing)
{
    if (!m_detailToggle)
        return;
    if (m_detailToggle->isChecked() != showing)
        m_detailToggle->setChecked(showing);
    m_detailToggle->setArrowType(showing ? Qt::DownArrow : Qt::RightArrow);
    if (showing && m_detailHolder->layout()->count() == 0)
        m_detailHolder->layout()->addWidget(m_sources.makeSystemSection());
    m_detailHolder->setVisible(showing);
}

bool SystemPageView::showingDetail() const
{
    return m_detailToggle && m_detailToggle->isChecked();
}

void SystemPageView::arrangeCards(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (SystemCardView* card : m_cards)
        m_grid->removeWidget(card);
    for (int index = 0; index < m_cards.size(); ++index)
        m_grid->addWidget(m_cards[index], index / columns, index % columns);
    for (int column = 0; column < 4; ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
}

void SystemPageView::refreshCards()
{
    const Core::SystemMonitor& monitor = m_sources.monitor;
    const Core::SensorService& sensors = m_sources.sensors;
    const MonitorReadings& readings = m_sources.readings;
    const std::optional<MachineCard::Health> health =
        m_sources.health ? std::optional(MachineCard::Health{m_sources.health->isRunning(), m_sources.health->reviewableCount()})
                         : std::nullopt;
    m_cards[0]->setFace(MachineCard::face({readings.machine(), monitor.uptime(), health}));
    m_cards[1]->setFace(CPUCard::face({monitor.cpuUsage(), monitor.cpuHistory(), monitor.loadAverage(),
                                       monitor.cpuBreakdown(), sensors.temperatures()}));
    m_cards[2]->setFace(GPUCard::face({monitor.gpuUsage(), monitor.gpuHistory(), monitor.gpu(), sensors.temperatures()}));
    m_cards[3]->setFace(MemoryCard::face({monitor.memory(), monitor.memoryHistory()}));
    m_cards[4]->setFace(BatteryCard::face({readings.battery(), readings.batteryRead(),
                                           m_sources.processes.read ? m_sources.processes.read() : std::nullopt}));
    m_cards[5]->setFace(StartupDiskCard::face({readings.startupDisk(), readings.diskHealth()}));
    m_cards[6]->setFace(NetworkCard::face(networkCardReadings(m_sources.network, readings)));
    m_cards[7]->setFace(FanCard::face({sensors.fans(), sensors.isAvailable(), sensors.isRunning(),
                                       !m_sources.sensorsEnabled || m_sources.sensorsEnabled(),
                                       sensors.reportsNoSensors()}));
}

bool SystemPageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        arrangeCards(SystemPageLayout::columns(m_scroll->viewport()->width()));
    const bool visibilityEvent = event->type() == QEvent::Show || event->type() == QEvent::Hide
                                 || event->type() == QEvent::WindowStateChange;
    if (watched == m_watchedWindow && visibilityEvent) {
        const bool visible = windowIsOnScreen(*m_watchedWindow);
        if (m_windowVisible != visible) {
            const bool firstReport = !m_windowVisible;
            m_windowVisible = visible;
            // Only changes are reported, and never straight into the page's owner.
            if (!firstReport)
                QMetaObject::invokeMethod(
                    this, [this, visible] { m_sources.activity.windowVisibilityChanged(visible); },
                    Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SystemPageView::watchWindow()
{
    QWidget* current = window();
    if (current == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = current;
    m_windowVisible = windowIsOnScreen(*current);
    current->installEventFilter(this);
}

void SystemPageView::showEvent(QShowEvent* event)
{
    watchWindow();
    QWidget::showEvent(event);
}

void SystemPageView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    QWidget::changeEvent(event);
}

} // namespace Features::SystemMonitor
