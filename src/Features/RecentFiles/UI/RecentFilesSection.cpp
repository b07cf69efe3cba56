#include "Features/RecentFiles/UI/RecentFilesSection.h"

#include "Core/Thumbnails/ThumbnailCache.h"
#include "Features/RecentFiles/DownloadsMonitor.h"
#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFilesSectionModel.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/DraggableRow.h"
#include "UI/Panel/OnScreenWatcher.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Features::RecentFiles {

namespace {

const QSize recentPreviewSize(44, 32);

QToolButton* filterMenuButton()
{
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    UI::TextStyle::setPixelSize(button, 11);
    button->setMenu(new QMenu(button));
    return button;
}

// The thumbnail filling the frame, cut to rounded corners with a faint edge.
QPixmap framedThumbnail(const QImage& image, const QColor& edge, qreal ratio)
{
    QPixmap framed(recentPreviewSize * ratio);
    framed.setDevicePixelRatio(ratio);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(QPointF(0, 0), QSizeF(recentPreviewSize));
    QPainterPath outline;
    outline.addRoundedRect(frame, 4, 4);
    painter.setClipPath(outline);
    const QSizeF filled = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((frame.width() - filled.width()) / 2, (frame.height() - filled.height()) / 2), filled),
                      image);
    painter.setClipping(false);
    painter.setPen(QPen(edge, 1));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    return framed;
}

} // namespace

RecentFilesSection::RecentFilesSection(RecentFilesService& service, Core::ThumbnailCache& thumbnails, FileIconCache& icons,
                                       DownloadsMonitor& downloads, Ways ways, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_thumbnails(thumbnails)
    , m_icons(icons)
    , m_downloadsMonitor(downloads)
    , m_ways(std::move(ways))
    , m_model(new RecentFilesSectionModel(service, this))
{
    if (!m_ways.now)
        m_ways.now = [] { return QDateTime::currentDateTime(); };
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* denied = new QWidget;
    auto* deniedLine = new QHBoxLayout(denied);
    deniedLine->setContentsMargins(0, 0, 0, 0);
    deniedLine->setSpacing(5);
    deniedLine->addWidget(UI::PanelStyle::symbol(QStringLiteral("lock"), UI::PanelStyle::orange(), 12), 0, Qt::AlignTop);
    m_deniedText = UI::PanelStyle::label(QString(), 11, UI::PanelStyle::orange());
    m_deniedText->setWordWrap(true);
    deniedLine->addWidget(m_deniedText, 1);
    m_denied = new UI::PanelCard(denied);
    column->addWidget(m_denied);

    m_downloads = new DownloadsInProgressCard(downloads, m_ways.downloads);
    column->addWidget(m_downloads);
    column->addWidget(makeFilterBar());

    m_empty = UI::PanelStyle::label(QString(), 13, colours.secondary);
    m_emptyCard = new UI::PanelCard(m_empty);
    column->addWidget(m_emptyCard);
    auto* list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(2);
    m_listCard = new UI::PanelCard(list);
    column->addWidget(m_listCard);
    m_hint = UI::PanelStyle::label(QStringLiteral("Drag any of these straight into another app."), 10, colours.tertiary);
    column->addWidget(m_hint);

    m_error = UI::PanelStyle::label(QString(), 10, UI::PanelStyle::orange());
    m_error->setWordWrap(true);
    column->addWidget(m_error);

    connect(&m_service, &RecentFilesService::filesChanged, this, &RecentFilesSection::showFiles);
    connect(&m_service, &RecentFilesService::deniedFoldersChanged, this, &RecentFilesSection::showNotices);
    connect(&m_service, &RecentFilesService::lastErrorChanged, this, &RecentFilesSection::showNotices);
    connect(&m_service, &RecentFilesService::filterChanged, this, &RecentFilesSection::showFilter);
    connect(&m_thumbnails, &Core::ThumbnailCache::versionChanged, this, &RecentFilesSection::showFiles);
    connect(&m_downloadsMonitor, &DownloadsMonitor::itemsChanged, this, &RecentFilesSection::showDownloads);
    connect(m_model, &RecentFilesSectionModel::dialogsChanged, this, &RecentFilesSection::showDialogs);
    // The downloads are polled only while the section is seen.
    new UI::OnScreenWatcher(this, [&downloads] { downloads.start(); }, [&downloads] { downloads.stop(); });
    showFilter();
    showFiles();
    showNotices();
    showDownloads();
}

RecentFilesSection::~RecentFilesSection() = default;

QWidget* RecentFilesSection::makeFilterBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The menus are filled as they open, not each time the section opens.
    m_age = filterMenuButton();
    connect(m_age->menu(), &QMenu::aboutToShow, this, &RecentFilesSection::fillAgeMenu);
    row->addWidget(m_age);
    m_kind = filterMenuButton();
    connect(m_kind->menu(), &QMenu::aboutToShow, this, &RecentFilesSection::fillKindMenu);
    row->addWidget(m_kind);
    row->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Clear"));
    clear->setFlat(true);
    UI::TextStyle::setPixelSize(clear, 10);
    UI::TextStyle::setTone(clear, UI::TextStyle::Tone::secondary);
    connect(clear, &QPushButton::clicked, this, [this] { m_service.setFilter({}); });
    m_clear = clear;
    row->addWidget(clear);
    return bar;
}

