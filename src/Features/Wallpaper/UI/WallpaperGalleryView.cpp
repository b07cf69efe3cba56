#include "Features/Wallpaper/UI/WallpaperGalleryView.h"

#include "Core/Appearance/Tint.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Wallpaper/UI/WallpaperGrid.h"
#include "Features/Wallpaper/UI/WallpaperTileModel.h"
#include "Features/Wallpaper/WallpaperGalleryService.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Features/Wallpaper/WallpaperShuffle.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace Features::Wallpaper {

namespace {

constexpr int galleryMargin = 12;

QFrame* galleryDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString intervalTitle(int minutes)
{
    if (minutes % 60 == 0)
        return minutes == 60 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(minutes / 60);
    return QStringLiteral("%1 minutes").arg(minutes);
}

} // namespace

WallpaperGalleryView::WallpaperGalleryView(WallpaperGalleryService& service, Core::ThumbnailCache& thumbnails,
                                           UI::FilePicker& picker, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_picker(picker)
    , m_model(new WallpaperTileModel(service, thumbnails, this))
{
    setMinimumSize(480, 360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(galleryDivider(this));

    m_content = new QStackedWidget(this);
    m_content->addWidget(new UI::PageEmptyState(
        QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("Choose a folder of pictures"),
        QStringLiteral("Each one is shown here, and a click makes it the wallpaper on every screen.")));
    m_grid = new WallpaperGrid(m_content);
    m_grid->setModel(m_model);
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex& index) {
        m_service.set(index.data(WallpaperTileModel::pathRole).toString());
    });
    m_content->addWidget(m_grid);
    m_content->addWidget(new UI::PageEmptyState(
        QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("No pictures in this folder"),
        QStringLiteral("JPEG, PNG, HEIC, TIFF and GIF files directly inside it are shown; folders inside it are not "
                       "walked.")));
    layout->addWidget(m_content, 1);
    layout->addWidget(galleryDivider(this));
    layout->addWidget(makeFooter());

    connect(&m_service, &WallpaperGalleryService::changed, this, &WallpaperGalleryView::refresh);
    refresh();
}

QWidget* WallpaperGalleryView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(galleryMargin, galleryMargin, galleryMargin, galleryMargin);
    row->setSpacing(10);
    auto* symbol = new QLabel(header);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("folder"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                          16, devicePixelRatioF()));
    row->addWidget(symbol);
    m_folderLabel = UI::TextStyle::label(QString(), 13, header, UI::TextStyle::Tone::primary, QFont::Medium);
    row->addWidget(m_folderLabel);
    m_countLabel = UI::TextStyle::label(QString(), 11, header, UI::TextStyle::Tone::secondary);
    row->addWidget(m_countLabel);
    row->addStretch(1);
    auto* choose = new QPushButton(QStringLiteral("Choose Folder\u2026"), header);
    connect(choose, &QPushButton::clicked, this, &WallpaperGalleryView::chooseFolder);
    row->addWidget(choose);
    return header;
}

QWidget* WallpaperGalleryView::makeFooter()
{
    auto* footer = new QWidget(this);
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(galleryMargin, galleryMargin, galleryMargin, galleryMargin);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    m_shuffle = new QCheckBox(QStringLiteral("Shuffle every"), footer);
    connect(m_shuffle, &QCheckBox::clicked, this, [this](bool on) {
        m_service.setShuffleEnabled(on);
    });
    row->addWidget(m_shuffle);
    m_interval = new QComboBox(footer);
    m_interval->setFixedWidth(120);
    for (int minutes : WallpaperShuffle::offered())
        m_interval->addItem(intervalTitle(minutes), minutes);
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { m_service.setShuffleMinutes(m_interval->itemData(index).toInt()); });
    row->addWidget(m_interval);
    row->addStretch(1);
    m_shuffleNow = new QPushButton(QStringLiteral("Shuffle Now"), footer);
    connect(m_shuffleNow, &QPushButton::clicked, this, [this] { m_service.shuffleOnce(); });
    row->addWidget(m_shuffleNow);
    m_restore = new QPushButton(QStringLiteral("Restore Previous"), footer);
    m_restore->setToolTip(QStringLiteral("Puts back the wallpaper each screen had before Tessary first changed it"));
    connect(m_restore, &QPushButton::clicked, this, [this] { m_service.restore(); });
    row->addWidget(m_restore);
    column->addLayout(row);
    m_note = UI::TextStyle::label(QString(), 11, footer, UI::TextStyle::Tone::secondary);
    m_note->setWordWrap(true);
    column->addWidget(m_note);
    return footer;
}

WallpaperGalleryView::Content WallpaperGalleryView::content() const
{
    if (!m_service.folder())
        return Content::noFolder;
    if (!m_service.images().isEmpty() || m_service.isLoading())
        return Content::grid;
    return Content::noPictures;
}

QString WallpaperGalleryView::countText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" picture") : QStringLiteral(" pictures"));
}

void WallpaperGalleryView::refresh()
{
    const auto& folder = m_service.folder();
    m_folderLabel->setText(folder ? QFileInfo(*folder).fileName() : QStringLiteral("No folder chosen"));
    const qsizetype count = m_service.images().size();
    m_countLabel->setText(count > 0 ? countText(count) : QString());
    m_countLabel->setVisible(count > 0);
    m_content->setCurrentIndex(int(content()));
    m_shuffle->setChecked(m_service.isShuffling());
    m_shuffle->setEnabled(folder.has_value());
    m_shuffleNow->setEnabled(count >= 2);
    m_restore->setEnabled(m_service.canRestore());
    if (const auto& message = m_service.message()) {
        m_note->setText(*message);
        QPalette palette = m_note->palette();
        palette.setColor(QPalette::WindowText, Core::Tints::colour(Core::Tint::orange));
        m_note->setPalette(palette);
    } else {
        m_note->setText(QStringLiteral(
            "Sets every workspace on each screen, as the desktop's Settings does. A dynamic wallpaper cannot be "
            "restored exactly, and the window says so if that is what you had."));
        UI::TextStyle::setTone(m_note, UI::TextStyle::Tone::secondary);
    }
    refreshInterval();
}

void WallpaperGalleryView::refreshInterval()
{
    const int minutes = WallpaperShuffle::minutes(m_service.storedShuffleMinutes());
    m_interval->setCurrentIndex(int(WallpaperShuffle::offered().indexOf(minutes)));
}

void WallpaperGalleryView::chooseFolder()
{
    UI::FilePickerRequest request;
    request.acceptLabel = QStringLiteral("Choose");
    request.message = QStringLiteral("Choose a folder of pictures");
    const auto& folder = m_service.folder();
    request.startFolder = folder ? *folder : QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
    const QString chosen = m_picker.chooseFolder(window(), request);
    if (!chosen.isEmpty())
        m_service.choose(chosen);
}

} // namespace Features::Wallpaper
