#include "Features/Snippets/UI/AlfredImportSheet.h"

#include "Core/Appearance/Tint.h"
#include "Features/Snippets/AlfredImportSummary.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Features::Snippets {

namespace {

constexpr int alfredSymbolSize = 14;

QColor alfredToneColour(AlfredImportSummary::Tone tone, const QWidget* on)
{
    switch (tone) {
    case AlfredImportSummary::Tone::green: return Core::Tints::colour(Core::Tint::green);
    case AlfredImportSummary::Tone::orange: return Core::Tints::colour(Core::Tint::orange);
    case AlfredImportSummary::Tone::secondary: break;
    }
    return UI::TextStyle::colour(on, UI::TextStyle::Tone::secondary);
}

void paintAlfredText(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* alfredSymbol(const QString& symbol, AlfredImportSummary::Tone tone, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(UI::Symbols::tinted(symbol, alfredToneColour(tone, parent), alfredSymbolSize, parent->devicePixelRatioF()));
    label->setFixedSize(alfredSymbolSize, alfredSymbolSize);
    return label;
}

QFont alfredMonospaced(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

// Paints each plan row as plain text, line by line, so that a collection of
// thousands of snippets opens at once; nothing in a row is read as markup.
class AlfredRowDelegate : public QStyledItemDelegate {
public:
    AlfredRowDelegate(QList<AlfredImportSummary::Row> rows, QWidget* view)
        : QStyledItemDelegate(view), m_rows(std::move(rows)), m_view(view)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AlfredImportSummary::Row& row = m_rows.at(index.row());
        int height = lineHeight(12) + lineHeight(11) + 1;
        if (row.reason)
            height += lineHeight(11) + 1;
        if (row.keptPlaceholders)
            height += lineHeight(10) + 1;
        return QSize(option.rect.width(), height + 2 * rowInset);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AlfredImportSummary::Row& row = m_rows.at(index.row());
        painter->save();
        const QRect area = option.rect.adjusted(4, rowInset, -4, -rowInset);
        painter->drawPixmap(area.left(), area.top() + 1,
                            UI::Symbols::tinted(row.symbol, alfredToneColour(row.tone, m_view), alfredSymbolSize,
                                                m_view->devicePixelRatioF()));
        const int left = area.left() + alfredSymbolSize + 8;
        const int right = area.right();
        int top = area.top();

        const QFont trigger = alfredMonospaced(12);
        // Rounded up with a pixel to spare, so the trigger is never elided for want of a fraction.
        const int triggerWidth =
            std::min(int(std::ceil(QFontMetricsF(trigger).horizontalAdvance(row.trigger))) + 1, right - left);
        drawLine(painter, row.trigger, trigger, primary(), QRect(left, top, triggerWidth, lineHeight(12)));
        drawLine(painter, row.name, alfredFont(11), secondary(),
                 QRect(left + triggerWidth + 6, top, right - left - triggerWidth - 6, lineHeight(12)));
        top += lineHeight(12) + 1;
        drawLine(painter, row.expansion, alfredFont(11), secondary(), QRect(left, top, right - left, lineHeight(11)));
        top += lineHeight(11) + 1;
        if (row.reason) {
            drawLine(painter, *row.reason, alfredFont(11), alfredToneColour(AlfredImportSummary::Tone::orange, m_view),
                     QRect(left, top, right - left, lineHeight(11)));
            top += lineHeight(11) + 1;
        }
        if (row.keptPlaceholders)
            drawLine(painter, *row.keptPlaceholders, alfredMonospaced(10), secondary(),
                     QRect(left, top, right - left, lineHeight(10)));
        painter->restore();
    }

private:
    static constexpr int rowInset = 3;

    static QFont alfredFont(int pixelSize)
    {
        QFont font;
        font.setPixelSize(pixelSize);
        return font;
    }

    static int lineHeight(int pixelSize) { return QFontMetrics(alfredFont(pixelSize)).height(); }

    QColor primary() const { return UI::TextStyle::colour(m_view, UI::TextStyle::Tone::primary); }
    QColor secondary() const { return UI::TextStyle::colour(m_view, UI::TextStyle::Tone::secondary); }

    static void drawLine(QPainter* painter, const QString& text, const QFont& font, const QColor& colour, const QRect& box)
    {
        if (box.width() <= 0)
            return;
        painter->setFont(font);
        painter->setPen(colour);
        const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width());
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    QList<AlfredImportSummary::Row> m_rows;
    QWidget* m_view;
};

} // namespace

AlfredImportSheet::AlfredImportSheet(const AlfredImportPlan& plan, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(AlfredImportSummary::title);
    setFixedSize(520, 460);

    auto* title = UI::TextStyle::label(AlfredImportSummary::title, 15, this, UI::TextStyle::Tone::primary, QFont::Bold);
    auto* note = UI::TextStyle::label(AlfredImportSummary::note, 11, this, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_import = new QPushButton(AlfredImportSummary::importTitle(plan), this);
    m_import->setEnabled(AlfredImportSummary::canImport(plan));
    m_import->setDefault(m_import->isEnabled());
    m_import->setAutoDefault(m_import->isEnabled());
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_import, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_import);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(makeSummary(plan));
    layout->addWidget(makeRows(plan), 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
}

QWidget* AlfredImportSheet::makeSummary(const AlfredImportPlan& plan)
{
    auto* summary = new QWidget(this);
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    for (const AlfredImportSummary::Line& line : AlfredImportSummary::lines(plan)) {
        auto* text = UI::TextStyle::label(line.text, 12, summary);
        paintAlfredText(text, alfredToneColour(line.tone, summary));
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(alfredSymbol(line.symbol, line.tone, summary));
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return summary;
}

QWidget* AlfredImportSheet::makeRows(const AlfredImportPlan& plan)
{
    auto* list = new QListWidget(this);
    list->setMinimumHeight(220);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QList<AlfredImportSummary::Row> rows;
    rows.reserve(plan.items.size());
    for (const AlfredImportItem& item : plan.items) {
        AlfredImportSummary::Row row = AlfredImportSummary::row(item);
        // What assistive technology reads for the row.
        auto* entry = new QListWidgetItem(list);
        entry->setData(Qt::AccessibleTextRole, row.trigger + u' ' + row.name);
        rows.append(std::move(row));
    }
    list->setItemDelegate(new AlfredRowDelegate(std::move(rows), list));
    return list;
}

} // namespace Features::Snippets
