#include "Features/Compress/UI/CompressPageView.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Compress/Engine/CompressionEngine.h"
#include "Features/Compress/Page/CompressPageTexts.h"
#include "Features/Compress/Plan/TargetSize.h"
#include "Features/Compress/UI/CompressCard.h"
#include "Features/Compress/UI/CompressSidePanel.h"
#include "Features/Compress/UI/CompressionRow.h"
#include "Features/Compress/UI/FitUnderPicker.h"
#include "Features/Compress/UI/SizeBar.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Features::Compress {

namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

QLabel* compressHeading(const QString& text, QWidget* parent)
{
    return UI::TextStyle::label(text, 12, parent, UI::TextStyle::Tone::primary, QFont::DemiBold);
}

QLabel* compressNote(QWidget* parent)
{
    return UI::TextStyle::wrappingLabel(QString(), 11, parent, UI::TextStyle::Tone::secondary);
}

// A wrapped note whose text changed keeps the lines it now needs: the
// layout would otherwise keep the height of its first text.
void setNoteText(QLabel* note, const QString& text)
{
    note->setText(text);
    if (note->width() > 0)
        note->setMinimumHeight(note->heightForWidth(note->width()));
}

const QStringList& pickerFilters()
{
    static const QStringList filters{
        QStringLiteral("Photos and videos (*.jpg *.jpeg *.png *.heic *.heif *.avif *.webp *.gif *.tif *.tiff *.mov "
                       "*.mp4 *.m4v *.mkv *.webm *.avi *.mts *.m2ts *.mpg *.mpeg)"),
    };
    return filters;
}

} // namespace

CompressPageView::CompressPageView(CompressionEngine& engine, UI::FilePicker& picker,
                                     std::function<void(const QString&)> reveal, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_picker(picker)
    , m_reveal(std::move(reveal))
{
    setAcceptDrops(true);
    setMinimumSize(520, 440);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(makeFilesCard(), 1);
    row->addWidget(makeSettingsPanel());
    connect(&m_engine, &CompressionEngine::changed, this, &CompressPageView::refresh);
    connect(&m_engine, &CompressionEngine::thumbnailsChanged, this, &CompressPageView::syncThumbnails);
    refresh();
}

CompressPageView::~CompressPageView() = default;

QWidget* CompressPageView::emptyState() const
{
    return m_empty;
}

QWidget* CompressPageView::makeFilesCard()
{
    auto* card = new CompressCard(this);
    m_card = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget(card);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(14, 12, 14, 8);
    header->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_fileCount = UI::TextStyle::label(QString(), 13, m_header, UI::TextStyle::Tone::primary, QFont::DemiBold);
    m_detail = UI::TextStyle::label(QString(), 11, m_header, UI::TextStyle::Tone::secondary);
    titles->addWidget(m_fileCount);
    titles->addWidget(m_detail);
    header->addLayout(titles, 1);
    m_clear = new QPushButton(QStringLiteral("Clear Finished"), m_header);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_engine.clearFinished(); });
    header->addWidget(m_clear);
    auto* addFiles = new QPushButton(UI::Symbols::icon(QStringLiteral("plus")), QStringLiteral("Add Files…"), m_header);
    connect(addFiles, &QPushButton::clicked, this, &CompressPageView::openPanel);
    header->addWidget(addFiles);
    column->addWidget(m_header);

    m_empty = new UI::PageEmptyState(
        QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("Make smaller copies"),
        QStringLiteral("Drop photos, videos or a folder of them here. Each copy goes into a Compressed folder beside its "
                       "original, and the original is never changed."),
        UI::PageEmptyState::Action{QStringLiteral("Add Files…"), [this] { openPanel(); }}, card);
    column->addWidget(m_empty, 1);

    m_list = new QWidget(card);
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    auto* scroll = new QScrollArea(m_list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget;
    rows->setAutoFillBackground(false);
    m_rowsColumn = new QVBoxLayout(rows);
    m_rowsColumn->setContentsMargins(8, 0, 8, 0);
    m_rowsColumn->setSpacing(2);
    m_rowsColumn->addStretch();
    scroll->setWidget(rows);
    list->addWidget(scroll, 1);
    auto* hint = new QHBoxLayout;
    hint->setContentsMargins(10, 10, 10, 10);
    hint->setSpacing(6);
    hint->addStretch();
    auto* tray = new QLabel(m_list);
    tray->setPixmap(UI::Symbols::tinted(QStringLiteral("tray.and.arrow.down"),
                                        UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 12,
                                        devicePixelRatioF()));
    hint->addWidget(tray);
    hint->addWidget(UI::TextStyle::label(QStringLiteral("Drop more photos or videos anywhere here"), 11, m_list,
                                         UI::TextStyle::Tone::secondary));
    hint->addStretch();
    list->addLayout(hint);
    column->addWidget(m_list, 1);
    return card;
}

