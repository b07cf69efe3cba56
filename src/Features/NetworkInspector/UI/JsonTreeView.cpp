#include "Features/NetworkInspector/UI/JsonTreeView.h"

#include "Platform/Clipboard/Pasteboard.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QAbstractListModel>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

// The visible rows, replaced whole when the tree opens, closes or searches.
class JsonTreeRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void set(QList<JsonTree::Row> rows, bool searching)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_searching = searching;
        endResetModel();
    }
    const QList<JsonTree::Row>& rows() const { return m_rows; }
    bool searching() const { return m_searching; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        const JsonTree::Row& row = m_rows[index.row()];
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row.label + QStringLiteral("  ") + row.summary;
        if (role == Qt::ToolTipRole)
            return row.path;
        return {};
    }

private:
    QList<JsonTree::Row> m_rows;
    bool m_searching = false;
};

namespace {

constexpr int jsonTreeIndent = 14;
constexpr int jsonTreeChevron = 10;

QColor jsonTreeValueColour(const Base::JsonValue& value, const QPalette& palette)
{
    using Kind = Base::JsonValue::Kind;
    switch (value.kind()) {
    case Kind::string:
        return QColor(0x28, 0xa7, 0x45);
    case Kind::number:
        return QColor(0x00, 0x7a, 0xff);
    case Kind::boolean:
    case Kind::null:
        return QColor(0xff, 0x95, 0x00);
    case Kind::object:
    case Kind::array:
        break;
    }
    return palette.color(QPalette::PlaceholderText);
}

// One row: indent, chevron for an open or closed container, the label, the summary in its value's colour.
class JsonTreeDelegate : public QStyledItemDelegate {
public:
    JsonTreeDelegate(JsonTreeRows& rows, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_rows(rows)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const JsonTree::Row& row = m_rows.rows()[index.row()];
        painter->save();
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, option.palette.color(QPalette::AlternateBase));
        painter->setFont(option.font);
        QRect area = option.rect.adjusted(row.depth * jsonTreeIndent, 0, 0, 0);
        if (row.isContainer && !m_rows.searching()) {
            const QString symbol = row.isOpen ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right");
            const QPixmap chevron = UI::Symbols::icon(symbol).pixmap(8, 8);
            painter->drawPixmap(area.left() + 1, area.center().y() - 4, chevron);
        }
        area.adjust(jsonTreeChevron + 4, 0, 0, 0);
        const QFontMetrics metrics(option.font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, row.label);
        area.adjust(metrics.horizontalAdvance(row.label) + 4, 0, 0, 0);
        painter->setPen(jsonTreeValueColour(row.value, option.palette));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(row.summary, Qt::ElideRight, area.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {100, QFontMetrics(option.font).height() + 2};
    }

private:
    JsonTreeRows& m_rows;
};

} // namespace

JsonTreeView::JsonTreeView(const Base::JsonValue& root, Platform::Pasteboard& pasteboard, QWidget* parent)
    : QWidget(parent)
    , m_root(root)
    , m_pasteboard(pasteboard)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("Search keys and values"));
    header->addWidget(m_search, 1);
    auto* collapse = new QPushButton(QStringLiteral("Collapse All"), this);
    auto* expand = new QPushButton(QStringLiteral("Expand All"), this);
    header->addWidget(collapse);
    header->addWidget(expand);
    column->addLayout(header);
    m_empty = new QLabel(this);
    m_empty->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_empty);
    m_rows = new JsonTreeRows(this);
    m_list = new QListView(this);
    m_list->setModel(m_rows);
    m_list->setItemDelegate(new JsonTreeDelegate(*m_rows, m_list));
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumHeight(160);
    m_list->setFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), 10));
    column->addWidget(m_list, 1);
    m_footer = new QLabel(this);
    m_footer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setForegroundRole(QPalette::PlaceholderText);
    UI::TextStyle::setPixelSize(m_footer, 10);
    column->addWidget(m_footer);

    connect(m_search, &QLineEdit::textEdited, this, &JsonTreeView::setQuery);
    connect(collapse, &QPushButton::clicked, this, &JsonTreeView::collapseAll);
    connect(expand, &QPushButton::clicked, this, &JsonTreeView::expandAll);
    connect(m_list, &QListView::customContextMenuRequested, this, &JsonTreeView::rowMenu);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const JsonTree::Row row = rows().value(index.row());
        const QRect rect = m_list->visualRect(index);
        const int x = m_list->viewport()->mapFromGlobal(QCursor::pos()).x() - rect.left();
        const int chevronAt = row.depth * jsonTreeIndent;
        // The chevron opens and closes; anywhere else on the row copies the path.
        if (row.isContainer && m_query.isEmpty() && x >= chevronAt && x < chevronAt + jsonTreeChevron + 4)
            toggle(row);
        else
            copyPath(row);
    });
    refresh();
}