void RecentFilesSection::showFilter()
{
    const RecentFileFilter& filter = m_service.filter();
    m_age->setText(RecentFilesSectionModel::title(filter.age));
    m_kind->setText(RecentFilesSectionModel::kindLabel(filter));
    m_clear->setVisible(RecentFilesSectionModel::showsClear(filter));
}

void RecentFilesSection::fillAgeMenu()
{
    const RecentFileFilter filter = m_service.filter();
    QMenu* ages = m_age->menu();
    ages->clear();
    for (RecentFileAge age : RecentFileNames::allAges()) {
        QAction* item = ages->addAction(RecentFilesSectionModel::title(age), this, [this, age] {
            RecentFileFilter changed = m_service.filter();
            changed.age = age;
            m_service.setFilter(changed);
        });
        if (age == filter.age)
            item->setIcon(UI::Symbols::icon(QStringLiteral("checkmark")));
    }
}

void RecentFilesSection::fillKindMenu()
{
    const RecentFileFilter filter = m_service.filter();
    QMenu* kinds = m_kind->menu();
    kinds->clear();
    kinds->addAction(QStringLiteral("All Kinds"), this, [this] {
        RecentFileFilter changed = m_service.filter();
        changed.kinds.clear();
        m_service.setFilter(changed);
    });
    kinds->addSeparator();
    for (RecentFileKind kind : RecentFileNames::allKinds()) {
        QAction* item = kinds->addAction(RecentFilesSectionModel::title(kind), this, [this, kind] {
            m_service.setFilter(RecentFilesSectionModel::toggled(m_service.filter(), kind));
        });
        item->setIcon(UI::Symbols::icon(filter.kinds.contains(kind) ? QStringLiteral("checkmark")
                                                                     : RecentFilesSectionModel::symbol(kind)));
    }
}

QPixmap RecentFilesSection::preview(const RecentFile& file) const
{
    const qreal ratio = devicePixelRatioF();
    if (const std::optional<QImage> image = m_thumbnails.thumbnail(file.url, file.modifiedAt, recentPreviewSize))
        return framedThumbnail(*image, UI::PanelColours::from(palette()).quaternary, ratio);
    return m_icons.icon(file).pixmap(recentPreviewSize, ratio);
}

UI::DraggableRow* RecentFilesSection::makeRow(const RecentFile& file)
{
    UI::DraggableRow::Actions actions;
    actions.clicked = [this, path = file.url] {
        if (m_ways.open)
            m_ways.open(path);
    };
    actions.dragData = [path = file.url] {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        return data;
    };
    actions.menu = [this, file](const QPoint& at) {
        QMenu* menu = menuFor(file);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    };
    auto* row = new UI::DraggableRow(actions);
    row->setToolTip(file.url);
    row->setAccessibleName(file.name);
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(2, 3, 2, 3);
    line->setSpacing(8);
    auto* picture = new QLabel;
    picture->setFixedSize(recentPreviewSize);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(preview(file));
    line->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new UI::ElidedLabel(file.name);
    UI::TextStyle::setPixelSize(name, 12);
    texts->addWidget(name);
    texts->addWidget(UI::PanelStyle::label(RecentFilesSectionModel::subtitle(file, m_ways.now()), 10, colours.secondary));
    line->addLayout(texts, 1);
    line->addSpacing(4);
    auto* reveal = new QToolButton;
    reveal->setAutoRaise(true);
    reveal->setFixedSize(16, 16);
    reveal->setIcon(QIcon(UI::Symbols::tinted(QStringLiteral("folder"), colours.secondary, 10, devicePixelRatioF())));
    reveal->setToolTip(QStringLiteral("Show in the file manager"));
    reveal->setAccessibleName(QStringLiteral("Show ") + file.name + QStringLiteral(" in the file manager"));
    connect(reveal, &QToolButton::clicked, this, [this, path = file.url] {
        if (m_ways.reveal)
            m_ways.reveal(path);
    });
    line->addWidget(reveal);
    return row;
}

