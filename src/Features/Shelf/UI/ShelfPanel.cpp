#include "Features/Shelf/UI/ShelfPanel.h"

#include "Features/Shelf/ShelfDrop.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/UI/ShelfTileView.h"
#include "Platform/Desktop/Windows/OwnWindows.h"
#include "UI/Kit/Symbols.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>

namespace Features::Shelf {

namespace {

QWidget* shelfPanelEmptyState(QWidget* parent)
{
    auto* empty = new QWidget(parent);
    auto* layout = new QVBoxLayout(empty);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(6);
    layout->addStretch();
    auto* symbol = new QLabel(empty);
    symbol->setPixmap(UI::Symbols::icon(QStringLiteral("tray")).pixmap(26, 26));
    symbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol);
    auto* hint = new QLabel(QStringLiteral("Drop files, text, links or images here"), empty);
    QFont medium = hint->font();
    medium.setWeight(QFont::Medium);
    hint->setFont(medium);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* then = new QLabel(QStringLiteral("Then drag them out wherever they are needed."), empty);
    then->setAlignment(Qt::AlignCenter);
    then->setWordWrap(true);
    then->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(then);
    layout->addStretch();
    return empty;
}

} // namespace

ShelfPanel::ShelfPanel(ShelfModel& model, Platform::OwnWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_model(model)
    , m_windows(windows)
{
    setWindowTitle(QStringLiteral("Shelf"));
    setObjectName(QStringLiteral("shelfPanel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAcceptDrops(true);
    setMinimumSize(minimumContent);
    resize(initialSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(30);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Shelf"), header);
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    row->addWidget(title);
    m_count = new QLabel(header);
    m_count->setContentsMargins(6, 1, 6, 1);
    m_count->setStyleSheet(QStringLiteral("QLabel { border-radius: 8px; background: rgba(53, 132, 228, 46); }"));
    row->addWidget(m_count);
    row->addStretch();
    m_share = new QToolButton(header);
    m_share->setIcon(UI::Symbols::icon(QStringLiteral("square.and.arrow.up")));
    m_share->setAutoRaise(true);
    m_share->setFixedSize(24, 22);
    m_share->setAccessibleName(QStringLiteral("Share"));
    m_share->setToolTip(QStringLiteral("Share the selected items, or everything when nothing is selected"));
    connect(m_share, &QToolButton::clicked, this, [this] { m_model.share(m_model.shareTargets()); });
    row->addWidget(m_share);
    m_pin = new QToolButton(header);
    m_pin->setAutoRaise(true);
    m_pin->setFixedSize(22, 22);
    connect(m_pin, &QToolButton::clicked, this, [this] { m_model.setPinned(!m_model.isPinned()); });
    row->addWidget(m_pin);
    m_clear = new QPushButton(QStringLiteral("Clear"), header);
    m_clear->setFlat(true);
    m_clear->setToolTip(QStringLiteral("Clear Shelf: takes everything off the shelf. The files themselves are not touched."));
    m_clear->setAccessibleName(QStringLiteral("Clear Shelf"));
    connect(m_clear, &QPushButton::clicked, this, [this] { m_model.service().clear(); });
    row->addWidget(m_clear);
    layout->addWidget(header);

    m_body = new QStackedWidget(this);
    m_body->addWidget(shelfPanelEmptyState(m_body));
    m_tiles = new ShelfTileView(model, m_body);
    m_body->addWidget(m_tiles);
    layout->addWidget(m_body, 1);

    connect(&m_model, &ShelfModel::changed, this, &ShelfPanel::refresh);
    refresh();
}

bool ShelfPanel::showsEmptyState() const
{
    return m_body->currentIndex() == 0;
}

void ShelfPanel::refresh()
{
    const qsizetype count = m_model.service().items().size();
    m_body->setCurrentIndex(count == 0 ? 0 : 1);
    m_count->setVisible(count > 0);
    m_count->setText(QString::number(count));
    m_count->setAccessibleName(count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count));
    m_share->setEnabled(count > 0);
    m_clear->setEnabled(count > 0);
    const bool pinned = m_model.isPinned();
    m_pin->setIcon(UI::Symbols::icon(pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin")));
    m_pin->setToolTip(pinned ? QStringLiteral("Pinned: stays open after a drag out and when empty")
                             : QStringLiteral("Pin, to keep the shelf open after a drag out and when it is empty"));
    m_pin->setAccessibleName(pinned ? QStringLiteral("Unpin the shelf") : QStringLiteral("Pin the shelf"));
    m_tiles->viewport()->update();
    update();
}

void ShelfPanel::dragEnterEvent(QDragEnterEvent* event)
{
    // Tiles dragged over their own panel neither light it nor come back.
    if (event->source() == m_tiles || event->source() == m_tiles->viewport() || !ShelfDrop::accepts(*event->mimeData())) {
        event->ignore();
        return;
    }
    m_model.setTargeted(true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ShelfPanel::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_model.setTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void ShelfPanel::dropEvent(QDropEvent* event)
{
    const QList<ShelfIncoming> incoming = ShelfDrop::incoming(*event->mimeData());
    m_model.setTargeted(false);
    if (incoming.isEmpty()) {
        event->ignore();
        return;
    }
    m_model.service().add(incoming);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ShelfPanel::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_model.isTargeted())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    painter.strokePath(outline, QPen(palette().color(QPalette::Highlight), 2));
}

void ShelfPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_windows.keepOnEveryDesktop(winId());
}

} // namespace Features::Shelf
