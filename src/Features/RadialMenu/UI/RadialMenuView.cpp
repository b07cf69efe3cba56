#include "Features/RadialMenu/UI/RadialMenuView.h"

#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/UI/RadialRingShapes.h"
#include "Features/RadialMenu/WedgeLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace Features::RadialMenu {

namespace {

constexpr double iconSide = 30;
// A label takes a second line before any of it is cut.
constexpr int labelLines = 2;

// An invisible button per filled wedge, for screen readers only: checked
// while its wedge is highlighted.
class WedgeElement : public QAbstractButton {
public:
    explicit WedgeElement(QWidget* parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// At most three lines of `text` within `width`, the last one cut with "…".
QStringList wrappedLines(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == 2) {
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

RadialMenuView::RadialMenuView(RadialMenuModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_model, &RadialMenuModel::changed, this, [this] {
        rebuildElements();
        update();
    });
    rebuildElements();
}

QSize RadialMenuView::sizeHint() const
{
    const int side = int(std::lround(m_model.side()));
    return {side, side};
}

void RadialMenuView::setTranslucentBackdrop(bool translucent)
{
    m_translucent = translucent;
    update();
}

QFont RadialMenuView::labelFont(double scale) const
{
    return UI::TextStyle::font(font(), 10.5 * scale, QFont::Medium);
}

void RadialMenuView::rebuildElements()
{
    const RadialGeometry& geometry = m_model.geometry();
    const double scale = width() > 0 ? width() / m_model.side() : 1;
    const QPointF centre(m_model.side() / 2, m_model.side() / 2);
    int used = 0;
    for (int index = 0; index < geometry.count; ++index) {
        const std::optional<RadialWedge> wedge = m_model.wedge(index);
        if (!wedge)
            continue;
        if (used == m_elements.size())
            m_elements << new WedgeElement(this);
        QAbstractButton* element = m_elements.at(used++);
        element->setAccessibleName(wedge->title);
        element->setAccessibleDescription(geometry.directionName(index));
        element->setChecked(m_model.hovered() == index);
        const QPointF at = RadialRingShapes::contentPosition(geometry, index, centre) * scale;
        element->setGeometry(QRectF(at.x() - 20 * scale, at.y() - 20 * scale, 40 * scale, 40 * scale).toRect());
        element->show();
    }
    for (int index = used; index < m_elements.size(); ++index)
        m_elements.at(index)->hide();
}

void RadialMenuView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuildElements();
}

void RadialMenuView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = width() / m_model.side();
    painter.scale(scale, scale);
    const RadialGeometry& geometry = m_model.geometry();
    const QPointF centre(m_model.side() / 2, m_model.side() / 2);
    const QColor primary = palette().color(QPalette::WindowText);

    QColor backdrop = palette().color(QPalette::Window);
    if (m_translucent)
        backdrop.setAlphaF(0.92f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backdrop);
    painter.drawEllipse(centre, geometry.outerRadius, geometry.outerRadius);

    if (const std::optional<int> hovered = m_model.hovered())
        painter.fillPath(RadialRingShapes::wedge(geometry, *hovered, centre), palette().color(QPalette::Highlight));

    painter.setPen(QPen(withAlpha(primary, 0.10), 1));
    for (int index = 0; index < geometry.count; ++index)
        painter.drawPath(RadialRingShapes::separator(geometry, index, centre));

    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(primary, 0.06));
    painter.drawEllipse(centre, geometry.innerRadius, geometry.innerRadius);

    for (int index = 0; index < geometry.count; ++index)
        paintWedgeContent(painter, index, RadialRingShapes::contentPosition(geometry, index, centre));
    paintCentre(painter, centre);
}

