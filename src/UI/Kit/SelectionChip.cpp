#include "UI/Kit/SelectionChip.h"

#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace UI {

namespace {
constexpr int chipSymbolSize = 13;
} // namespace

SelectionChip::IconProvider SelectionChip::desktopFileIcons()
{
    return [](const QString& path) {
        static const QFileIconProvider provider;
        return provider.icon(QFileInfo(path));
    };
}

SelectionChip::SelectionChip(const Shell::PaletteTarget& target, IconProvider icons, QWidget* parent)
    : QWidget(parent)
    , m_target(target)
    , m_icon(new QLabel(this))
    , m_title(new ElidedLabel(target.title, this))
    , m_detail(new ElidedLabel(target.detail, this))
{
    setMaximumWidth(maximumWidth);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    // A file the desktop has no icon for shows the symbol, not a blank.
    const QIcon fileIcon = target.iconPath && icons ? icons(*target.iconPath) : QIcon();
    if (!fileIcon.isNull()) {
        m_icon->setFixedSize(fileIconSize, fileIconSize);
        m_icon->setPixmap(fileIcon.pixmap(QSize(fileIconSize, fileIconSize), devicePixelRatioF()));
    } else {
        m_icon->setPixmap(Symbols::tinted(target.symbol, TextStyle::colour(this, TextStyle::Tone::primary),
                                          chipSymbolSize, devicePixelRatioF()));
    }
    TextStyle::setPixelSize(m_title, 12, QFont::Medium);
    TextStyle::setPixelSize(m_detail, 10);
    TextStyle::setTone(m_detail, TextStyle::Tone::secondary);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addWidget(m_detail);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(6);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addLayout(column, 1);
}

void SelectionChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlphaF(0.25f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace UI
