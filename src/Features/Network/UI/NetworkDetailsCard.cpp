#include "Features/Network/UI/NetworkDetailsCard.h"

#include "Features/Network/NetworkDetailsPresentation.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/UI/NetworkPanelStyle.h"
#include "Features/Network/WiFiNameAuthorization.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Network {

namespace {

using Presentation = NetworkDetailsPresentation;

// A fact's value on one line, cut in the middle when the row is too narrow
// (a list of IPv6 resolvers), and selectable for copying.
class FactValueLabel : public QLabel {
public:
    explicit FactValueLabel(QString value) : m_value(std::move(value))
    {
        setTextFormat(Qt::PlainText);
        setText(m_value);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(m_value) + 1, QLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_value, Qt::ElideMiddle, width()));
    }

private:
    QString m_value;
};

QWidget* factRow(const Presentation::Fact& fact, const UI::PanelColours& colours)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(NetworkPanelStyle::label(fact.label, 11, colours.secondary));
    layout->addSpacing(4);
    auto* value = new FactValueLabel(fact.value);
    QFont font = value->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    value->setFont(font);
    NetworkPanelStyle::setColour(value, colours.primary);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setObjectName(QStringLiteral("factValue"));
    layout->addWidget(value, 1);
    return row;
}

void addFacts(QVBoxLayout* column, const QList<Presentation::Fact>& facts, const UI::PanelColours& colours)
{
    for (const Presentation::Fact& fact : facts)
        column->addWidget(factRow(fact, colours));
}

// The past checks as equal bars, green where the check answered.
class CheckBars : public QWidget {
public:
    explicit CheckBars(QList<bool> answered) : m_answered(std::move(answered))
    {
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    qsizetype barCount() const { return m_answered.size(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_answered.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        constexpr qreal gap = 2;
        const qreal barWidth = (width() - gap * qreal(m_answered.size() - 1)) / qreal(m_answered.size());
        for (qsizetype index = 0; index < m_answered.size(); ++index) {
            painter.setBrush(m_answered[index] ? NetworkPanelStyle::green() : NetworkPanelStyle::orange());
            painter.drawRoundedRect(QRectF(qreal(index) * (barWidth + gap), 0, barWidth, height()), 1, 1);
        }
    }

private:
    QList<bool> m_answered;
};

} // namespace

NetworkDetailsCard::NetworkDetailsCard(NetworkMonitor& monitor, WiFiNameAuthorization& wifiName, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
    , m_wifiName(wifiName)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_monitor, &NetworkMonitor::detailsChanged, this, &NetworkDetailsCard::rebuild);
    connect(&m_monitor, &NetworkMonitor::probeChanged, this, &NetworkDetailsCard::rebuild);
    connect(&m_wifiName, &WiFiNameAuthorization::stateChanged, this, &NetworkDetailsCard::rebuild);
    rebuild();
}

void NetworkDetailsCard::rebuild()
{
    m_disclosure = nullptr;
    m_check = nullptr;
    m_location = nullptr;
    m_strip = nullptr;
    // The button being clicked may be inside: let its click end first.
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(NetworkPanelStyle::label(QStringLiteral("Connection"), 11, colours.secondary));
    addWifi(column);
    addFacts(column, Presentation::addressFacts(m_monitor.details()), colours);
    column->addWidget(NetworkPanelStyle::divider(Qt::Horizontal));

    auto* disclosure = new QPushButton;
    disclosure->setFlat(true);
    disclosure->setObjectName(QStringLiteral("disclosure"));
    auto* disclosureRow = new QHBoxLayout(disclosure);
    disclosureRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* part : {static_cast<QWidget*>(NetworkPanelStyle::label(Presentation::disclosureText(m_showsMore), 11,
                                                                         colours.secondary)),
                          static_cast<QWidget*>(NetworkPanelStyle::symbol(
                              m_showsMore ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), colours.secondary, 11))}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        disclosureRow->addWidget(part);
        if (disclosureRow->count() == 1)
            disclosureRow->addStretch(1);
    }
    disclosure->setAccessibleName(Presentation::disclosureText(m_showsMore));
    connect(disclosure, &QAbstractButton::clicked, this, [this] {
        m_showsMore = !m_showsMore;
        rebuild();
    });
    m_disclosure = disclosure;
    column->addWidget(disclosure);
    if (m_showsMore)
        addMore(column);

    m_content = new UI::PanelCard(inner, this);
    layout()->addWidget(m_content);
}

