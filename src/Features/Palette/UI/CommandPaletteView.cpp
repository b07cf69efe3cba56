#include "Features/Palette/UI/CommandPaletteView.h"

#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PaletteHints.h"
#include "UI/Kit/FileIconCache.h"
#include "Shell/Services/ScriptRun.h"
#include "Features/Palette/UI/ArgumentPromptView.h"
#include "Features/Palette/UI/PaletteFooter.h"
#include "Features/Palette/UI/PaletteListModel.h"
#include "Features/Palette/UI/PaletteRowDelegate.h"
#include "Features/Palette/UI/ScriptOutputView.h"
#include "UI/Kit/SelectionChip.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace Features::Palette {

namespace {

QFrame* paletteDivider(QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
    return divider;
}

} // namespace

CommandPaletteView::CommandPaletteView(CommandPaletteModel& model, Shell::ScriptRun* scriptRun, UI::FileIconCache& icons,
                                       std::function<void(const Shell::Action&)> onRun, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_scriptRun(scriptRun)
    , m_icons(icons)
    , m_onRun(std::move(onRun))
{
    setAttribute(Qt::WA_TranslucentBackground);
    resize(width, height);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeSearchBar());
    column->addWidget(paletteDivider(this));
    m_bodies = new QStackedWidget(this);
    m_bodies->addWidget(makeResults());
    m_bodies->addWidget(makeEmptyState());
    m_argumentPrompt = new ArgumentPromptView(model, m_bodies);
    m_bodies->addWidget(m_argumentPrompt);
    if (scriptRun) {
        m_scriptOutput = new ScriptOutputView(*scriptRun, m_bodies);
        m_bodies->addWidget(m_scriptOutput);
        connect(scriptRun, &Shell::ScriptRun::changed, this, &CommandPaletteView::refreshBody);
    }
    column->addWidget(m_bodies, 1);

    const auto refreshAll = [this] {
        refreshSearchBar();
        refreshBody();
    };
    // The list is ranked again after every change of the query, and the body follows it then.
    connect(&model, &CommandPaletteModel::queryChanged, this, &CommandPaletteView::refreshSearchBar);
    connect(&model, &CommandPaletteModel::argumentChanged, this, refreshAll);
    connect(&model, &CommandPaletteModel::selectionTargetChanged, this, refreshAll);
    connect(&model, &CommandPaletteModel::showingOutputChanged, this, &CommandPaletteView::refreshBody);
    connect(&model, &CommandPaletteModel::actionsTargetChanged, this, &CommandPaletteView::refreshBody);
    connect(&model, &CommandPaletteModel::listChanged, this, &CommandPaletteView::refreshBody);
    connect(&model, &CommandPaletteModel::selectedIndexChanged, this, [this] {
        m_footer->setHints(PaletteHints::footer(m_model));
        followSelection();
    });
    connect(&model, &CommandPaletteModel::focusTokenChanged, m_field, [this] { m_field->setFocus(); });
    refreshAll();
    m_field->setFocus();
}

QWidget* CommandPaletteView::makeSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(10);
    m_magnifier = new QLabel(bar);
    m_magnifier->setPixmap(UI::Symbols::tinted(QStringLiteral("magnifyingglass"),
                                               UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 14,
                                               devicePixelRatioF()));
    row->addWidget(m_magnifier);
    m_argumentChip = new QLabel(bar);
    m_argumentChip->setTextFormat(Qt::PlainText);
    m_argumentChip->setStyleSheet(QStringLiteral("QLabel { background: rgba(10, 132, 255, 64); border-radius: 6px; "
                                                 "padding: 4px 8px; font-size: 13px; font-weight: 500; }"));
    m_argumentChip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_argumentChip);
    m_field = new QLineEdit(bar);
    m_field->setFrame(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    UI::TextStyle::setPixelSize(m_field, 17);
    row->addWidget(m_field, 1);
    connect(m_field, &QLineEdit::textEdited, this, &CommandPaletteView::takeTypedText);
    return bar;
}