QWidget* CompressPageView::makeSettingsPanel()
{
    auto* panel = new CompressSidePanel(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(makeChoices());
    column->addWidget(scroll, 1);
    auto* divider = new QFrame(panel);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    column->addWidget(makeResult());
    auto* action = new QVBoxLayout;
    action->setSpacing(6);
    m_action = new QPushButton(panel);
    m_action->setMinimumHeight(32);
    m_action->setDefault(true);
    connect(m_action, &QPushButton::clicked, this, [this] {
        if (m_engine.isRunning())
            m_engine.cancel();
        else
            m_engine.start();
    });
    action->addWidget(m_action);
    m_sentence = compressNote(panel);
    action->addWidget(m_sentence);
    column->addLayout(action);
    return panel;
}

QWidget* CompressPageView::makeChoices()
{
    auto* choices = new QWidget;
    choices->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);
    m_choices = new QWidget(choices);
    auto* groups = new QVBoxLayout(m_choices);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(12);

    auto* quality = new QVBoxLayout;
    quality->setSpacing(6);
    quality->addWidget(compressHeading(QStringLiteral("Quality"), m_choices));
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    m_qualityGroup = new QButtonGroup(this);
    for (CompressionQuality value : allCompressionQualities()) {
        auto* segment = new QPushButton(CompressPageTexts::qualityLabel(value), m_choices);
        segment->setCheckable(true);
        // The three share the panel's width rather than widen it.
        segment->setMinimumWidth(0);
        segment->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_qualityGroup->addButton(segment, static_cast<int>(value));
        segments->addWidget(segment);
    }
    connect(m_qualityGroup, &QButtonGroup::idClicked, this,
            [this](int id) { m_engine.setQuality(static_cast<CompressionQuality>(id)); });
    quality->addLayout(segments);
    m_qualityNote = compressNote(m_choices);
    quality->addWidget(m_qualityNote);
    groups->addLayout(quality);

    auto* fit = new QVBoxLayout;
    fit->setSpacing(6);
    fit->addWidget(compressHeading(QStringLiteral("Fit under"), m_choices));
    m_photoPicker = new FitUnderPicker(
        QStringLiteral("Photos"), TargetSize::photoPresets(), 1000, QStringLiteral("KB"),
        {[this] { return m_engine.photoTarget(); }, [this](std::optional<qint64> t) { m_engine.setPhotoTarget(t); }},
        m_choices);
    m_videoPicker = new FitUnderPicker(
        QStringLiteral("Videos"), TargetSize::videoPresets(), 1'000'000, QStringLiteral("MB"),
        {[this] { return m_engine.videoTarget(); }, [this](std::optional<qint64> t) { m_engine.setVideoTarget(t); }},
        m_choices);
    fit->addWidget(m_photoPicker);
    fit->addWidget(m_videoPicker);
    m_fitNote = compressNote(m_choices);
    fit->addWidget(m_fitNote);
    groups->addLayout(fit);

    auto* format = new QVBoxLayout;
    format->setSpacing(6);
    format->addWidget(compressHeading(QStringLiteral("Photo format"), m_choices));
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    const QList<PhotoFormat> formats = allPhotoFormats();
    for (qsizetype index = 0; index < formats.size(); ++index) {
        auto* cell = new QPushButton(label(formats[index]), m_choices);
        cell->setFlat(true);
        cell->setCheckable(true);
        UI::TextStyle::setPixelSize(cell, 11);
        connect(cell, &QPushButton::clicked, this, [this, value = formats[index]] { m_engine.setPhotoFormat(value); });
        grid->addWidget(cell, static_cast<int>(index / 3), static_cast<int>(index % 3));
        m_formatCells.append(cell);
    }
    format->addLayout(grid);
    m_formatNote = compressNote(m_choices);
    format->addWidget(m_formatNote);
    groups->addLayout(format);
    column->addWidget(m_choices);

    auto* originals = new QHBoxLayout;
    originals->setSpacing(8);
    auto* lock = new QLabel(choices);
    lock->setPixmap(UI::Symbols::tinted(QStringLiteral("lock.doc"),
                                        UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 14,
                                        devicePixelRatioF()));
    lock->setAlignment(Qt::AlignTop);
    originals->addWidget(lock, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(compressHeading(QStringLiteral("Originals are kept"), choices));
    QLabel* kept = compressNote(choices);
    kept->setText(QStringLiteral("Copies go into a Compressed folder beside each one. A copy that is not smaller is "
                                 "thrown away."));
    words->addWidget(kept);
    originals->addLayout(words, 1);
    column->addLayout(originals);
    column->addStretch();
    return choices;
}

QWidget* CompressPageView::makeResult()
{
    auto* result = new QWidget(this);
    auto* column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(compressHeading(QStringLiteral("Result"), result));
    m_nothingYet = UI::TextStyle::label(QStringLiteral("Nothing compressed yet"), 12, result,
                                        UI::TextStyle::Tone::secondary);
    column->addWidget(m_nothingYet);
    m_resultFigures = new QWidget(result);
    auto* figures = new QVBoxLayout(m_resultFigures);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setSpacing(8);
    auto* saved = new QHBoxLayout;
    saved->setSpacing(6);
    m_figure = new UI::DiskFigure(QStringLiteral("0"), QString(), 24, m_resultFigures);
    m_figure->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    saved->addWidget(m_figure, 0, Qt::AlignBaseline);
    saved->addWidget(UI::TextStyle::label(QStringLiteral("smaller"), 12, m_resultFigures, UI::TextStyle::Tone::secondary),
                     0, Qt::AlignBaseline);
    saved->addStretch();
    figures->addLayout(saved);
    m_before = new SizeBar(QStringLiteral("Before"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                           m_resultFigures);
    m_after = new SizeBar(QStringLiteral("After"), QColor(0, 122, 255), m_resultFigures);
    figures->addWidget(m_before);
    figures->addWidget(m_after);
    column->addWidget(m_resultFigures);
    return result;
}

void CompressPageView::add(const QStringList& paths)
{
    const CompressionEngine::Added added = m_engine.add(paths);
    m_skippedNote = CompressPageTexts::skippedNote(added.notMedia, added.overLimit, CompressionEngine::jobLimit);
    refresh();
}

void CompressPageView::openPanel()
{
    UI::FilePickerRequest request;
    request.message = QStringLiteral("Choose photos, videos, or folders of them");
    request.acceptLabel = QStringLiteral("Add");
    request.nameFilters = pickerFilters();
    request.multiple = true;
    request.foldersToo = true;
    const QStringList chosen = m_picker.openFiles(this, request);
    if (!chosen.isEmpty())
        add(chosen);
}

void CompressPageView::refresh()
{
    const QList<CompressionJob>& jobs = m_engine.jobs();
    const bool running = m_engine.isRunning();
    m_header->setVisible(!jobs.isEmpty());
    m_empty->setVisible(jobs.isEmpty());
    m_list->setVisible(!jobs.isEmpty());
    m_fileCount->setText(CompressPageTexts::fileCount(jobs.size()));
    const std::optional<QString> detail = CompressPageTexts::listDetail(jobs, m_skippedNote);
    m_detail->setText(detail.value_or(QString()));
    m_detail->setVisible(detail.has_value());
    m_clear->setVisible(std::any_of(jobs.cbegin(), jobs.cend(), [](const CompressionJob& job) { return job.isFinished(); }));
    syncRows();

    m_choices->setEnabled(!running);
    if (QAbstractButton* segment = m_qualityGroup->button(static_cast<int>(m_engine.quality())))
        segment->setChecked(true);
    setNoteText(m_qualityNote, CompressPageTexts::qualityNote(m_engine.quality()));
    m_photoPicker->refresh();
    m_videoPicker->refresh();
    setNoteText(m_fitNote,
                CompressPageTexts::fitNote(m_engine.photoTarget().has_value(), m_engine.videoTarget().has_value()));
    const QList<PhotoFormat> formats = allPhotoFormats();
    for (qsizetype index = 0; index < formats.size(); ++index) {
        QPushButton* cell = m_formatCells[index];
        const bool available = m_engine.isAvailable(formats[index]);
        cell->setChecked(formats[index] == m_engine.photoFormat());
        cell->setEnabled(available);
        UI::TextStyle::setPixelSize(cell, 11, cell->isChecked() ? QFont::DemiBold : QFont::Normal);
        cell->setToolTip(available ? QString()
                                   : QStringLiteral("This computer cannot write ")
                                         + label(formats[index]));
    }
    setNoteText(m_formatNote, CompressPageTexts::formatNote(m_engine.photoFormat(), [this](PhotoFormat format) {
                    return m_engine.isAvailable(format);
                }));

    const JobTotals totals = m_engine.totals();
    m_nothingYet->setVisible(totals.before < 1);
    m_resultFigures->setVisible(totals.before >= 1);
    m_figure->setParts(UI::DiskFigure::split(Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, totals.saved)))));
    m_before->setValue(totals.before, 1);
    m_after->setValue(totals.after, totals.before >= 1 ? static_cast<double>(totals.after) / totals.before : 0);

    const int waiting = static_cast<int>(std::count_if(jobs.cbegin(), jobs.cend(), [](const CompressionJob& job) {
        return job.state == CompressionJob::State::waiting;
    }));
    m_action->setText(running ? QStringLiteral("Stop") : CompressPageTexts::compressButton(waiting));
    // Return compresses; it never stops a batch.
    m_action->setShortcut(running ? QKeySequence() : QKeySequence(Qt::Key_Return));
    m_action->setEnabled(running || waiting > 0);
    const std::optional<QString> sentence = CompressPageTexts::sentence(jobs);
    m_sentence->setText(sentence.value_or(QString()));
    m_sentence->setVisible(sentence.has_value());
}

