#include "UI/Overlays/ShareSheet.h"

#include "Platform/Desktop/Files/FileSharing.h"
#include "UI/Kit/Symbols.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/PointerScreen.h"

#include <QMenu>

namespace UI {

namespace {

const QString shareFailureSymbol = QStringLiteral("exclamationmark.triangle.fill");

} // namespace

ShareSheet::ShareSheet(Platform::FileSharing& sharing, HUD& hud, QObject* parent)
    : QObject(parent)
    , m_sharing(sharing)
    , m_hud(hud)
{
}

ShareSheet::~ShareSheet()
{
    delete m_picker;
}

QPoint ShareSheet::anchor(const QRect& area)
{
    const QPointF centre = QRectF(area).center();
    return QPoint(int(centre.x()), int(centre.y() - 0.16 * area.height()));
}

void ShareSheet::show(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    closePicker();
    const QList<Platform::ShareService> services = m_sharing.services();
    if (services.isEmpty()) {
        m_hud.show(m_sharing.unavailableReason().value_or(QString()), shareFailureSymbol, HUD::errorTint);
        return;
    }
    auto* picker = new QMenu;
    picker->setAttribute(Qt::WA_DeleteOnClose);
    for (const Platform::ShareService& service : services) {
        QAction* action = picker->addAction(Symbols::icon(service.symbol), service.title);
        connect(action, &QAction::triggered, this, [this, id = service.identifier, paths] { share(id, paths); });
    }
    m_picker = picker;
    // Centred under the anchor.
    picker->popup(anchor(PointerScreen::usableArea().value_or(QRect())) - QPoint(picker->sizeHint().width() / 2, 0));
}

void ShareSheet::share(const QString& service, const QStringList& paths)
{
    if (const Base::Result<void> shared = m_sharing.share(service, paths); !shared)
        m_hud.show(shared.error(), shareFailureSymbol, HUD::errorTint);
}

void ShareSheet::closePicker()
{
    if (m_picker)
        m_picker->close();
    m_picker = nullptr;
}

} // namespace UI
