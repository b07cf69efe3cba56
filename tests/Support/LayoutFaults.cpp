#include "Support/LayoutFaults.h"

#include "Features/Shortcuts/UI/ShortcutRecorderField.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>

namespace Tests {

namespace {

QString faultTextShortened(const QString& text)
{
    const QString line = text.simplified();
    return line.size() > 40 ? line.left(39) + QStringLiteral("…") : line;
}

QString faultWidgetName(const QWidget& widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        text = group->title();
    else if (const auto* field = qobject_cast<const Features::Shortcuts::ShortcutRecorderField*>(&widget))
        text = field->displayText();
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!text.isEmpty())
        name += QStringLiteral(" \"") + faultTextShortened(text) + u'"';
    else if (!widget.objectName().isEmpty())
        name += QStringLiteral(" #") + widget.objectName();
    return name;
}

// The widget with the nearest titled group or named ancestor, so that a
// fault can be found on screen.
QString faultWidgetPlace(const QWidget& widget)
{
    QString place = faultWidgetName(widget);
    for (const QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        const auto* group = qobject_cast<const QGroupBox*>(up);
        if ((group && !group->title().isEmpty()) || !up->objectName().isEmpty()) {
            place += QStringLiteral(" in ") + faultWidgetName(*up);
            break;
        }
    }
    return place;
}

QString faultSizeText(QSize size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

bool layoutHolds(const QLayout& layout, const QWidget* widget)
{
    for (int at = 0; at < layout.count(); ++at) {
        QLayoutItem* item = layout.itemAt(at);
        if (item->widget() == widget)
            return true;
        if (const QLayout* inner = item->layout(); inner && layoutHolds(*inner, widget))
            return true;
    }
    return false;
}

// The least a layout gives a widget: its minimum size hint where its policy
// lets it shrink, else its size hint; a minimum set on the widget wins; a
// height that follows the width is that height at the widget's width.
QSize layoutLeastSize(const QWidget& widget)
{
    const QSizePolicy policy = widget.sizePolicy();
    const QSize hint = widget.sizeHint();
    const QSize smallest = widget.minimumSizeHint();
    const auto least = [](QSizePolicy::Policy kind, int hinted, int minimum) {
        if (kind == QSizePolicy::Ignored)
            return 0;
        return (kind & QSizePolicy::ShrinkFlag) ? minimum : std::max(hinted, minimum);
    };
    QSize size(least(policy.horizontalPolicy(), hint.width(), smallest.width()),
               least(policy.verticalPolicy(), hint.height(), smallest.height()));
    if (widget.hasHeightForWidth() && policy.verticalPolicy() != QSizePolicy::Ignored)
        size.setHeight(std::max(size.height(), widget.heightForWidth(widget.width())));
    size = size.boundedTo(widget.maximumSize());
    if (widget.minimumWidth() > 0)
        size.setWidth(widget.minimumWidth());
    if (widget.minimumHeight() > 0)
        size.setHeight(widget.minimumHeight());
    return size.expandedTo(QSize(0, 0));
}

void checkShownText(const QWidget& widget, QStringList& faults)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return;
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (label->height() < needed)
                faults.append(faultWidgetPlace(widget) + QStringLiteral(": wrapped text needs %1 px of height, has %2")
                                                    .arg(needed)
                                                    .arg(label->height()));
            return;
        }
        const QSize needed = label->sizeHint();
        if (label->width() < needed.width() || label->height() < needed.height())
            faults.append(faultWidgetPlace(widget) + QStringLiteral(": text needs %1, has %2")
                                                .arg(faultSizeText(needed), faultSizeText(label->size())));
        return;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const QSize needed = button->sizeHint();
        if (!button->text().isEmpty() && (button->width() < needed.width() || button->height() < needed.height()))
            faults.append(faultWidgetPlace(widget) + QStringLiteral(": text needs %1, has %2")
                                                .arg(faultSizeText(needed), faultSizeText(button->size())));
        return;
    }
    if (const auto* field = qobject_cast<const Features::Shortcuts::ShortcutRecorderField*>(&widget)) {
        if (!field->showsWholeText())
            faults.append(faultWidgetPlace(widget) + QStringLiteral(": the keys are cut at %1 px").arg(field->width()));
    }
}

void checkScrolledContent(const QWidget& widget, QStringList& faults)
{
    const auto* area = qobject_cast<const QScrollArea*>(&widget);
    if (!area || !area->widget() || area->widget()->isHidden())
        return;
    if (area->widget()->width() > area->viewport()->width())
        faults.append(faultWidgetPlace(*area->widget()) + QStringLiteral(": %1 px wide in a scroll area %2 px wide")
                                                     .arg(area->widget()->width())
                                                     .arg(area->viewport()->width()));
}

bool squeezed(const QWidget& child, QStringList& faults)
{
    const QSize least = layoutLeastSize(child);
    if (child.width() >= least.width() && child.height() >= least.height())
        return false;
    faults.append(faultWidgetPlace(child) + QStringLiteral(": squeezed to %1, needs %2")
                                                .arg(faultSizeText(child.size()), faultSizeText(least)));
    return true;
}

void walkForFaults(const QWidget& parent, QStringList& faults)
{
    QList<const QWidget*> placed;
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->isHidden())
            continue;
        const bool laidOut = parent.layout() && layoutHolds(*parent.layout(), child);
        // A squeezed label's text is cut too: one fault says it.
        if (!laidOut || !squeezed(*child, faults))
            checkShownText(*child, faults);
        checkScrolledContent(*child, faults);
        if (laidOut)
            placed.append(child);
        walkForFaults(*child, faults);
    }
    for (qsizetype at = 0; at < placed.size(); ++at) {
        const QWidget& child = *placed.at(at);
        if (!parent.rect().contains(child.geometry()))
            faults.append(faultWidgetPlace(child) + QStringLiteral(": reaches past the edge of ") + faultWidgetName(parent));
        for (qsizetype other = at + 1; other < placed.size(); ++other) {
            if (child.geometry().intersects(placed.at(other)->geometry()))
                faults.append(faultWidgetPlace(child) + QStringLiteral(" and ") + faultWidgetName(*placed.at(other))
                              + QStringLiteral(" are drawn over each other"));
        }
    }
}

} // namespace

QStringList layoutFaults(const QWidget& root)
{
    QStringList faults;
    checkShownText(root, faults);
    checkScrolledContent(root, faults);
    walkForFaults(root, faults);
    return faults;
}

} // namespace Tests
