#include "Features/Snippets/UI/AlfredImportSheet.h"

#include "Core/Appearance/Tint.h"
#include "Features/Snippets/AlfredImportSummary.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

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

QLabel* alfredSymbol(const QString& name, AlfredImportSummary::Tone tone, QWidget* parent)
{
    auto* symbol = new QLabel(parent);
    symbol->setPixmap(UI::Symbols::tinted(name, alfredToneColour(tone, parent), alfredSymbolSize, parent->devicePixelRatioF()));
    symbol->setFixedSize(alfredSymbolSize, alfredSymbolSize);
    return symbol;
}

QFont alfredMonospaced(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

QWidget* alfredRow(const AlfredImportSummary::Row& row, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* trigger = UI::TextStyle::label(row.trigger, 12, widget);
    trigger->setFont(alfredMonospaced(12));
    auto* name = new UI::ElidedLabel(row.name, widget);
    UI::TextStyle::setPixelSize(name, 11);
    UI::TextStyle::setTone(name, UI::TextStyle::Tone::secondary);
    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(6);
    firstLine->addWidget(trigger, 0, Qt::AlignVCenter);
    firstLine->addWidget(name, 1, Qt::AlignVCenter);

    auto* expansion = new UI::ElidedLabel(row.expansion, widget);
    UI::TextStyle::setPixelSize(expansion, 11);
    UI::TextStyle::setTone(expansion, UI::TextStyle::Tone::secondary);

    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    text->addLayout(firstLine);
    text->addWidget(expansion);
    if (row.reason) {
        auto* reason = UI::TextStyle::label(*row.reason, 11, widget);
        reason->setWordWrap(true);
        paintAlfredText(reason, alfredToneColour(AlfredImportSummary::Tone::orange, widget));
        text->addWidget(reason);
    }
    if (row.keptPlaceholders) {
        auto* kept = UI::TextStyle::label(*row.keptPlaceholders, 10, widget, UI::TextStyle::Tone::secondary);
        kept->setFont(alfredMonospaced(10));
        kept->setWordWrap(true);
        text->addWidget(kept);
    }

    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(8);
    layout->addWidget(alfredSymbol(row.symbol, row.tone, widget), 0, Qt::AlignTop);
    layout->addLayout(text, 1);
    return widget;
}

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
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    for (const AlfredImportItem& item : plan.items)
        column->addWidget(alfredRow(AlfredImportSummary::row(item), list));
    column->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(220);
    scroll->setWidget(list);
    return scroll;
}

} // namespace Features::Snippets