QMenu* RecentFilesSection::menuFor(const RecentFile& file)
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Open"), this, [this, path = file.url] {
        if (m_ways.open)
            m_ways.open(path);
    });
    QMenu* with = menu->addMenu(QStringLiteral("Open with"));
    for (const QString& application : m_service.applications(file))
        with->addAction(m_service.applicationName(application), this,
                        [this, file, application] { m_service.open(file, application); });
    menu->addAction(QStringLiteral("Reveal in the file manager"), this, [this, path = file.url] {
        if (m_ways.reveal)
            m_ways.reveal(path);
    });
    menu->addAction(QStringLiteral("Copy Path"), this, [this, path = file.url] {
        if (m_ways.copyText)
            m_ways.copyText(path);
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Rename…"), this, [this, file] { m_model->beginRename(file); });
    menu->addAction(QStringLiteral("Share…"), this, [this, path = file.url] {
        if (m_ways.share)
            m_ways.share(path);
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Move to Trash"), this, [this, file] { m_model->beginTrash(file); });
    return menu;
}

void RecentFilesSection::showFiles()
{
    for (UI::DraggableRow* row : std::as_const(m_rows)) {
        m_list->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const RecentFile& file : m_service.files()) {
        UI::DraggableRow* row = makeRow(file);
        m_list->addWidget(row);
        m_rows.append(row);
    }
    const bool empty = m_rows.isEmpty();
    m_empty->setText(RecentFilesSectionModel::emptyText(m_service.hiddenByFilter(), m_service.deniedFolders()));
    m_emptyCard->setVisible(empty);
    m_listCard->setVisible(!empty);
    m_hint->setVisible(!empty);
}

void RecentFilesSection::showNotices()
{
    const QStringList& denied = m_service.deniedFolders();
    m_deniedText->setText(RecentFilesSectionModel::deniedNotice(denied));
    m_denied->setVisible(!denied.isEmpty());
    const std::optional<QString>& error = m_service.lastError();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    // The empty text names what cannot be seen.
    m_empty->setText(RecentFilesSectionModel::emptyText(m_service.hiddenByFilter(), denied));
}

void RecentFilesSection::showDownloads()
{
    m_downloads->setVisible(!m_downloadsMonitor.items().isEmpty());
}

void RecentFilesSection::showDialogs()
{
    if (m_model->renaming() && !m_renameDialog) {
        auto* dialog = new QDialog(this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QStringLiteral("Rename"));
        auto* column = new QVBoxLayout(dialog);
        column->addWidget(UI::TextStyle::label(QStringLiteral("Rename"), 13, dialog, UI::TextStyle::Tone::primary,
                                               QFont::DemiBold));
        auto* field = new QLineEdit(m_model->newName());
        field->setPlaceholderText(QStringLiteral("Name"));
        connect(field, &QLineEdit::textChanged, m_model, &RecentFilesSectionModel::setNewName);
        column->addWidget(field);
        column->addWidget(UI::TextStyle::label(QStringLiteral("The extension is kept unless you type a new one."), 11,
                                               dialog, UI::TextStyle::Tone::secondary));
        auto* buttons = new QDialogButtonBox;
        buttons->addButton(QDialogButtonBox::Cancel);
        buttons->addButton(QStringLiteral("Rename"), QDialogButtonBox::AcceptRole);
        connect(buttons, &QDialogButtonBox::accepted, m_model, &RecentFilesSectionModel::confirmRename);
        connect(buttons, &QDialogButtonBox::rejected, m_model, &RecentFilesSectionModel::cancelRename);
        connect(dialog, &QDialog::rejected, m_model, &RecentFilesSectionModel::cancelRename);
        column->addWidget(buttons);
        m_renameDialog = dialog;
        dialog->open();
    } else if (!m_model->renaming() && m_renameDialog) {
        m_renameDialog->close();
    }
    if (m_model->confirmingTrash() && !m_trashConfirmation) {
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Move to Trash"),
                                    RecentFilesSectionModel::trashTitle(*m_model->confirmingTrash()), QMessageBox::NoButton,
                                    this);
        box->setTextFormat(Qt::PlainText);
        box->setInformativeText(QStringLiteral("You can put it back from the Trash."));
        box->addButton(QMessageBox::Cancel);
        QPushButton* move = box->addButton(QStringLiteral("Move to Trash"), QMessageBox::DestructiveRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QMessageBox::buttonClicked, m_model, [this, move](QAbstractButton* chosen) {
            if (chosen == move)
                m_model->confirmTrash();
            else
                m_model->cancelTrash();
        });
        m_trashConfirmation = box;
        box->open();
    } else if (!m_model->confirmingTrash() && m_trashConfirmation) {
        m_trashConfirmation->close();
    }
}

} // namespace Features::RecentFiles
