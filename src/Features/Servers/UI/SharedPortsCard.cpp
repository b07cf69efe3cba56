#include "Features/Servers/UI/SharedPortsCard.h"

#include "Features/Servers/PortText.h"
#include "Features/Servers/Sharing/PortShareService.h"
#include "Features/Servers/Sharing/SharedPortLines.h"
#include "Features/Servers/UI/SharedPortRow.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelLinkButton.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

constexpr int sharedPortsRedrawMilliseconds = 30'000;

} // namespace

SharedPortsCard::SharedPortsCard(PortShareService& service, Ways ways, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_ways(std::move(ways))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Shared ports"), this));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    stack->addLayout(m_rows);

    auto* starter = new UI::PanelButton(QStringLiteral("Share a Port…"), this);
    starter->setToolTip(QStringLiteral("Asks first, naming the port and the service"));
    connect(starter, &QAbstractButton::clicked, this, [this] { setAsking(true); });
    m_starterButton = starter;
    stack->addWidget(starter, 0, Qt::AlignLeft);

    m_entryRow = new QWidget(this);
    auto* entry = new QHBoxLayout(m_entryRow);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->setSpacing(6);
    m_portField = new QLineEdit(m_entryRow);
    m_portField->setPlaceholderText(QStringLiteral("Port"));
    m_portField->setAccessibleName(QStringLiteral("Port to share"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_portField->setFont(mono);
    m_portField->setFixedWidth(70);
    entry->addWidget(m_portField);
    auto* share = new UI::PanelButton(QStringLiteral("Share…"), m_entryRow);
    share->setAccessibleName(QStringLiteral("Share this port, after asking"));
    share->setEnabled(false);
    entry->addWidget(share);
    auto* cancel = new UI::PanelLinkButton(QStringLiteral("Cancel"), m_entryRow);
    entry->addWidget(cancel);
    entry->addStretch(1);
    stack->addWidget(m_entryRow);
    m_entryRow->hide();

    connect(m_portField, &QLineEdit::textChanged, share,
            [share](const QString& text) { share->setEnabled(PortText::typedPort(text).has_value()); });
    connect(m_portField, &QLineEdit::returnPressed, this, &SharedPortsCard::submit);
    connect(share, &QAbstractButton::clicked, this, &SharedPortsCard::submit);
    connect(cancel, &QPushButton::clicked, this, [this] { setAsking(false); });

    m_clock.setInterval(sharedPortsRedrawMilliseconds);
    m_clock.setTimerType(Qt::CoarseTimer);
    connect(&m_clock, &QTimer::timeout, this, &SharedPortsCard::showShares);
    connect(&service, &PortShareService::sharesChanged, this, &SharedPortsCard::showShares);
    showShares();
}

void SharedPortsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showShares();
    m_clock.start();
}

void SharedPortsCard::hideEvent(QHideEvent* event)
{
    m_clock.stop();
    QWidget::hideEvent(event);
}

void SharedPortsCard::showShares()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<PortShare>& shares = m_service.shares();
    if (shares.isEmpty()) {
        QLabel* explanation = UI::PanelStyle::label(SharedPortLines::explanation(m_service.relays()), 11,
                                                    UI::PanelColours::from(palette()).secondary);
        explanation->setWordWrap(true);
        explanation->setObjectName(QStringLiteral("explanation"));
        m_rows->addWidget(explanation);
        return;
    }
    const QDateTime now = m_ways.now();
    for (const PortShare& share : shares) {
        const QUuid id = share.id;
        const int port = share.port;
        // Queued: each hook may end the share, which rebuilds these rows.
        const auto later = [this](std::function<void()> work) {
            return [this, work = std::move(work)] { QMetaObject::invokeMethod(this, work, Qt::QueuedConnection); };
        };
        m_rows->addWidget(new SharedPortRow(share, now, m_service.relays(),
                                            SharedPortRow::Hooks{
                                                .stop = later([this, id] { m_service.stop(id); }),
                                                .dismiss = later([this, id] { m_service.dismiss(id); }),
                                                .again = later([this, port] { m_ways.share(port); }),
                                                .copy = m_ways.copy,
                                                .open = m_ways.open,
                                            },
                                            this));
    }
}

void SharedPortsCard::setAsking(bool asking)
{
    m_asking = asking;
    if (!asking)
        m_portField->clear();
    m_starterButton->setVisible(!asking);
    m_entryRow->setVisible(asking);
    if (asking)
        m_portField->setFocus();
}

void SharedPortsCard::submit()
{
    const std::optional<int> port = PortText::typedPort(m_portField->text());
    if (!port)
        return;
    setAsking(false);
    m_ways.share(*port);
}

} // namespace Features::Servers
