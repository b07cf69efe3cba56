#include "Features/Clipboard/UI/ClipboardEntryRow.h"

#include "Base/Text/KeyNames.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardPanelModel.h"
#include "Features/Clipboard/UI/ClipboardEntryIcon.h"
#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::Clipboard {

namespace {

constexpr int rowPadding = 14;
constexpr int rowItemGap = 10;
constexpr int pinColumn = 12;
constexpr int iconSide = 24;

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

QFont fontOfSize(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

QString countedAgo(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3 ago").arg(count).arg(QLatin1String(unit)).arg(count == 1 ? "" : "s");
}

} // namespace

ClipboardEntryRow::ClipboardEntryRow(const ClipboardPanelModel& model, const ClipboardImageStore& images,
                                     ClipboardThumbnailCache& thumbnails, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_images(images)
    , m_thumbnails(thumbnails)
{
}

QSize ClipboardEntryRow::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the list gives each row the width it shows, its
    // scroll bar set aside, however that width changes.
    return {0, height};
}

void ClipboardEntryRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    if (row < 0 || row >= m_model.results().size())
        return;
    const ClipboardEntry& entry = m_model.results().at(row);
    const bool selected = row == m_model.selectedIndex();
    const QPalette& palette = option.palette;
    const QColor selectedText = palette.color(QPalette::HighlightedText);
    const QColor primary = selected ? selectedText : palette.color(QPalette::Text);
    const QColor secondary = selected ? withAlpha(selectedText, 0.75) : palette.color(QPalette::PlaceholderText);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (selected) {
        QPainterPath background;
        background.addRoundedRect(QRectF(option.rect.adjusted(8, 0, -8, 0)), 10, 10);
        painter->fillPath(background, palette.color(QPalette::Highlight));
    }
    QRect content = option.rect.adjusted(rowPadding, 7, -rowPadding, -7);

    if (entry.isPinned) {
        const QColor pinColour = selected ? selectedText : QColor(0xff, 0x95, 0x00);
        const QRect pin(content.left() + 1, content.top() + 3, 10, 10);
        painter->drawPixmap(pin, UI::Symbols::tinted(QStringLiteral("pin.fill"), pinColour, 10,
                                                     painter->device()->devicePixelRatioF()));
    }
    content.setLeft(content.left() + pinColumn + rowItemGap);
    if (ClipboardEntryIcon::takesRoom(entry)) {
        const QRect square(content.left(), content.top(), iconSide, iconSide);
        ClipboardEntryIcon::paint(*painter, square, entry, m_images, m_thumbnails, secondary);
        content.setLeft(content.left() + iconSide + rowItemGap);
    }

    const QString shortcut = shortcutLabel(row);
    if (!shortcut.isEmpty()) {
        QFont mono = fontOfSize(option.font, 10);
        mono.setStyleHint(QFont::Monospace);
        mono.setFamily(QStringLiteral("monospace"));
        painter->setFont(mono);
        painter->setPen(selected ? withAlpha(selectedText, 0.75) : withAlpha(palette.color(QPalette::PlaceholderText), 0.6));
        const int width = QFontMetrics(mono).horizontalAdvance(shortcut);
        painter->drawText(QRect(content.right() - width, content.top(), width, 16), Qt::AlignRight | Qt::AlignVCenter,
                          shortcut);
        content.setRight(content.right() - width - 8);
    }

    const ClipboardRowTexts::Texts texts = m_rowTexts.of(entry);
    const QFont previewFont = fontOfSize(option.font, 13);
    const QFont detailFont = fontOfSize(option.font, 11);
    const QFontMetrics previewMetrics(previewFont);
    const QFontMetrics detailMetrics(detailFont);
    painter->setFont(previewFont);
    painter->setPen(primary);
    const QRect previewLine(content.left(), content.top(), content.width(), previewMetrics.height());
    painter->drawText(previewLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      previewMetrics.elidedText(texts.preview, Qt::ElideRight, content.width()));
    painter->setFont(detailFont);
    painter->setPen(secondary);
    const QRect detail(content.left(), previewLine.bottom() + 3, content.width(), detailMetrics.height());
    painter->drawText(detail, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      detailMetrics.elidedText(detailLine(texts.size, entry, QDateTime::currentDateTimeUtc()), Qt::ElideRight,
                                               content.width()));
    painter->restore();
}

QString ClipboardEntryRow::shortcutLabel(int index)
{
    if (index < 0 || index > 8)
        return {};
    return Base::KeyNames::combination(Base::KeyNames::control, QString::number(index + 1));
}

QString ClipboardEntryRow::detailLine(const QString& size, const ClipboardEntry& entry, const QDateTime& now)
{
    QStringList parts{size};
    if (entry.sourceAppName)
        parts.append(*entry.sourceAppName);
    parts.append(relativeDate(entry.lastUsedAt, now));
    return parts.join(QStringLiteral("  \u00B7  "));
}

QString ClipboardEntryRow::relativeDate(const QDateTime& date, const QDateTime& now)
{
    const qint64 seconds = date.secsTo(now);
    if (seconds < 60)
        return seconds > -60 ? QStringLiteral("now") : QStringLiteral("in the future");
    if (seconds < 3600)
        return countedAgo(seconds / 60, "minute");
    if (seconds < 86400)
        return countedAgo(seconds / 3600, "hour");
    const qint64 days = seconds / 86400;
    if (days == 1)
        return QStringLiteral("yesterday");
    if (days < 7)
        return countedAgo(days, "day");
    if (days < 14)
        return QStringLiteral("last week");
    if (days < 30)
        return countedAgo(days / 7, "week");
    if (days < 60)
        return QStringLiteral("last month");
    if (days < 365)
        return countedAgo(days / 30, "month");
    if (days < 730)
        return QStringLiteral("last year");
    return countedAgo(days / 365, "year");
}

} // namespace Features::Clipboard
