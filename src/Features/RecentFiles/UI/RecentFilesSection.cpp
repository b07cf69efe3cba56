#include "Features/RecentFiles/UI/RecentFilesSection.h"

#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Panel/PanelSectionTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::RecentFiles {

namespace {

const QSize previewPoints(44, 32);

QLabel* textLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* fileRow(const RecentFile& file, ThumbnailCache& thumbnails, FileIconCache& icons, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* preview = new QLabel(row);
    preview->setFixedSize(previewPoints);
    preview->setAlignment(Qt::AlignCenter);
    if (const auto image = thumbnails.thumbnail(file.url, file.modifiedAt, previewPoints)) {
        QPixmap picture = QPixmap::fromImage(*image).scaled(previewPoints * row->devicePixelRatio(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation);
        picture.setDevicePixelRatio(row->devicePixelRatio());
        preview->setPixmap(picture);
    } else {
        preview->setPixmap(icons.icon(file).pixmap(QSize(28, 28)));
    }
    layout->addWidget(preview);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new UI::ElidedLabel(file.name, row));
    auto* detail = textLabel(RecentFile::ago(file.modifiedAt, QDateTime::currentDateTime()) + QStringLiteral(" · ") + file.folder, row);
    detail->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    return row;
}

} // namespace

RecentFilesSection::RecentFilesSection(RecentFilesService& service, ThumbnailCache& thumbnails, FileIconCache& icons,
                                       QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_thumbnails(thumbnails)
    , m_icons(icons)
    , m_rows(new QVBoxLayout)
    , m_notice(textLabel(QString(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new UI::PanelSectionTitle(QStringLiteral("Recent Files"), this));
    layout->addLayout(m_rows);
    m_notice->setWordWrap(true);
    m_notice->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_notice);
    connect(&m_service, &RecentFilesService::filesChanged, this, &RecentFilesSection::rebuild);
    connect(&m_service, &RecentFilesService::deniedFoldersChanged, this, &RecentFilesSection::rebuild);
    connect(&m_service, &RecentFilesService::lastErrorChanged, this, &RecentFilesSection::rebuild);
    connect(&m_thumbnails, &ThumbnailCache::versionChanged, this, &RecentFilesSection::rebuild);
    rebuild();
}

void RecentFilesSection::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const RecentFile& file : m_service.files())
        m_rows->addWidget(fileRow(file, m_thumbnails, m_icons, this));
    if (m_service.files().isEmpty())
        m_rows->addWidget(textLabel(QStringLiteral("No recent files"), this));
    QStringList notices;
    if (const auto error = m_service.lastError())
        notices.append(*error);
    for (const QString& folder : m_service.deniedFolders())
        notices.append(folder + QStringLiteral(" could not be read."));
    if (m_service.hiddenByFilter() > 0)
        notices.append(QString::number(m_service.hiddenByFilter()) + QStringLiteral(" hidden by the filter"));
    m_notice->setText(notices.join(u'\n'));
    m_notice->setVisible(!notices.isEmpty());
}

} // namespace Features::RecentFiles
