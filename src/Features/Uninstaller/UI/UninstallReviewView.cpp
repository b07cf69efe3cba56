#include "Features/Uninstaller/UI/UninstallReviewView.h"

#include "Base/Text/ByteFormatting.h"
#include "UI/Kit/SafetyBadge.h"
#include "Features/Uninstaller/AppCleanupItems.h"
#include "Features/Uninstaller/UI/AppIcons.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace Features::Uninstaller {

namespace {

using UI::TextStyle;

constexpr int reviewWidth = 560;
constexpr int reviewHeight = 480;

QFrame* reviewDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString reviewItemSize(const AppLeftover& item)
{
    return item.bytes ? Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, *item.bytes)))
                      : QStringLiteral("\u2014");
}

} // namespace

UninstallReviewView::UninstallReviewView(UninstallerService& service, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_hooks(std::move(hooks))
{
    if (!m_hooks.confirm)
        m_hooks.confirm = &UninstallReviewView::askBeforeMoving;
    setFixedSize(reviewWidth, reviewHeight);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(&m_service, &UninstallerService::changed, this, &UninstallReviewView::refresh);
    refresh();
}

bool UninstallReviewView::askBeforeMoving(const QString& title, QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, title,
        QStringLiteral("Nothing is deleted. Everything goes to the Trash, so you can put it back until you empty it."),
        QMessageBox::NoButton, parent);
    box.setText(title);
    box.setInformativeText(
        QStringLiteral("Nothing is deleted. Everything goes to the Trash, so you can put it back until you empty it."));
    box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* move = box.addButton(QStringLiteral("Move to Trash"), QMessageBox::DestructiveRole);
    box.exec();
    return box.clickedButton() == move;
}

void UninstallReviewView::refresh()
{
    if (m_service.selectedApp() != m_shownApp) {
        m_model.selectionChanged();
        m_shownApp = m_service.selectedApp();
    }
    m_model.applyDefaults(m_service.selectedApp(), m_service.leftovers());
    rebuild();
}

QWidget* UninstallReviewView::header(const InstalledApp& app)
{
    auto* header = new QWidget(m_content);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* icon = new QLabel(header);
    icon->setPixmap(AppIcons::icon(app).pixmap(32, 32));
    row->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(TextStyle::label(app.name, 14, header, TextStyle::Tone::primary, QFont::Medium));
    QLabel* id = TextStyle::label(app.desktopID, 10, header, TextStyle::Tone::secondary);
    id->setFont([&] { QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont); font.setPixelSize(10); return font; }());
    names->addWidget(id);
    row->addLayout(names);
    row->addStretch();
    return header;
}

QWidget* UninstallReviewView::row(const AppLeftover& item, const InstalledApp& app)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 4, 12, 4);
    auto* box = new QCheckBox(row);
    box->setChecked(m_model.isChosen(item.id));
    box->setEnabled(UninstallReviewModel::isCheckable(item, app, m_service.selectedAppIsRunning()));
    box->setAccessibleName(AppLeftover::label(item.kind));
    connect(box, &QCheckBox::toggled, this, [this, id = item.id](bool on) {
        m_model.setChosen(id, on);
        updateFooter();
    });
    layout->addWidget(box, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(TextStyle::label(AppLeftover::label(item.kind), 12, row, TextStyle::Tone::primary, QFont::Medium));
    line->addWidget(new UI::SafetyBadge(AppCleanupItems::safety(item.kind), std::nullopt, row));
    line->addStretch();
    line->addWidget(TextStyle::label(reviewItemSize(item), 11, row, TextStyle::Tone::secondary));
    column->addLayout(line);
    QLabel* explanation = TextStyle::label(AppLeftover::explanation(item.kind), 10, row, TextStyle::Tone::secondary);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    // The end of a long path is what tells items apart.
    QLabel* path = TextStyle::label({}, 9, row, TextStyle::Tone::secondary);
    path->setText(path->fontMetrics().elidedText(item.path, Qt::ElideLeft, reviewWidth - 80));
    path->setToolTip(item.path);
    column->addWidget(path);
    layout->addLayout(column, 1);
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, row, [this, row, path = item.path](const QPoint& at) {
        QMenu menu;
        menu.addAction(QStringLiteral("Reveal in the file manager"), [this, path] {
            if (m_hooks.reveal)
                m_hooks.reveal(path);
        });
        menu.exec(row->mapToGlobal(at));
    });
    return row;
}

