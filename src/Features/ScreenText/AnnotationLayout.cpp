#include "Features/ScreenText/AnnotationLayout.h"

#include <algorithm>

namespace Features::ScreenText {

AnnotationLayout AnnotationLayout::forCanvas(const QSizeF& canvas, const QSize& image)
{
    AnnotationLayout layout;
    if (image.isEmpty())
        return layout;
    layout.scale = std::min({qreal(1), canvas.height() / image.height(), canvas.width() / image.width()});
    layout.size = QSizeF(image.width() * layout.scale, image.height() * layout.scale);
    layout.origin = QPointF((canvas.width() - layout.size.width()) / 2, (canvas.height() - layout.size.height()) / 2);
    return layout;
}

QSizeF AnnotationLayout::windowContentSize(const QSize& pixels, const std::optional<Screen>& screen)
{
    const Screen used = screen.value_or(Screen{2, QSizeF(1190, 765)});
    const qreal width = pixels.width() / used.scale;
    const qreal height = pixels.height() / used.scale + 52;
    qreal factor = 1;
    if (width > 0)
        factor = std::min(factor, used.area.width() / width);
    if (height > 0)
        factor = std::min(factor, used.area.height() / height);
    return QSizeF(std::max(width * factor, qreal(620)), std::max(height * factor, qreal(380)));
}

} // namespace Features::ScreenText
