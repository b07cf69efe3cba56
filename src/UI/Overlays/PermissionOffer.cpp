#include "UI/Overlays/PermissionOffer.h"

#include "UI/Overlays/PermissionOfferView.h"

#include <QAccessible>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace UI {

namespace {

constexpr int rightMargin = 16;
constexpr int topMargin = 12;

// Screen readers read the sentence as an alert.
void announce(QWidget* panel, const QString& sentence)
{
    panel->setAccessibleName(sentence);
    QAccessibleEvent event(panel, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void PermissionOffer::placeAtTopRight(QWidget& panel) const
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return; // shown where it was created
    const QRect area = m_room.roomOn(*screen);
    panel.move(area.x() + area.width() - panel.width() - rightMargin, area.y() + topMargin);
}

PermissionOffer::PermissionOffer(Platform::PermissionProbe& probe, WindowRoom room, std::chrono::milliseconds lifetime,
                                 QObject* parent)
    : QObject(parent), m_probe(probe), m_room(std::move(room))
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(lifetime);
    connect(&m_hideTimer, &QTimer::timeout, this, &PermissionOffer::hide);
}

PermissionOffer::~PermissionOffer()
{
    delete m_panel;
}

void PermissionOffer::show(const QString& sentence, Core::PrivacyPane pane)
{
    showPanel(sentence, pane);
}

void PermissionOffer::showPanel(const QString& sentence, const std::optional<Core::PrivacyPane>& pane)
{
    hide();
    std::optional<QString> buttonTitle;
    if (pane)
        buttonTitle = pane->buttonTitle();
    auto* panel = new PermissionOfferView(
        sentence, buttonTitle, [this, pane] { open(*pane); }, [this] { hide(); });
    panel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    placeAtTopRight(*panel);
    panel->show();
    m_panel = panel;
    announce(panel, sentence);
    m_hideTimer.start();
}

void PermissionOffer::hide()
{
    m_hideTimer.stop();
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
}

void PermissionOffer::open(Core::PrivacyPane pane)
{
    hide();
    // Where the system has no such page, the offer says so instead.
    if (const Base::Result<void> opened = pane.open(m_probe); !opened)
        showPanel(opened.error(), std::nullopt);
}

} // namespace UI
