#include "Features/Servers/UI/SharedPortRow.h"

#include "Features/Servers/Sharing/SharedPortLines.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

QColor sharedPortDotColour(ShareState::Kind kind)
{
    switch (kind) {
    case ShareState::Kind::up: return UI::PanelStyle::green();
    case ShareState::Kind::retrying:
    case ShareState::Kind::connecting: return QColor(255, 204, 0);
    case ShareState::Kind::ended: return UI::PanelStyle::orange();
    }
    return UI::PanelStyle::orange();
}

UI::PanelButton* sharedPortButton(const QString& text, const QString& accessible, std::function<void()> action,
                                  QWidget* parent)
{
    auto* button = new UI::PanelButton(text, parent);
    button->setAccessibleName(accessible);
    QObject::connect(button, &QAbstractButton::clicked, parent, std::move(action));
    return button;
}

} // namespace

SharedPortRow::SharedPortRow(const PortShare& share, const QDateTime& now, const ShareRelays& relays, Hooks hooks,
                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("share:") + QString::number(share.port));
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const QString port = QString::number(share.port);
    const bool ended = share.state.kind == ShareState::Kind::ended;
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new UI::ColourDot(sharedPortDotColour(share.state.kind), 7, this));
    QLabel* number = UI::PanelStyle::label(port, 12, colours.primary, QFont::Medium);
    mono.setPixelSize(12);
    mono.setWeight(QFont::Medium);
    number->setFont(mono);
    top->addWidget(number);
    top->addWidget(UI::PanelStyle::label(share.listener.value_or(QStringLiteral("Nothing listening")), 11, colours.secondary));
    top->addStretch(1);
    QLabel* status = UI::PanelStyle::label(SharedPortLines::status(share, now), 10, colours.secondary);
    status->setObjectName(QStringLiteral("status"));
    top->addWidget(status);
    stack->addLayout(top);

    if (share.address && !ended) {
        const QString address = share.address->toString();
        QLabel* line = UI::PanelStyle::label(address, 11, colours.primary);
        mono.setPixelSize(11);
        mono.setWeight(QFont::Normal);
        line->setFont(mono);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->setAccessibleName(QStringLiteral("Public address ") + address);
        line->setObjectName(QStringLiteral("address"));
        stack->addWidget(line);
    }
    if (const std::optional<QString> note = SharedPortLines::note(share, relays)) {
        QLabel* noteLabel = UI::PanelStyle::label(*note, 10, UI::PanelStyle::orange());
        noteLabel->setWordWrap(true);
        noteLabel->setObjectName(QStringLiteral("note"));
        stack->addWidget(noteLabel);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    if (ended) {
        buttons->addWidget(sharedPortButton(QStringLiteral("Share Again…"),
                                            QStringLiteral("Share port ") + port + QStringLiteral(" again, after asking"),
                                            hooks.again, this));
        buttons->addStretch(1);
        buttons->addWidget(sharedPortButton(QStringLiteral("Dismiss"),
                                            QStringLiteral("Dismiss the ended share of port ") + port, hooks.dismiss, this));
    } else {
        if (share.address) {
            const QUrl address = *share.address;
            buttons->addWidget(sharedPortButton(QStringLiteral("Copy"), QStringLiteral("Copy the public address of port ") + port,
                                                [copy = hooks.copy, address] { copy(address.toString()); }, this));
            buttons->addWidget(sharedPortButton(QStringLiteral("Open"), QStringLiteral("Open the public address of port ") + port,
                                                [open = hooks.open, address] {
                                                    // Only a real https address goes to the browser.
                                                    if (address.scheme() == u"https" && !address.host().isEmpty())
                                                        open(address);
                                                },
                                                this));
        }
        buttons->addStretch(1);
        buttons->addWidget(sharedPortButton(QStringLiteral("Stop"), QStringLiteral("Stop sharing port ") + port, hooks.stop, this));
    }
    stack->addLayout(buttons);
}

} // namespace Features::Servers
