#include "Features/Storage/UI/SpaceLargestList.h"

#include "Features/Storage/Space/SpaceTexts.h"
#include "Features/Storage/Space/SpaceTreemapLayout.h"
#include "Features/Storage/UI/SpaceFileIcon.h"
#include "Features/Storage/UI/SpaceKindColours.h"

#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Storage {

namespace {

constexpr int largestRowHeight = 28; // 18 for the icon, 5 above and below
constexpr int largestNameWidth = 220;
constexpr int largestSizeWidth = 72;
constexpr int largestSpacing = 10;
constexpr int largestRowInset = 10;

void fillCapsule(QPainter& painter, const QRectF& rect, const QColor& colour)
{
    QPainterPath capsule;
    capsule.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    painter.fillPath(capsule, colour);
}

// Draws a row from the list's own entries; nothing is built for rows that
// never scroll into view.
class LargestRowDelegate : public QStyledItemDelegate {
public:
    LargestRowDelegate(const SpaceLargestList& list, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {200, largestRowHeight}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        if (row < 0 || row >= m_list.entries().size())
            return;
        const FolderItem& child = m_list.entries().at(row);
        const QPalette& palette = option.palette;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF rowRect = option.rect;
        if (m_list.selection() == child.path) {
            QPainterPath background;
            background.addRoundedRect(rowRect, 6, 6);
            painter->fillPath(background, SpaceKindColours::withOpacity(palette.color(QPalette::Highlight), 0.18));
        }

        QRectF slot = rowRect.adjusted(largestRowInset, 5, -largestRowInset, -5);
        const QRectF iconRect(slot.left(), slot.center().y() - 9, 18, 18);
        SpaceFileIcon::icon(child.path, child.isDirectory).paint(painter, iconRect.toRect());

        QFont font = option.font;
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(palette.color(QPalette::WindowText));
        const QRectF nameRect(iconRect.right() + largestSpacing, slot.top(), largestNameWidth, slot.height());
        const QString name = painter->fontMetrics().elidedText(SpaceTexts::lastComponent(child.path), Qt::ElideMiddle,
                                                               largestNameWidth);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);

        const QRectF sizeRect(slot.right() - largestSizeWidth, slot.top(), largestSizeWidth, slot.height());
        painter->drawText(sizeRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                          SpaceTreemapLayout::sizeText(child.allocatedBytes));

        const qreal trackLeft = nameRect.right() + largestSpacing;
        const qreal trackWidth = std::max<qreal>(sizeRect.left() - largestSpacing - trackLeft, 0);
        const QRectF track(trackLeft, slot.center().y() - 3, trackWidth, 6);
        fillCapsule(*painter, track, SpaceKindColours::withOpacity(palette.color(QPalette::WindowText), 0.06));
        const qreal filled = SpaceLargestList::barWidth(child.allocatedBytes, SpaceLargestList::scale(m_list.entries()), trackWidth);
        fillCapsule(*painter, QRectF(track.left(), track.top(), filled, track.height()),
                    SpaceKindColours::withOpacity(SpaceKindColours::colour(child.kind), 0.8));
        painter->restore();
    }

private:
    const SpaceLargestList& m_list;
};

} // namespace

SpaceLargestList::SpaceLargestList(QWidget* parent)
    : QWidget(parent)
    , m_list(new QListWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_list);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(1);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    m_list->setItemDelegate(new LargestRowDelegate(*this, m_list));
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (const FolderItem* child = entryOf(item))
            emit selectionRequested(child->path);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (const FolderItem* child = entryOf(item))
            emit openRequested(*child);
    });
}

void SpaceLargestList::setEntries(const QList<FolderItem>& entries)
{
    m_entries = entries;
    m_list->clear();
    for (const FolderItem& child : m_entries) {
        auto* item = new QListWidgetItem(m_list);
        // What assistive technologies read for the row.
        item->setData(Qt::AccessibleTextRole, SpaceTreemapLayout::label(child) + QStringLiteral(", ")
                                                  + SpaceTreemapLayout::sizeText(child.allocatedBytes));
    }
}

void SpaceLargestList::setSelection(const std::optional<QString>& selection)
{
    m_selection = selection;
    m_list->viewport()->update();
}

qint64 SpaceLargestList::scale(const QList<FolderItem>& entries)
{
    return entries.isEmpty() ? 1 : std::max<qint64>(entries.first().allocatedBytes, 1);
}

qreal SpaceLargestList::barWidth(qint64 bytes, qint64 scale, qreal trackWidth)
{
    return std::max<qreal>(qreal(double(bytes) / double(scale)) * trackWidth, 3);
}

const FolderItem* SpaceLargestList::entryOf(const QListWidgetItem* item) const
{
    const int row = m_list->row(item);
    return row >= 0 && row < m_entries.size() ? &m_entries.at(row) : nullptr;
}

} // namespace Features::Storage