void RadialMenuView::paintWedgeContent(QPainter& painter, int index, QPointF at) const
{
    const std::optional<RadialWedge> wedge = m_model.wedge(index);
    const QColor primary = palette().color(QPalette::WindowText);
    if (!wedge) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(primary, 0.15));
        painter.drawEllipse(at, 3.0, 3.0);
        return;
    }
    const bool hovered = m_model.hovered() == index;
    const QColor colour = hovered ? QColor(Qt::white) : primary;
    // Type is measured and drawn at the size it reaches the screen, where a
    // scaled-down ring's glyphs are not its full-size glyphs shrunk.
    const double scale = painter.transform().m11();
    const QFont drawnFont = labelFont(scale);
    const QFontMetricsF metrics(drawnFont, painter.device());
    const double lineHeight = metrics.height() / scale;
    const auto widthOf = [&metrics, scale](const QString& text) { return metrics.horizontalAdvance(text) / scale; };
    const RadialGeometry& geometry = m_model.geometry();
    const QPointF centre(m_model.side() / 2, m_model.side() / 2);
    const QString label = wedge->shownLabel();
    QStringList lines;
    QList<QRectF> lineRooms;
    double iconTop = 0;
    for (int count = 1; count <= labelLines; ++count) {
        iconTop = at.y() - (iconSide + 3 + count * lineHeight) / 2;
        lineRooms.clear();
        QList<double> widths;
        for (int line = 0; line < count; ++line) {
            const double top = iconTop + iconSide + 3 + line * lineHeight;
            lineRooms << RadialRingShapes::roomAcross(geometry, index, centre, at.x(), top, top + lineHeight)
                             .adjusted(1, 0, -1, 0);
            // One line keeps to the label width; two may take the wedge's room across.
            const double room = lineRooms.last().width();
            widths << (count == 1 ? std::min(RadialMenuModel::labelWidth(geometry), room) : room);
        }
        lines = WedgeLabel::fitted(label, widths, widthOf);
        if (lines.join(u' ') == label.simplified())
            break;
    }
    const QRectF iconBox(at.x() - iconSide / 2, iconTop, iconSide, iconSide);
    const int pixels = int(std::ceil(iconSide * painter.device()->devicePixelRatioF() * scale));
    if (const auto icon = m_model.icons().constFind(index); icon != m_model.icons().cend())
        painter.drawPixmap(iconBox, icon->pixmap(pixels, pixels), QRectF(0, 0, pixels, pixels));
    else
        painter.drawPixmap(iconBox.adjusted(4, 4, -4, -4), UI::Symbols::tinted(wedge->symbol, colour, pixels), QRectF(0, 0, pixels, pixels));
    painter.save();
    const QTransform transform = painter.transform();
    painter.setTransform(QTransform::fromTranslate(transform.dx(), transform.dy()));
    painter.setFont(drawnFont);
    painter.setPen(colour);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        // Under the icon where the wedge leaves room there, else moved as
        // little as keeps it inside.
        const QRectF room = lineRooms.at(line);
        const double textWidth = std::min(widthOf(lines.at(line)), room.width());
        const double middle = std::clamp(at.x(), room.left() + textWidth / 2, room.right() - textWidth / 2);
        const QRectF box(middle - room.width() / 2, room.top(), room.width(), room.height());
        painter.drawText(QRectF(box.topLeft() * scale, box.size() * scale), Qt::AlignCenter, lines.at(line));
    }
    painter.restore();
}

void RadialMenuView::paintCentre(QPainter& painter, QPointF centre) const
{
    const RadialGeometry& geometry = m_model.geometry();
    const double width = 2 * geometry.innerRadius - 10;
    const std::optional<int> hovered = m_model.hovered();
    const std::optional<RadialWedge> wedge = hovered ? m_model.wedge(*hovered) : std::nullopt;
    if (wedge) {
        const QFont titleFont = UI::TextStyle::font(font(), 10, QFont::DemiBold);
        const QStringList lines = wrappedLines(wedge->title, titleFont, width);
        const double lineHeight = QFontMetricsF(titleFont).height();
        painter.setFont(titleFont);
        painter.setPen(palette().color(QPalette::WindowText));
        double top = centre.y() - lines.size() * lineHeight / 2;
        for (const QString& line : lines) {
            painter.drawText(QRectF(centre.x() - width / 2, top, width, lineHeight), Qt::AlignCenter, line);
            top += lineHeight;
        }
        return;
    }
    const QString symbol = m_model.mode() == RadialMenuState::Mode::clicking
                              ? QStringLiteral("xmark")
                              : QStringLiteral("arrow.up.and.down.and.arrow.left.and.right");
    const double side = 16;
    const int pixels = int(std::ceil(side * painter.transform().m11()));
    painter.drawPixmap(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side),
                       UI::Symbols::tinted(symbol, palette().color(QPalette::PlaceholderText), pixels),
                       QRectF(0, 0, pixels, pixels));
}

} // namespace Features::RadialMenu
