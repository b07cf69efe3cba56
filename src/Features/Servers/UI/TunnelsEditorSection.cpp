#include "Features/Servers/UI/TunnelsEditorSection.h"

#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/TunnelEditor.h"
#include "Features/Servers/UI/TunnelRow.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

QToolButton* tunnelRowButton(const QString& symbol, const QString& help, const QString& accessible, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(UI::Symbols::icon(symbol));
    button->setAutoRaise(true);
    button->setToolTip(help);
    button->setAccessibleName(accessible);
    return button;
}

} // namespace

TunnelsEditorSection::TunnelsEditorSection(const QUuid& serverID, TunnelService& service, QWidget* parent)
    : QWidget(parent)
    , m_serverID(serverID)
    , m_service(service)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(UI::TextStyle::label(QStringLiteral("Tunnels"), 13, this, UI::TextStyle::Tone::primary,
                                           QFont::DemiBold));
    header->addStretch(1);
    auto* add = new QPushButton(QStringLiteral("Add Tunnel"), this);
    connect(add, &QPushButton::clicked, this, &TunnelsEditorSection::addTunnel);
    header->addWidget(add);
    column->addLayout(header);

    QLabel* introduction = UI::TextStyle::label(
        QStringLiteral("Forward a port through this server: reach a database it can see, share something running on "
                       "this computer, or browse through it with a SOCKS proxy."),
        11, this, UI::TextStyle::Tone::secondary);
    introduction->setWordWrap(true);
    m_introduction = introduction;
    column->addWidget(introduction);

    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);

    QLabel* footnote = UI::TextStyle::label(
        QStringLiteral("Tunnels run the computer's own ssh with your keys and agent, listen on this computer only, restart "
                       "when the network drops, and stop when Tessary quits. A host that needs a password cannot run "
                       "one."),
        10, this, UI::TextStyle::Tone::secondary);
    footnote->setWordWrap(true);
    column->addWidget(footnote);

    connect(&m_service, &TunnelService::tunnelsChanged, this, &TunnelsEditorSection::rebuild);
    connect(&m_service, &TunnelService::statesChanged, this, &TunnelsEditorSection::rebuild);
    rebuild();
}

bool TunnelsEditorSection::showsIntroduction() const
{
    return m_introduction->isVisibleTo(this);
}

void TunnelsEditorSection::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget())
            delete widget;
        delete item;
    }
    int count = 0;
    for (const Tunnel& tunnel : m_service.tunnels()) {
        if (tunnel.serverID != m_serverID)
            continue;
        ++count;
        const QUuid id = tunnel.id;
        auto* line = new QWidget(this);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new TunnelRow(tunnel, m_service.state(id), false, [this, id] {
            QMetaObject::invokeMethod(this, [this, id] { m_service.toggle(id); }, Qt::QueuedConnection);
        }, line), 1);
        QToolButton* edit = tunnelRowButton(QStringLiteral("pencil"), QStringLiteral("Edit this tunnel"),
                                            QStringLiteral("Edit ") + tunnel.name, line);
        QToolButton* remove = tunnelRowButton(QStringLiteral("trash"), QStringLiteral("Delete this tunnel"),
                                              QStringLiteral("Delete ") + tunnel.name, line);
        connect(edit, &QToolButton::clicked, this, [this, tunnel] { this->edit(tunnel); });
        connect(remove, &QToolButton::clicked, this, [this, id] {
            QMetaObject::invokeMethod(this, [this, id] { m_service.deleteTunnel(id); }, Qt::QueuedConnection);
        });
        row->addWidget(edit);
        row->addWidget(remove);
        m_rows->addWidget(line);
    }
    m_introduction->setVisible(count == 0);
}

void TunnelsEditorSection::addTunnel()
{
    edit(Tunnel{.id = QUuid::createUuid(),
                .serverID = m_serverID,
                .kind = Tunnel::Kind::local,
                .localPort = 15432,
                .targetHost = QStringLiteral("localhost"),
                .remotePort = 5432});
}

void TunnelsEditorSection::edit(const Tunnel& tunnel)
{
    if (m_editor)
        return;
    m_editor = new TunnelEditor(
        tunnel, [this](const Tunnel& edited) { m_service.save(edited); }, [] {}, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &QDialog::finished, this, [this] { m_editor = nullptr; });
    m_editor->open();
}

} // namespace Features::Servers