void UninstallReviewView::rebuild()
{
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_layout->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_error = m_total = m_selected = nullptr;
    m_move = nullptr;
    const std::optional<InstalledApp>& app = m_service.selectedApp();
    if (!app) {
        column->addStretch();
        QLabel* title = TextStyle::label(QStringLiteral("Choose an app"), 13, m_content, TextStyle::Tone::secondary);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        column->addSpacing(6);
        QLabel* message = TextStyle::label(
            QStringLiteral("Everything it left around your home folder is listed, with what losing it costs."), 11, m_content,
            TextStyle::Tone::secondary);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        column->addWidget(message);
        column->addStretch();
        return;
    }
    column->addWidget(header(*app));
    column->addWidget(reviewDivider(m_content));

    auto* scroll = new QScrollArea(m_content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(2);
    QList<AppLeftover> applicationItems;
    QList<AppLeftover> associatedItems;
    for (const AppLeftover& item : m_service.leftovers())
        (AppLeftover::goesWithApp(item.kind) ? applicationItems : associatedItems).append(item);
    if (!applicationItems.isEmpty()) {
        rows->addWidget(TextStyle::label(QStringLiteral("Application"), 11, list, TextStyle::Tone::secondary, QFont::DemiBold));
        for (const AppLeftover& item : std::as_const(applicationItems))
            rows->addWidget(row(item, *app));
        if (m_service.selectedAppIsRunning()) {
            auto* warning = new QWidget(list);
            auto* line = new QHBoxLayout(warning);
            line->setSpacing(8);
            QLabel* text = TextStyle::label(QStringLiteral("It is open. Quit it and the bundle can go too."), 10, warning);
            text->setStyleSheet(QStringLiteral("color: orange"));
            line->addWidget(text);
            line->addStretch();
            auto* quit = new QPushButton(QStringLiteral("Quit the App"), warning);
            connect(quit, &QPushButton::clicked, this, [this] { m_service.quitSelectedApp(); });
            line->addWidget(quit);
            rows->addWidget(warning);
        }
    }
    if (!associatedItems.isEmpty()) {
        rows->addWidget(TextStyle::label(QStringLiteral("Associated files"), 11, list, TextStyle::Tone::secondary, QFont::DemiBold));
        for (const AppLeftover& item : std::as_const(associatedItems))
            rows->addWidget(row(item, *app));
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addWidget(reviewDivider(m_content));

    auto* footer = new QWidget(m_content);
    auto* footerColumn = new QVBoxLayout(footer);
    footerColumn->setContentsMargins(12, 12, 12, 12);
    footerColumn->setSpacing(6);
    m_error = TextStyle::label({}, 11, footer);
    m_error->setStyleSheet(QStringLiteral("color: orange"));
    m_error->setWordWrap(true);
    footerColumn->addWidget(m_error);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* all = new QPushButton(QStringLiteral("Select All"), footer);
    connect(all, &QPushButton::clicked, this, [this] {
        m_model.chooseAll(m_service.leftovers());
        rebuild();
    });
    auto* none = new QPushButton(QStringLiteral("Select None"), footer);
    connect(none, &QPushButton::clicked, this, [this] {
        m_model.chooseNone();
        rebuild();
    });
    auto* close = new QPushButton(QStringLiteral("Close"), footer);
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_hooks.onClose)
            m_hooks.onClose();
    });
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addWidget(close);
    buttons->addStretch();
    auto* totals = new QVBoxLayout;
    totals->setSpacing(0);
    m_total = TextStyle::label({}, 11, footer, TextStyle::Tone::primary, QFont::Medium);
    m_total->setAlignment(Qt::AlignRight);
    m_selected = TextStyle::label({}, 10, footer, TextStyle::Tone::secondary);
    m_selected->setAlignment(Qt::AlignRight);
    totals->addWidget(m_total);
    totals->addWidget(m_selected);
    buttons->addLayout(totals);
    m_move = new QPushButton(footer);
    m_move->setDefault(true);
    connect(m_move, &QPushButton::clicked, this, [this] {
        if (m_hooks.confirm(m_model.confirmationTitle(), this))
            moveChosen();
    });
    buttons->addWidget(m_move);
    footerColumn->addLayout(buttons);
    column->addWidget(footer);
    updateFooter();
}

void UninstallReviewView::updateFooter()
{
    if (!m_move)
        return;
    const QList<AppLeftover>& leftovers = m_service.leftovers();
    m_error->setText(m_service.lastError().value_or(QString()));
    m_error->setVisible(m_service.lastError().has_value());
    m_total->setText(QStringLiteral("Total ") + UninstallReviewModel::sizeText(leftovers));
    const QString selected = m_model.selectedText(leftovers);
    m_selected->setText(selected);
    m_selected->setVisible(!selected.isEmpty());
    m_move->setText(m_model.moveButtonTitle(leftovers));
    m_move->setEnabled(!m_model.chosen().isEmpty() && !m_service.isMoving());
}

void UninstallReviewView::moveChosen()
{
    const QList<AppLeftover> chosen = m_model.chosenItems(m_service.leftovers());
    m_move->setEnabled(false);
    m_service.moveToTrash(chosen, [view = QPointer(this), chosen] {
        if (!view)
            return;
        const QList<AppLeftover> trashed = UninstallReviewModel::trashed(chosen, view->m_service.leftovers());
        view->m_model.chooseNone();
        if (!trashed.isEmpty() && view->m_hooks.onTrashed)
            view->m_hooks.onTrashed(trashed);
        view->rebuild();
    });
}

void UninstallReviewView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_hooks.onClose) {
        m_hooks.onClose();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_move && m_move->isEnabled()) {
        m_move->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Features::Uninstaller
