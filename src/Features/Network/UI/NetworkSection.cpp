#include "Features/Network/UI/NetworkSection.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/ThroughputGraphGeometry.h"
#include "Features/Network/UI/NetworkDetailsCard.h"
#include "Features/Network/UI/NetworkPanelStyle.h"
#include "Features/Network/UI/ThroughputGraph.h"
#include "Features/Network/UI/VPNConnectionsList.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Network {

namespace {

constexpr int rateValueSize = 19;

// A rate on one line that shrinks down to 70 % of its size before it would
// be cut off.
class ShrinkingRateLabel : public QLabel {
public:
    ShrinkingRateLabel()
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QFont font = this->font();
        font.setPixelSize(rateValueSize);
        font.setWeight(QFont::Medium);
        setFont(font);
    }

    void setRate(const QString& text)
    {
        setText(text);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    void fit()
    {
        QFont font = this->font();
        const int smallest = qRound(rateValueSize * 0.7);
        int size = rateValueSize;
        for (; size > smallest; --size) {
            font.setPixelSize(size);
            if (QFontMetrics(font).horizontalAdvance(text()) <= width())
                break;
        }
        font.setPixelSize(size);
        if (font != this->font())
            setFont(font);
    }
};

} // namespace

NetworkSection::NetworkSection(NetworkMonitor& monitor, VPNService& vpn, WiFiNameAuthorization& wifiName,
                               std::function<void()> onSpeedTest, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
    , m_onSpeedTest(std::move(onSpeedTest))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(makeThroughputCard());
    m_details = new NetworkDetailsCard(monitor, wifiName, this);
    layout->addWidget(m_details);
    m_vpn = new VPNConnectionsList(vpn, this);
    layout->addWidget(m_vpn);
    connect(&m_monitor, &NetworkMonitor::readingsChanged, this, &NetworkSection::showReadings);
    connect(&m_monitor, &NetworkMonitor::runningChanged, this, &NetworkSection::showReadings);
    showReadings();
}

QWidget* NetworkSection::makeThroughputCard()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_readings = makeReadings();
    column->addWidget(m_readings);
    m_off = NetworkPanelStyle::symbolLine(QStringLiteral("pause.circle"),
                                          QStringLiteral("Network monitoring is off. Switch it on in Settings, under Network."),
                                          11, colours.secondary);
    column->addWidget(m_off);
    column->addWidget(NetworkPanelStyle::divider(Qt::Horizontal));
    auto* bottom = new QHBoxLayout;
    auto* speedTest = new UI::PanelButton(QStringLiteral("Speed Test"), content);
    speedTest->setSymbol(QStringLiteral("speedometer"));
    connect(speedTest, &QAbstractButton::clicked, this, [this] {
        if (m_onSpeedTest)
            m_onSpeedTest();
    });
    m_speedTest = speedTest;
    bottom->addWidget(speedTest);
    bottom->addStretch(1);
    m_interface = NetworkPanelStyle::label(QString(), 11, colours.tertiary);
    bottom->addWidget(m_interface);
    column->addLayout(bottom);
    return new UI::PanelCard(content);
}

QWidget* NetworkSection::makeReadings()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* readings = new QWidget;
    auto* column = new QVBoxLayout(readings);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* rates = new QHBoxLayout;
    rates->setSpacing(0);
    rates->addWidget(makeRate(QStringLiteral("arrow.down"), colours.accent, m_download, QStringLiteral("Download")), 1);
    rates->addWidget(NetworkPanelStyle::divider(Qt::Vertical, 40));
    rates->addWidget(makeRate(QStringLiteral("arrow.up"), NetworkPanelStyle::green(), m_upload, QStringLiteral("Upload")), 1);
    column->addLayout(rates);

    m_graph = new ThroughputGraph(readings);
    column->addWidget(m_graph);
    column->addWidget(NetworkPanelStyle::divider(Qt::Horizontal));

    auto* session = new QHBoxLayout;
    session->addWidget(NetworkPanelStyle::label(QStringLiteral("This session"), 12, colours.secondary));
    session->addStretch(1);
    m_received = NetworkPanelStyle::label(QString(), 12, colours.primary);
    m_sent = NetworkPanelStyle::label(QString(), 12, colours.primary);
    session->addWidget(m_received);
    session->addWidget(m_sent);
    column->addLayout(session);
    return readings;
}

QWidget* NetworkSection::makeRate(const QString& symbol, const QColor& colour, QLabel*& value, const QString& label)
{
    auto* reading = new QWidget;
    auto* row = new QHBoxLayout(reading);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(NetworkPanelStyle::symbol(symbol, colour, 17));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* rate = new ShrinkingRateLabel;
    value = rate;
    texts->addWidget(rate);
    texts->addWidget(NetworkPanelStyle::label(label, 11, UI::PanelColours::from(palette()).secondary));
    row->addLayout(texts, 1);
    return reading;
}

void NetworkSection::showReadings()
{
    const bool running = m_monitor.isRunning();
    m_readings->setVisible(running);
    m_off->setVisible(!running);
    m_interface->setVisible(running);
    if (!running)
        return;
    static_cast<ShrinkingRateLabel*>(m_download)->setRate(Base::ByteFormatting::rate(m_monitor.downloadBytesPerSecond()));
    static_cast<ShrinkingRateLabel*>(m_upload)->setRate(Base::ByteFormatting::rate(m_monitor.uploadBytesPerSecond()));
    const QList<NetworkSample>& history = m_monitor.history();
    m_graph->setVisible(ThroughputGraphGeometry::showsGraph(history));
    m_graph->setSamples(history);
    m_received->setText(QStringLiteral("↓") + Base::ByteFormatting::size(m_monitor.sessionReceived()));
    m_sent->setText(QStringLiteral("↑") + Base::ByteFormatting::size(m_monitor.sessionSent()));
    m_interface->setText(m_monitor.interfaceName().value_or(QStringLiteral("No connection")));
}

} // namespace Features::Network