void NetworkDetailsCard::addWifi(QVBoxLayout* column)
{
    const std::optional<WiFiDetails>& wifi = m_monitor.details().wifi;
    if (!wifi)
        return;
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const QList<Presentation::Fact> facts = Presentation::wifiFacts(*wifi);
    addFacts(column, facts, colours);
    const auto note = Presentation::locationNote(*wifi, m_wifiName.state());
    if (!note)
        return;
    auto* stack = new QWidget;
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* message = NetworkPanelStyle::label(note->message, 9, colours.tertiary);
    message->setWordWrap(true);
    message->setVisible(!note->message.isEmpty());
    layout->addWidget(message);
    auto* button = new UI::PanelButton(note->button, stack);
    // The state decides when pressed, not when drawn.
    connect(button, &QAbstractButton::clicked, this, [this] { m_wifiName.requestAccess(); });
    m_location = button;
    layout->addWidget(button, 0, Qt::AlignLeft);
    column->addWidget(stack);
}

void NetworkDetailsCard::addMore(QVBoxLayout* column)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const NetworkDetails& details = m_monitor.details();
    if (details.wifi)
        addFacts(column, Presentation::wifiExtraFacts(*details.wifi), colours);
    addFacts(column, Presentation::connectionExtraFacts(details), colours);
    column->addWidget(NetworkPanelStyle::divider(Qt::Horizontal));
    column->addWidget(makeCheckRow());
    if (!m_monitor.connectivity().checks().isEmpty())
        column->addWidget(makeStrip());
}

QWidget* NetworkDetailsCard::makeCheckRow()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* left = new QVBoxLayout;
    left->setSpacing(1);
    if (const std::optional<NetworkProbeResult>& result = m_monitor.probeResult()) {
        auto* figures = new QHBoxLayout;
        figures->setSpacing(6);
        figures->addWidget(NetworkPanelStyle::label(Presentation::roundTripText(*result), 12, colours.primary, QFont::Medium));
        if (const auto jitter = Presentation::jitterText(*result)) {
            const QColor tone = Presentation::isJitterHigh(*result->jitter) ? NetworkPanelStyle::orange() : colours.secondary;
            QLabel* jitterLabel = NetworkPanelStyle::label(*jitter, 10, tone);
            jitterLabel->setObjectName(QStringLiteral("jitter"));
            figures->addWidget(jitterLabel);
        }
        figures->addStretch(1);
        left->addLayout(figures);
        left->addWidget(NetworkPanelStyle::label(Presentation::addressText(*result), 10, colours.secondary));
    } else {
        left->addWidget(NetworkPanelStyle::label(QStringLiteral("Round trip and public IP"), 12, colours.primary));
        QLabel* note = NetworkPanelStyle::label(QStringLiteral("Checking sends a request. Nothing else here does."), 10,
                                                colours.tertiary);
        note->setWordWrap(true);
        left->addWidget(note);
    }
    layout->addLayout(left, 1);
    layout->addSpacing(4);
    if (m_monitor.isProbing()) {
        QWidget* spinner = NetworkPanelStyle::spinner(36, 6);
        spinner->setObjectName(QStringLiteral("checking"));
        layout->addWidget(spinner);
    } else {
        auto* check = new UI::PanelButton(QStringLiteral("Check"), row);
        connect(check, &QAbstractButton::clicked, this, [this] { m_monitor.probe(); });
        m_check = check;
        layout->addWidget(check);
    }
    return row;
}

QWidget* NetworkDetailsCard::makeStrip()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    QList<bool> answered;
    for (const ConnectivityHistory::Check& check : m_monitor.connectivity().checks())
        answered.append(check.wasReachable);
    auto* strip = new QWidget;
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(new CheckBars(std::move(answered)));
    if (const std::optional<QString> summary = m_monitor.connectivity().summary())
        layout->addWidget(NetworkPanelStyle::label(*summary, 9, colours.tertiary));
    m_strip = strip;
    return strip;
}

} // namespace Features::Network
