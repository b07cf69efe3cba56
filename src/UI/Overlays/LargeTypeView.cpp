#include "UI/Overlays/LargeTypeView.h"

#include "UI/Overlays/LargeTypeAccessible.h"
#include "UI/Overlays/LargeTypeLayout.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace UI {

namespace {
constexpr int largeTypeTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
constexpr qreal largeTypePlateRadius = 36;
} // namespace

const QString LargeTypeView::hint = QStringLiteral("Large Type. Press any key or click to close");

LargeTypeView::LargeTypeView(Platform::OwnWindows& windows, const QString& text, std::function<void()> dismiss,
                             Platform::HotKeyBackend* heldKeys)
    : KeyablePanel(windows, heldKeys)
    , m_text(text)
    , m_dismiss(std::move(dismiss))
{
    // Before anything asks for this window's interface, which is then kept.
    static const bool accessible = [] {
        QAccessible::installFactory(&LargeTypeAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAccessibleName(text);
    setAccessibleDescription(hint);
}

void LargeTypeView::dismiss()
{
    if (m_dismiss)
        m_dismiss();
}

QFont LargeTypeView::largestFont() const
{
    QFont big = font();
    big.setPixelSize(int(LargeTypeLayout::largestPixelSize));
    big.setWeight(QFont::Bold);
    return big;
}

// The wrapped text's size at `scale`: laid out in the largest font within
// the width the scaled-down text has, then scaled.
QSizeF LargeTypeView::wrappedSize(qreal scale, qreal areaWidth) const
{
    const QFontMetricsF metrics(largestFont());
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, areaWidth / scale, 1e7), largeTypeTextFlags, m_text);
    return bounds.size() * scale;
}

const LargeTypeView::Fit& LargeTypeView::fit() const
{
    if (m_fit && m_fit->window == size())
        return *m_fit;
    const QSizeF area = LargeTypeLayout::textArea(size());
    Fit fitted{size(), 1.0, {}};
    fitted.scale = LargeTypeLayout::fittingScale([&](qreal scale) {
        const QSizeF wrapped = wrappedSize(scale, area.width());
        return wrapped.width() <= area.width() && wrapped.height() <= area.height();
    });
    fitted.text = wrappedSize(fitted.scale, area.width());
    m_fit = fitted;
    return *m_fit;
}

qreal LargeTypeView::pixelSize() const
{
    return LargeTypeLayout::largestPixelSize * fit().scale;
}

QRectF LargeTypeView::textRect() const
{
    QRectF centred(QPointF(0, 0), fit().text);
    centred.moveCenter(QRectF(rect()).center());
    return centred;
}

QRectF LargeTypeView::plateRect() const
{
    const qreal margin = LargeTypeLayout::plateMargin;
    return textRect().adjusted(-margin, -margin, margin, margin);
}

void LargeTypeView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    dismiss();
}

void LargeTypeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, int(0.55 * 255)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(0.65 * 255)));
    painter.drawRoundedRect(plateRect(), largeTypePlateRadius, largeTypePlateRadius);

    // Drawn in the largest font within the width it was measured in, then
    // scaled, so it wraps exactly as measured.
    const QRectF text = textRect();
    const qreal areaWidth = LargeTypeLayout::textArea(size()).width();
    painter.translate(text.center().x() - areaWidth / 2, text.top());
    const qreal scale = fit().scale;
    painter.scale(scale, scale);
    painter.setFont(largestFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, areaWidth / scale, text.height() / scale), largeTypeTextFlags, m_text);
}

} // namespace UI
