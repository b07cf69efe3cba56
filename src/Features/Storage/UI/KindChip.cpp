#include "Features/Storage/UI/KindChip.h"

#include "UI/Kit/Symbols.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace Features::Storage {

namespace {

constexpr int chipPadX = 9;
constexpr int chipPadY = 4;
constexpr int chipSymbol = 10;
constexpr int chipGap = 4;

} // namespace

KindChip::KindChip(Core::FoundFileKind kind, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title(kind));
    setFocusPolicy(Qt::NoFocus);
}

void KindChip::show(std::optional<int> count, bool isSelected)
{
    if (count == m_count && isSelected == m_selected)
        return;
    m_count = count;
    m_selected = isSelected;
    updateGeometry();
    update();
}

QString KindChip::label() const
{
    return m_count ? title(m_kind) + u' ' + QLocale().toString(*m_count) : title(m_kind);
}

QString KindChip::title(Core::FoundFileKind kind)
{
    switch (kind) {
    case Core::FoundFileKind::all: return QStringLiteral("All");
    case Core::FoundFileKind::documents: return QStringLiteral("Documents");
    case Core::FoundFileKind::images: return QStringLiteral("Images");
    case Core::FoundFileKind::videos: return QStringLiteral("Videos");
    case Core::FoundFileKind::archives: return QStringLiteral("Archives");
    case Core::FoundFileKind::code: return QStringLiteral("Code");
    case Core::FoundFileKind::folders: return QStringLiteral("Folders");
    }
    return {};
}

QString KindChip::symbol(Core::FoundFileKind kind)
{
    switch (kind) {
    case Core::FoundFileKind::all: return QStringLiteral("square.grid.2x2");
    case Core::FoundFileKind::documents: return QStringLiteral("doc.text");
    case Core::FoundFileKind::images: return QStringLiteral("photo");
    case Core::FoundFileKind::videos: return QStringLiteral("film");
    case Core::FoundFileKind::archives: return QStringLiteral("archivebox");
    case Core::FoundFileKind::code: return QStringLiteral("chevron.left.forwardslash.chevron.right");
    case Core::FoundFileKind::folders: return QStringLiteral("folder");
    }
    return {};
}

QFont KindChip::chipFont() const
{
    QFont chip = font();
    chip.setPixelSize(12);
    chip.setWeight(m_selected ? QFont::DemiBold : QFont::Normal);
    return chip;
}

QSize KindChip::sizeHint() const
{
    const QFontMetrics metrics(chipFont());
    int width = chipSymbol + chipGap + metrics.horizontalAdvance(title(m_kind));
    if (m_count)
        width += chipGap + metrics.horizontalAdvance(QLocale().toString(*m_count));
    return {width + 2 * chipPadX, metrics.height() + 2 * chipPadY};
}

void KindChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor text = palette().color(QPalette::WindowText);
    QColor fill = m_selected ? accent : text;
    if (!m_selected)
        fill.setAlphaF(0.06f);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(capsule, fill);

    const QColor ink = m_selected ? QColor(Qt::white) : text;
    const int dpr = int(devicePixelRatioF());
    int x = chipPadX;
    painter.drawPixmap(QRect(x, (height() - chipSymbol) / 2, chipSymbol, chipSymbol),
                       UI::Symbols::tinted(symbol(m_kind), ink, chipSymbol, dpr));
    x += chipSymbol + chipGap;
    painter.setFont(chipFont());
    painter.setPen(ink);
    const QFontMetrics metrics(chipFont());
    const QRect line(x, 0, width() - x, height());
    painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, title(m_kind));
    if (m_count) {
        QColor number = m_selected ? QColor(255, 255, 255, 204) : palette().color(QPalette::PlaceholderText);
        painter.setPen(number);
        painter.drawText(line.adjusted(metrics.horizontalAdvance(title(m_kind)) + chipGap, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, QLocale().toString(*m_count));
    }
}

} // namespace Features::Storage
