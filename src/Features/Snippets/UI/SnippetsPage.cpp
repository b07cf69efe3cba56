#include "Features/Snippets/UI/SnippetsPage.h"

#include "Core/Appearance/Tint.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetsPageModel.h"
#include "Features/Snippets/UI/AlfredImportController.h"
#include "Features/Snippets/UI/AlfredImportSheet.h"
#include "Features/Snippets/UI/SnippetEditor.h"
#include "UI/Kit/DeleteConfirmation.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Snippets {

namespace {

constexpr int snippetDotSize = 6;

QColor snippetDotColour(SnippetsPageModel::RowStatus status)
{
    switch (status) {
    case SnippetsPageModel::RowStatus::problem: return QColor(0xe0, 0x3e, 0x36);
    case SnippetsPageModel::RowStatus::switchedOn: return Core::Tints::colour(Core::Tint::green);
    case SnippetsPageModel::RowStatus::switchedOff: break;
    }
    return Core::Tints::colour(Core::Tint::orange);
}

QIcon snippetDot(SnippetsPageModel::RowStatus status, qreal devicePixelRatio)
{
    QPixmap dot(QSize(snippetDotSize, snippetDotSize) * devicePixelRatio);
    dot.setDevicePixelRatio(devicePixelRatio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(snippetDotColour(status));
    painter.drawEllipse(QRectF(0, 0, snippetDotSize, snippetDotSize));
    painter.end();
    // The same colour on a selected row, where the style would tint it away.
    QIcon icon(dot);
    icon.addPixmap(dot, QIcon::Selected);
    return icon;
}

QToolButton* snippetBarButton(const QString& symbol, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(UI::Symbols::icon(symbol));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace

SnippetsPage::SnippetsPage(SnippetService& service, QWidget* parent)
    : QWidget(parent)
    , m_model(new SnippetsPageModel(service, this))
    , m_alfredImport(new AlfredImportController(service, this))
{
    setMinimumSize(560, 320);

    m_detail = new QStackedWidget(this);
    m_detail->setMinimumWidth(300);
    m_emptyState = new UI::PageEmptyState(QStringLiteral("text.append"), QStringLiteral("No snippet selected"),
                                           QStringLiteral("Type a trigger anywhere and it becomes the text you wrote here."),
                                           std::nullopt, m_detail);
    m_detail->addWidget(m_emptyState);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(makeListPane());
    split->addWidget(m_detail);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 560});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(&service, &SnippetService::snippetsChanged, this, [this] {
        showRows();
        showSelection();
    });
    connect(m_model, &SnippetsPageModel::selectionChanged, this, [this] {
        showRows();
        showSelection();
    });
    connect(m_model, &SnippetsPageModel::confirmingDeleteChanged, this, &SnippetsPage::showDeleteConfirmation);
    showRows();
    showSelection();
}

SnippetEditor* SnippetsPage::editor() const
{
    return m_editor;
}

QMessageBox* SnippetsPage::deleteConfirmation() const
{
    return m_confirmation;
}

QWidget* SnippetsPage::makeListPane()
{
    auto* pane = new QWidget(this);
    pane->setMinimumWidth(200);
    pane->setMaximumWidth(300);

    m_list = new QListWidget(pane);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(snippetDotSize, snippetDotSize));
    QFont rowFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    rowFont.setPixelSize(12);
    m_list->setFont(rowFont);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setWordWrap(false);
    m_list->setSpacing(1);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = m_list->selectedItems();
        m_model->select(chosen.isEmpty() ? std::nullopt
                                         : std::optional<QUuid>(chosen.first()->data(Qt::UserRole).toUuid()));
    });

    auto* divider = new QFrame(pane);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    SnippetService& service = m_model->service();
    m_switch = new QCheckBox(QStringLiteral("Expand snippets as I type"), pane);
    m_switch->setChecked(service.isSwitchedOn());
    connect(m_switch, &QCheckBox::toggled, &service, &SnippetService::setSwitchedOn);
    connect(&service, &SnippetService::switchedOnChanged, m_switch, [box = m_switch](bool on) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    });
    auto* switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(8, 8, 8, 8);
    switchRow->addWidget(m_switch);

    m_add = snippetBarButton(QStringLiteral("plus"), QStringLiteral("Add a snippet"), pane);
    m_delete = snippetBarButton(QStringLiteral("minus"), QStringLiteral("Delete the selected snippet"), pane);
    connect(m_add, &QToolButton::clicked, m_model, &SnippetsPageModel::addSnippet);
    connect(m_delete, &QToolButton::clicked, m_model, &SnippetsPageModel::askToDeleteSelected);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(6);
    bar->addWidget(m_add);
    bar->addWidget(m_delete);
    bar->addStretch(1);
    bar->addWidget(m_alfredImport->button());

    auto* stack = new QVBoxLayout(pane);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addLayout(switchRow);
    stack->addWidget(m_list, 1);
    stack->addWidget(divider);
    stack->addLayout(bar);
    return pane;
}

void SnippetsPage::showRows()
{
    // Rebuilt on every change without telling the selection, which stays
    // the model's.
    const QSignalBlocker quiet(m_list);
    const QList<Snippet>& snippets = m_model->service().snippets();
    while (m_list->count() > snippets.size())
        delete m_list->takeItem(m_list->count() - 1);
    for (qsizetype row = 0; row < snippets.size(); ++row) {
        const Snippet& snippet = snippets.at(row);
        QListWidgetItem* item = m_list->item(int(row));
        if (!item)
            item = new QListWidgetItem(m_list);
        item->setText(SnippetsPageModel::rowTitle(snippet));
        item->setIcon(snippetDot(m_model->rowStatus(snippet), devicePixelRatioF()));
        item->setData(Qt::UserRole, snippet.id);
        item->setSizeHint(QSize(0, 20));
        item->setSelected(m_model->selection() == snippet.id);
        if (item->isSelected())
            m_list->setCurrentItem(item);
    }
    m_delete->setEnabled(m_model->selection().has_value());
}

void SnippetsPage::showSelection()
{
    const std::optional<Snippet> selected = m_model->selectedSnippet();
    // The same snippet keeps its editor and what is typed in it.
    if (selected && m_editor && m_editor->snippetId() == selected->id)
        return;
    if (m_editor) {
        m_detail->removeWidget(m_editor);
        m_editor->deleteLater();
        m_editor = nullptr;
    }
    if (!selected) {
        m_detail->setCurrentWidget(m_emptyState);
        return;
    }
    m_editor = new SnippetEditor(*selected, m_model->service(), m_detail);
    m_detail->addWidget(m_editor);
    m_detail->setCurrentWidget(m_editor);
}

void SnippetsPage::showDeleteConfirmation()
{
    const std::optional<Snippet>& pending = m_model->confirmingDelete();
    if (!pending || m_confirmation)
        return;
    m_confirmation = UI::DeleteConfirmation::open(
        this, SnippetsPageModel::deleteTitle(*pending), QStringLiteral("Its expansion is deleted with it."),
        QStringLiteral("Delete"), [this] { m_model->confirmDelete(); }, [this] { m_model->cancelDelete(); });
}

} // namespace Features::Snippets