void CompressPageView::syncRows()
{
    const QList<CompressionJob>& jobs = m_engine.jobs();
    QSet<QUuid> present;
    for (const CompressionJob& job : jobs)
        present.insert(job.id);
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        m_thumbnailed.remove(it.key());
        delete it.value();
        it = m_rows.erase(it);
    }
    for (qsizetype index = 0; index < jobs.size(); ++index) {
        const CompressionJob& job = jobs[index];
        if (CompressionRow* row = m_rows.value(job.id)) {
            row->setJob(job);
            continue;
        }
        auto* row = new CompressionRow(job, {[this, id = job.id] { m_engine.remove(id); }, m_reveal});
        m_rows.insert(job.id, row);
        m_rowsColumn->insertWidget(static_cast<int>(index), row);
    }
    syncThumbnails();
}

void CompressPageView::syncThumbnails()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (m_thumbnailed.contains(it.key()))
            continue;
        const QImage image = m_engine.thumbnail(it.key());
        if (image.isNull())
            continue;
        it.value()->setThumbnail(image);
        m_thumbnailed.insert(it.key());
    }
}

void CompressPageView::setDropTargeted(bool targeted)
{
    m_dropTargeted = targeted;
    static_cast<CompressCard*>(m_card)->setOutlined(targeted);
}

void CompressPageView::dragEnterEvent(QDragEnterEvent* event)
{
    if (localFiles(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
    setDropTargeted(true);
}

void CompressPageView::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargeted(false);
}

void CompressPageView::dropEvent(QDropEvent* event)
{
    setDropTargeted(false);
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    add(files);
}

} // namespace Features::Compress