QWidget* CommandPaletteView::makeResults()
{
    m_results = new QWidget(this);
    auto* column = new QVBoxLayout(m_results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_listModel = new PaletteListModel(m_model, m_results);
    m_list = new QListView(m_results);
    m_list->setModel(m_listModel);
    m_list->setItemDelegate(new PaletteRowDelegate(*m_listModel, m_icons, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->setDragEnabled(true); // rows standing for files
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    column->addWidget(m_list, 1);
    column->addSpacing(8);
    m_footer = new PaletteFooter({}, m_results);
    column->addWidget(m_footer);
    connect(m_list, &QListView::entered, this, [this](const QModelIndex& index) {
        const Shell::Action* row = m_listModel->action(index);
        if (!row)
            return;
        const std::optional<int> position = m_model.index(*row);
        if (position && *position != m_model.selectedIndex()) {
            m_model.selectionCameFromKeyboard = false;
            m_model.setSelectedIndex(*position);
        }
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Shell::Action* row = m_listModel->action(index)) {
            const Shell::Action chosen = *row; // running may change the list
            m_onRun(chosen);
        }
    });
    return m_results;
}

QWidget* CommandPaletteView::makeEmptyState()
{
    m_empty = new QWidget(this);
    auto* column = new QVBoxLayout(m_empty);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(6);
    column->addStretch(1);
    QLabel* title = UI::TextStyle::label(QStringLiteral("Nothing matches"), 12, m_empty,
                                         UI::TextStyle::Tone::primary, QFont::Medium);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* message = UI::TextStyle::label(
        QStringLiteral("Try a shorter word, the name of an app, or a command such as \"volume 30\"."), 11, m_empty,
        UI::TextStyle::Tone::secondary);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addStretch(1);
    return m_empty;
}

// A keystroke can leave a script's output, close a row's verbs and rank the
// list again, each with its own signal: the body follows once, after them all.
void CommandPaletteView::takeTypedText(const QString& text)
{
    m_bodyHeld = true;
    if (m_model.isEnteringArguments())
        m_model.setArgumentText(text);
    else
        m_model.setQuery(text);
    m_bodyHeld = false;
    if (std::exchange(m_bodyDue, false))
        refreshBody();
}

void CommandPaletteView::refreshSearchBar()
{
    const std::optional<Shell::Action>& waiting = m_model.argumentTarget();
    m_argumentChip->setVisible(waiting.has_value());
    if (waiting)
        m_argumentChip->setText(waiting->title());
    const auto& target = m_model.selectionTarget();
    if (m_selectionChip && (!target || waiting || m_selectionChip->target() != *target)) {
        delete m_selectionChip;
        m_selectionChip = nullptr;
    }
    if (target && !waiting && !m_selectionChip) {
        m_selectionChip = new UI::SelectionChip(*target, [this](const QString& path) { return m_icons.icon(path); },
                                                m_field->parentWidget());
        static_cast<QHBoxLayout*>(m_field->parentWidget()->layout())->insertWidget(1, m_selectionChip);
    }
    m_magnifier->setVisible(!waiting && !target);
    const QString text = m_model.isEnteringArguments() ? m_model.argumentText() : m_model.query();
    if (m_field->text() != text)
        m_field->setText(text);
    m_field->setPlaceholderText(PaletteHints::placeholder(m_model));
}

QWidget* CommandPaletteView::body() const
{
    return m_bodies->currentWidget();
}

void CommandPaletteView::refreshBody()
{
    if (m_bodyHeld) {
        m_bodyDue = true;
        return;
    }
    ++m_bodyRefreshes;
    const std::optional<Shell::Action>& waiting = m_model.argumentTarget();
    if (m_scriptOutput && m_model.showingOutput() && m_scriptRun->state() != Shell::ScriptRun::State::idle) {
        m_bodies->setCurrentWidget(m_scriptOutput);
    } else if (waiting && waiting->argumentPrompt()) {
        m_argumentPrompt->refresh();
        m_bodies->setCurrentWidget(m_argumentPrompt);
    } else if (!m_model.results().isEmpty()) {
        m_footer->setHints(PaletteHints::footer(m_model));
        m_bodies->setCurrentWidget(m_results);
    } else {
        m_bodies->setCurrentWidget(m_empty);
    }
}

void CommandPaletteView::followSelection()
{
    if (!m_model.selectionCameFromKeyboard || !m_model.selected())
        return;
    const QModelIndex index = m_listModel->indexOfResult(m_model.selectedIndex());
    if (!index.isValid())
        return;
    // Where the list would jump to, reached in a short ease-out instead.
    QScrollBar* bar = m_list->verticalScrollBar();
    const int from = m_scroll && m_scroll->state() == QAbstractAnimation::Running ? m_scroll->endValue().toInt()
                                                                                     : bar->value();
    if (m_scroll)
        m_scroll->stop();
    bar->setValue(from);
    m_list->scrollTo(index, QAbstractItemView::PositionAtBottom);
    const int to = bar->value();
    if (to == from)
        return;
    bar->setValue(from);
    if (!m_scroll) {
        m_scroll = new QPropertyAnimation(bar, "value", this);
        m_scroll->setDuration(scrollMilliseconds);
        m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    }
    m_scroll->setStartValue(from);
    m_scroll->setEndValue(to);
    m_scroll->start();
}

void CommandPaletteView::paintEvent(QPaintEvent*)
{
    // The backdrop every panel of the application shares: one rounded sheet.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(sheet, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(sheet);
}

} // namespace Features::Palette
