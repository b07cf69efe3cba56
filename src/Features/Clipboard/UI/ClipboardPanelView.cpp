#include "Features/Clipboard/UI/ClipboardPanelView.h"

#include "Base/Text/KeyNames.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardPanelModel.h"
#include "Features/Clipboard/ClipboardThumbnailCache.h"
#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/Clipboard/UI/ClipboardEntryRow.h"
#include "Features/Clipboard/UI/ClipboardResultRows.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Clipboard {

namespace {

const QColor noticeOrange(0xff, 0x95, 0x00);

QFrame* panelDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: palette(mid);"));
    return line;
}

QLabel* symbolLabel(const QString& symbol, const QColor& colour, int side, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(UI::Symbols::tinted(symbol, colour, side, parent->devicePixelRatioF()));
    return label;
}

// A key and what it does, the key on a small rounded plate.
QWidget* keyHint(const QString& key, const QString& meaning, QWidget* parent)
{
    auto* hint = new QWidget(parent);
    auto* row = new QHBoxLayout(hint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QLabel* keyLabel = UI::TextStyle::label(key, 11, hint);
    keyLabel->setObjectName(QStringLiteral("keyHint"));
    keyLabel->setStyleSheet(
        QStringLiteral("QLabel#keyHint { background: palette(midlight); border-radius: 3px; padding: 1px 4px; }"));
    row->addWidget(keyLabel);
    row->addWidget(UI::TextStyle::label(meaning, 11, hint, UI::TextStyle::Tone::secondary));
    return hint;
}

// One line, shortened in the middle when the footer is too narrow.
class MiddleElidedLabel : public QLabel {
public:
    MiddleElidedLabel(const QString& text, QWidget* parent)
        : QLabel(parent)
        , m_full(text)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(text);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, width()));
    }

private:
    QString m_full;
};

} // namespace

ClipboardPanelView::ClipboardPanelView(ClipboardPanelModel& model, const ClipboardImageStore& images,
                                       ClipboardThumbnailCache& thumbnails, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(std::move(actions))
{
    setMinimumSize(520, 380);
    m_rows = new ClipboardResultRows(model, this);
    m_list = new QListView(this);
    m_list->setModel(m_rows);
    m_list->setItemDelegate(new ClipboardEntryRow(model, images, thumbnails, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are as wide as the list shows, its scroll bar set aside.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() >= m_model.results().size())
            return;
        const ClipboardEntry entry = m_model.results().at(index.row());
        m_model.select(entry.id);
        if (m_actions.choose)
            m_actions.choose(entry);
    });
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_list->indexAt(at);
        if (!index.isValid() || index.row() >= m_model.results().size())
            return;
        QMenu* menu = contextMenu(m_model.results().at(index.row()), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_list->viewport()->mapToGlobal(at));
    });
    connect(&thumbnails, &ClipboardThumbnailCache::thumbnailReady, m_list->viewport(), qOverload<>(&QWidget::update));

    m_emptyHost = new QWidget(this);
    new QVBoxLayout(m_emptyHost);
    m_emptyHost->layout()->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_emptyHost);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeSearchBar());
    column->addWidget(panelDivider(this));
    column->addWidget(m_stack, 1);
    column->addWidget(panelDivider(this));
    column->addWidget(makeFooter());

    connect(&model, &ClipboardPanelModel::queryChanged, this, [this] {
        if (m_search->text() != m_model.query())
            m_search->setText(m_model.query());
        m_clear->setVisible(!m_model.query().isEmpty());
    });
    connect(&model, &ClipboardPanelModel::resultsChanged, this, &ClipboardPanelView::showResults);
    connect(&model, &ClipboardPanelModel::selectionChanged, this, &ClipboardPanelView::showSelection);
    connect(&model, &ClipboardPanelModel::noticesChanged, this, &ClipboardPanelView::showFooter);
    connect(&model, &ClipboardPanelModel::focusTokenChanged, this, [this] {
        showFooter();
        focusSearch();
    });
    connect(&model.service(), &ClipboardHistoryService::runningChanged, this, &ClipboardPanelView::showEmptyState);
    showResults();
    showFooter();
}

QWidget* ClipboardPanelView::makeSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(8);
    row->addWidget(symbolLabel(QStringLiteral("magnifyingglass"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                               16, bar));
    m_search = new QLineEdit(bar);
    m_search->setFrame(false);
    m_search->setPlaceholderText(QStringLiteral("Search Clipboard History"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    UI::TextStyle::setPixelSize(m_search, 15);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { m_model.setQuery(text); });
    row->addWidget(m_search, 1);
    m_clear = new QToolButton(bar);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(UI::Symbols::icon(QStringLiteral("xmark.circle.fill")));
    m_clear->setToolTip(QStringLiteral("Clear search"));
    m_clear->setAccessibleName(QStringLiteral("Clear search"));
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->setVisible(!m_model.query().isEmpty());
    connect(m_clear, &QToolButton::clicked, this, [this] { m_model.setQuery(QString()); });
    row->addWidget(m_clear);
    return bar;
}

QWidget* ClipboardPanelView::makeFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(14);
    m_notice = new QWidget(footer);
    m_noticeRow = new QHBoxLayout(m_notice);
    m_noticeRow->setContentsMargins(0, 0, 0, 0);
    m_noticeRow->setSpacing(14);
    row->addWidget(m_notice, 1);
    m_count = UI::TextStyle::label(QString(), 11, footer, UI::TextStyle::Tone::secondary);
    row->addWidget(m_count);
    return footer;
}

