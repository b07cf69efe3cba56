#include "Features/Storage/UI/FoundFileRowDelegate.h"

#include "Core/FileSearch/FileSearcher.h"
#include "Features/Storage/Find/FindPageModel.h"
#include "Features/Storage/Find/FoundFileRowTexts.h"
#include "Features/Storage/Find/FoundFileStaging.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QHelpEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace Features::Storage {

namespace {

constexpr int foundRowPadX = 8;
constexpr int foundRowIcon = 30;
constexpr int foundRowGap = 10;
constexpr int foundBadgeWidth = 64;
constexpr int foundSizeWidth = 70;
constexpr int foundAgeWidth = 92;
constexpr int foundButtonWidth = 24;
constexpr int foundButtonHeight = 22;

const Core::FoundFile* foundRowFile(const QModelIndex& index, const FindPageModel& model)
{
    if (!index.isValid() || index.row() >= model.shown().size())
        return nullptr;
    return &model.shown().at(index.row());
}

QString foundRowAge(const Core::FoundFile& file)
{
    if (!file.modified)
        return QStringLiteral("-");
    const qint64 seconds = file.modified->secsTo(QDateTime::currentDateTime());
    const QLocale locale;
    if (seconds < 60)
        return QStringLiteral("now");
    if (seconds < 3600)
        return QStringLiteral("%1 min. ago").arg(locale.toString(seconds / 60));
    if (seconds < 86400)
        return QStringLiteral("%1 hr. ago").arg(locale.toString(seconds / 3600));
    if (seconds < 86400 * 30)
        return QStringLiteral("%1 days ago").arg(locale.toString(seconds / 86400));
    if (seconds < 86400 * 365)
        return QStringLiteral("%1 mo. ago").arg(locale.toString(seconds / (86400 * 30)));
    return QStringLiteral("%1 yr. ago").arg(locale.toString(seconds / (86400 * 365)));
}

QFont foundRowFont(const QWidget* widget, int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = widget ? widget->font() : QFont();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

FoundFileRowDelegate::FoundFileRowDelegate(FindPageModel& model, CleanupStage& stage, QString home, Press press,
                                           QObject* parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_stage(stage)
    , m_home(std::move(home))
    , m_press(std::move(press))
{
}

QRect FoundFileRowDelegate::buttonRect(const QRect& row, Button button)
{
    const int right = row.right() - foundRowPadX - foundAgeWidth - foundSizeWidth - foundBadgeWidth - 3 * foundRowGap;
    const int first = right - 4 * foundButtonWidth - 3 * 2;
    return {first + int(button) * (foundButtonWidth + 2), row.center().y() - foundButtonHeight / 2, foundButtonWidth, foundButtonHeight};
}

QString FoundFileRowDelegate::symbol(Button button, bool isStaged)
{
    switch (button) {
    case Button::open: return QStringLiteral("arrow.up.forward.app");
    case Button::quickLook: return QStringLiteral("eye");
    case Button::reveal: return QStringLiteral("folder");
    case Button::stage: return isStaged ? QStringLiteral("tray.full.fill") : QStringLiteral("tray.and.arrow.down");
    }
    return {};
}

QString FoundFileRowDelegate::help(Button button, bool canStage, bool isStaged)
{
    switch (button) {
    case Button::open: return QStringLiteral("Open");
    case Button::quickLook: return QStringLiteral("Preview");
    case Button::reveal: return QStringLiteral("Show in the file manager");
    case Button::stage: return FoundFileRowTexts::stagingHelp(canStage, isStaged);
    }
    return {};
}

bool FoundFileRowDelegate::canStage(const Core::FoundFile& file) const
{
    return FoundFileStaging::canStage(file, m_stage.rules());
}

QSize FoundFileRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

void FoundFileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Core::FoundFile* file = foundRowFile(index, m_model);
    if (!file)
        return;
    const QWidget* widget = option.widget;
    const QString path = file->url.path();
    const bool selected = m_model.selection() == path;
    const bool hovering = option.state & QStyle::State_MouseOver;
    const bool staged = m_stage.contains(path);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect row = option.rect;
    QPainterPath plate;
    plate.addRoundedRect(QRectF(row).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (selected) {
        QColor accent = option.palette.color(QPalette::Highlight);
        accent.setAlphaF(0.16f);
        painter->fillPath(plate, accent);
    } else if (hovering) {
        QColor shade = option.palette.color(QPalette::WindowText);
        shade.setAlphaF(0.04f);
        painter->fillPath(plate, shade);
    }

    const QColor primary = option.palette.color(QPalette::WindowText);
    const QColor secondary = UI::TextStyle::colour(widget, UI::TextStyle::Tone::secondary);
    const int centreY = row.center().y();
    m_model.icon(*file).paint(painter, QRect(row.left() + foundRowPadX, centreY - foundRowIcon / 2, foundRowIcon, foundRowIcon));

    // Right-hand columns, from the trailing edge.
    int right = row.right() - foundRowPadX;
    painter->setFont(foundRowFont(widget, 12));
    painter->setPen(secondary);
    painter->drawText(QRect(right - foundAgeWidth, row.top(), foundAgeWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                      foundRowAge(*file));
    right -= foundAgeWidth + foundRowGap;
    painter->drawText(QRect(right - foundSizeWidth, row.top(), foundSizeWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter,
                      FoundFileRowTexts::size(*file));
    right -= foundSizeWidth + foundRowGap;
    const QString badge = Core::FileSearcher::badge(*file);
    painter->setFont(foundRowFont(widget, 11, QFont::Medium));
    const QFontMetrics badgeMetrics(painter->font());
    const int capsuleWidth = std::min(foundBadgeWidth, badgeMetrics.horizontalAdvance(badge) + 14);
    const QRect capsule(right - capsuleWidth, centreY - (badgeMetrics.height() + 4) / 2, capsuleWidth,
                        badgeMetrics.height() + 4);
    QColor capsuleFill = secondary;
    capsuleFill.setAlphaF(0.12f);
    QPainterPath capsulePath;
    capsulePath.addRoundedRect(QRectF(capsule), capsule.height() / 2.0, capsule.height() / 2.0);
    painter->fillPath(capsulePath, capsuleFill);
    painter->drawText(capsule, Qt::AlignCenter, badgeMetrics.elidedText(badge, Qt::ElideRight, capsule.width() - 8));
    right -= foundBadgeWidth + foundRowGap;

    if (hovering || selected) {
        const bool stageable = canStage(*file);
        const int dpr = widget ? int(widget->devicePixelRatioF()) : 1;
        for (Button button : {Button::open, Button::quickLook, Button::reveal, Button::stage}) {
            QColor tint = button == Button::stage && staged ? option.palette.color(QPalette::Highlight) : secondary;
            if (button == Button::stage && !stageable)
                tint.setAlphaF(0.35f);
            const QRect area = buttonRect(row, button);
            painter->drawPixmap(QRect(area.center().x() - 6, area.center().y() - 6, 12, 12),
                                UI::Symbols::tinted(symbol(button, staged), tint, 12, dpr));
        }
        right = buttonRect(row, Button::open).left() - foundRowGap;
    }

    const int textLeft = row.left() + foundRowPadX + foundRowIcon + foundRowGap;
    const QRect text(textLeft, row.top() + 5, std::max(0, right - textLeft), row.height() - 10);
    painter->setPen(primary);
    paintName(painter, QRect(text.left(), text.top(), text.width(), 17), file->url.fileName(), widget);
    painter->setFont(foundRowFont(widget, 11));
    painter->setPen(secondary);
    const QString crumbs = FoundFileRowTexts::breadcrumb(*file, m_home);
    painter->drawText(QRect(text.left(), text.top() + 19, text.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(crumbs, Qt::ElideMiddle, text.width()));
    painter->restore();
}

void FoundFileRowDelegate::paintName(QPainter* painter, const QRect& area, const QString& name,
                                     const QWidget* widget) const
{
    const QFont regular = foundRowFont(widget, 13);
    const QFont bold = foundRowFont(widget, 13, QFont::DemiBold);
    const QFontMetrics regularMetrics(regular);
    const auto range = FoundFileRowTexts::highlight(name, m_model.searchedTerm());
    painter->setFont(regular);
    const QString elided = regularMetrics.elidedText(name, Qt::ElideMiddle, area.width());
    if (!range || elided != name) {
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, elided);
        return;
    }
    const QString before = name.left(range->first);
    const QString marked = name.mid(range->first, range->second - range->first);
    const QString after = name.mid(range->second);
    int x = area.left();
    painter->drawText(QRect(x, area.top(), area.width(), area.height()), Qt::AlignLeft | Qt::AlignVCenter, before);
    x += regularMetrics.horizontalAdvance(before);
    const QFontMetrics boldMetrics(bold);
    const int markedWidth = boldMetrics.horizontalAdvance(marked);
    painter->fillRect(QRect(x, area.top() + 1, markedWidth, area.height() - 2), QColor(255, 255, 0, 89));
    painter->setFont(bold);
    painter->drawText(QRect(x, area.top(), markedWidth + 1, area.height()), Qt::AlignLeft | Qt::AlignVCenter, marked);
    x += markedWidth;
    painter->setFont(regular);
    painter->drawText(QRect(x, area.top(), std::max(0, area.right() - x), area.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, after);
}

bool FoundFileRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Core::FoundFile* file = foundRowFile(index, m_model);
    if (!file || mouse->button() != Qt::LeftButton)
        return false;
    const QString path = file->url.path();
    if (!(option.state & QStyle::State_MouseOver) && m_model.selection() != path)
        return false;
    for (Button button : {Button::open, Button::quickLook, Button::reveal, Button::stage}) {
        if (!buttonRect(option.rect, button).contains(mouse->position().toPoint()))
            continue;
        if (button == Button::stage && !canStage(*file))
            return true;
        const Core::FoundFile pressed = *file;
        m_press(button, pressed);
        return true;
    }
    return false;
}

bool FoundFileRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    const Core::FoundFile* file = foundRowFile(index, m_model);
    if (!file)
        return false;
    QString tip = file->url.path();
    for (Button button : {Button::open, Button::quickLook, Button::reveal, Button::stage}) {
        if (buttonRect(option.rect, button).contains(event->pos()))
            tip = help(button, canStage(*file), m_stage.contains(file->url.path()));
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

} // namespace Features::Storage