JsonTreeView::~JsonTreeView() = default;

const QList<JsonTree::Row>& JsonTreeView::rows() const
{
    return m_rows->rows();
}

void JsonTreeView::setQuery(const QString& query)
{
    if (m_search->text() != query)
        m_search->setText(query);
    m_query = query;
    refresh();
}

void JsonTreeView::toggle(const JsonTree::Row& row)
{
    if (!m_collapsed.remove(row.path))
        m_collapsed.insert(row.path);
    refresh();
}

void JsonTreeView::collapseAll()
{
    m_collapsed = JsonTree::containerPaths(m_root);
    refresh();
}

void JsonTreeView::expandAll()
{
    m_collapsed.clear();
    refresh();
}

void JsonTreeView::copyPath(const JsonTree::Row& row)
{
    m_pasteboard.writeText(row.path);
    m_copied = row.path;
    refresh();
}

void JsonTreeView::copyValue(const JsonTree::Row& row)
{
    // Values can be tokens: histories skip them.
    m_pasteboard.writeText(JsonTree::valueText(row.value), true);
    m_copied = QStringLiteral("the value of ") + row.path;
    refresh();
}

std::optional<QString> JsonTreeView::emptyText() const
{
    if (!rows().isEmpty())
        return std::nullopt;
    return m_query.isEmpty() ? QStringLiteral("Empty") : QStringLiteral("Nothing matches.");
}

QString JsonTreeView::footer() const
{
    return m_copied ? QStringLiteral("Copied ") + *m_copied
                    : QStringLiteral("Click a row to copy its path. Right-click for its value.");
}

void JsonTreeView::refresh()
{
    const bool searching = !m_query.isEmpty();
    m_rows->set(searching ? JsonTree::search(m_root, m_query) : JsonTree::rows(m_root, m_collapsed), searching);
    const auto empty = emptyText();
    m_empty->setVisible(empty.has_value());
    m_empty->setText(empty.value_or(QString()));
    refreshFooter();
}

void JsonTreeView::refreshFooter()
{
    m_footer->setText(m_footer->fontMetrics().elidedText(footer(), Qt::ElideMiddle, std::max(40, m_footer->width())));
    m_footer->setToolTip(footer());
}

void JsonTreeView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshFooter();
}

void JsonTreeView::rowMenu(const QPoint& at)
{
    const QModelIndex index = m_list->indexAt(at);
    if (!index.isValid())
        return;
    const JsonTree::Row row = rows().value(index.row());
    QMenu menu;
    menu.addAction(QStringLiteral("Copy Path"), this, [this, row] { copyPath(row); });
    menu.addAction(QStringLiteral("Copy Value"), this, [this, row] { copyValue(row); });
    if (row.isContainer && m_query.isEmpty())
        menu.addAction(row.isOpen ? QStringLiteral("Collapse") : QStringLiteral("Expand"), this, [this, row] { toggle(row); });
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

} // namespace Features::NetworkInspector