void ClipboardPanelView::showResults()
{
    m_count->setText(QString::number(m_model.results().size()));
    showEmptyState();
    showSelection();
}

bool ClipboardPanelView::showsEmptyState() const
{
    return m_stack->currentWidget() == m_emptyHost;
}

void ClipboardPanelView::showEmptyState()
{
    if (!m_model.results().isEmpty()) {
        m_stack->setCurrentWidget(m_list);
        return;
    }
    const bool searching = !m_model.query().isEmpty();
    const QString title = searching ? QStringLiteral("No matches") : QStringLiteral("Nothing copied yet");
    const QString line = !searching && !m_model.service().isRunning()
        ? QStringLiteral("Recording is off. Switch it on in Clipboard settings.")
        : QString();
    delete m_emptyState;
    m_emptyState = new UI::PageEmptyState(QStringLiteral("doc.on.clipboard"), title, line, std::nullopt, m_emptyHost);
    m_emptyHost->layout()->addWidget(m_emptyState);
    m_stack->setCurrentWidget(m_emptyHost);
}

QStringList ClipboardPanelView::emptyStateTexts() const
{
    QStringList texts;
    if (!showsEmptyState() || !m_emptyState)
        return texts;
    for (const QLabel* label : m_emptyState->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

void ClipboardPanelView::showFooter()
{
    while (QLayoutItem* item = m_noticeRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto warning = [this](const QString& text) {
        m_noticeRow->addWidget(symbolLabel(QStringLiteral("exclamationmark.triangle"), noticeOrange, 12, m_notice));
        auto* label = new MiddleElidedLabel(text, m_notice);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(noticeOrange.name()));
        UI::TextStyle::setPixelSize(label, 11);
        m_noticeRow->addWidget(label, 1);
        m_noticeRow->setSpacing(4);
    };
    if (m_model.needsAccessibilityNotice()) {
        warning(QStringLiteral("Copied. Grant Accessibility to paste automatically."));
        auto* open = new QPushButton(QStringLiteral("Open Accessibility Settings"), m_notice);
        open->setFlat(true);
        open->setCursor(Qt::PointingHandCursor);
        open->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); border: none; padding: 0; }"));
        UI::TextStyle::setPixelSize(open, 11);
        connect(open, &QPushButton::clicked, this, [this] {
            if (m_actions.openAccessibilitySettings)
                m_actions.openAccessibilitySettings();
        });
        m_noticeRow->addSpacing(10);
        m_noticeRow->addWidget(open);
        return;
    }
    if (const std::optional<QString>& failure = m_model.failureNotice()) {
        warning(*failure);
        return;
    }
    m_noticeRow->setSpacing(14);
    const bool pastes = !m_actions.pasteOnSelect || m_actions.pasteOnSelect();
    if (pastes) {
        m_noticeRow->addWidget(keyHint(Base::KeyNames::key(QStringLiteral("return")), QStringLiteral("Paste"), m_notice));
        m_noticeRow->addWidget(keyHint(Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")), QStringLiteral("Copy"), m_notice));
    } else {
        m_noticeRow->addWidget(keyHint(Base::KeyNames::key(QStringLiteral("return")), QStringLiteral("Copy"), m_notice));
    }
    m_noticeRow->addWidget(keyHint(Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("p")), QStringLiteral("Pin"), m_notice));
    m_noticeRow->addWidget(keyHint(Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("backspace")), QStringLiteral("Delete"), m_notice));
    m_noticeRow->addStretch(1);
}

QStringList ClipboardPanelView::footerTexts() const
{
    QStringList texts;
    for (const QLabel* label : m_notice->findChildren<QLabel*>())
        if (!label->text().isEmpty()) {
            const auto* elided = dynamic_cast<const MiddleElidedLabel*>(label);
            texts.append(elided ? elided->toolTip() : label->text());
        }
    for (const QPushButton* button : m_notice->findChildren<QPushButton*>())
        texts.append(button->text());
    texts.append(m_count->text());
    return texts;
}

void ClipboardPanelView::showSelection()
{
    m_list->viewport()->update();
    if (!m_model.selectedEntry())
        return;
    // The first row at the top, whole: centred in a list not yet laid out
    // it would sit half under the search field.
    if (m_model.selectedIndex() == 0)
        m_list->scrollToTop();
    else
        m_list->scrollTo(m_rows->index(m_model.selectedIndex()), QAbstractItemView::PositionAtCenter);
}

void ClipboardPanelView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Now that the list has its size.
    showSelection();
    focusSearch();
}

void ClipboardPanelView::focusSearch()
{
    m_search->setFocus(Qt::OtherFocusReason);
}

QMenu* ClipboardPanelView::contextMenu(const ClipboardEntry& entry, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (entry.payload.textValue()) {
        for (const ClipboardTransform::Group& group : ClipboardTransform::groups()) {
            QMenu* submenu = menu->addMenu(group.first);
            for (const ClipboardTransform& transform : group.second)
                submenu->addAction(transform.title(), this,
                                   [this, transform, entry] { m_model.transform(transform, entry); });
        }
        menu->addSeparator();
    }
    menu->addAction(QStringLiteral("Copy"), this, [this, entry] {
        if (m_actions.copy)
            m_actions.copy(entry);
    });
    return menu;
}

} // namespace Features::Clipboard
