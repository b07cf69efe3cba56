#include "Features/Storage/UI/SpaceInspector.h"

#include "Features/Storage/Space/SpacePageModel.h"
#include "Features/Storage/Space/SpaceStaging.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/DiskFact.h"
#include "Features/Storage/UI/SpaceFileIcon.h"
#include "Features/Storage/UI/SpaceKindColours.h"
#include "Features/Storage/UI/SpaceLayouts.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Storage {

namespace {

using Tone = UI::TextStyle::Tone;

// A capsule track with the child's share of the volume filled from the left.
class InspectorShareBar : public QWidget {
public:
    InspectorShareBar(double share, QColor colour, QWidget* parent)
        : QWidget(parent)
        , m_share(share)
        , m_colour(colour)
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track = rect();
        QPainterPath back;
        back.addRoundedRect(track, 3, 3);
        painter.fillPath(back, SpaceKindColours::withOpacity(palette().color(QPalette::WindowText), 0.08));
        QPainterPath filled;
        filled.addRoundedRect(QRectF(0, 0, SpaceTexts::shareBarWidth(m_share, track.width()), track.height()), 3, 3);
        painter.fillPath(filled, SpaceKindColours::withOpacity(m_colour, 0.85));
    }

private:
    double m_share;
    QColor m_colour;
};

} // namespace

SpaceInspector::SpaceInspector(SpacePageModel& model, CleanupStage& stage, Environment environment, QWidget* parent)
    : UI::DiskInspector(parent)
    , m_model(model)
    , m_stage(stage)
    , m_environment(std::move(environment))
{
    if (!m_environment.now)
        m_environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    for (auto signal : {&SpacePageModel::entriesChanged, &SpacePageModel::selectionChanged,
                        &SpacePageModel::scanningChanged, &SpacePageModel::pathChanged, &SpacePageModel::volumeChanged})
        connect(&m_model, signal, this, &SpaceInspector::rebuild);
    connect(&m_stage, &CleanupStage::itemsChanged, this, &SpaceInspector::rebuild);
    rebuild();
}

QString SpaceInspector::title() const
{
    return m_title ? m_title->text() : QString();
}

QString SpaceInspector::figure() const
{
    return m_figureText;
}

QString SpaceInspector::note() const
{
    return m_note ? m_note->text() : QString();
}

void SpaceInspector::rebuild()
{
    clear();
    if (const auto child = m_model.selected())
        addDetail(*child);
    else
        addSummary();
    // The column fills the plate, so a wrapped note gets the height its
    // width needs rather than its hint's.
    column()->addStretch(1);
}

void SpaceInspector::clear()
{
    SpaceLayouts::empty(column());
    m_title = nullptr;
    m_note = nullptr;
    m_stageButton = nullptr;
    m_revealButton = nullptr;
    m_openButton = nullptr;
    m_figureText.clear();
    m_facts.clear();
    m_shownShare.reset();
    m_showsDetail = false;
}

void SpaceInspector::addSummary()
{
    const QString& folder = m_model.current();
    addIcon(folder, true);
    const QList<LargeFileScanner::Root> roots = m_environment.roots ? m_environment.roots() : QList<LargeFileScanner::Root>{};
    m_title = UI::TextStyle::label(SpaceTexts::crumbName(folder, int(m_model.path().size() - 1), roots), 15, this,
                                   Tone::primary, QFont::DemiBold);
    column()->addWidget(m_title);
    if (m_model.isScanning()) {
        column()->addWidget(UI::TextStyle::label(QStringLiteral("Measuring…"), 12, this, Tone::secondary));
    } else {
        addFigure(m_model.total());
        addFacts(SpaceTexts::summaryFacts(m_model.entries(), m_model.lastScanSeconds()), 0);
    }
    addNote(QStringLiteral("Select something on the map to see what it is, or double-click a folder to go in."), true);
}

void SpaceInspector::addDetail(const FolderItem& child)
{
    m_showsDetail = true;
    addIcon(child.path, child.isDirectory);

    auto* names = new QWidget(this);
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->setContentsMargins(0, 0, 0, 0);
    namesLayout->setSpacing(3);
    m_title = UI::TextStyle::label(SpaceTexts::lastComponent(child.path), 15, names, Tone::primary, QFont::DemiBold);
    m_title->setWordWrap(true);
    namesLayout->addWidget(m_title);
    auto* path = UI::TextStyle::label(SpaceTexts::tilde(child.path, m_environment.home), 10, names, Tone::secondary);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    path->setFont(mono);
    path->setWordWrap(true);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    namesLayout->addWidget(path);
    column()->addWidget(names);

    addFigure(child.allocatedBytes);
    const std::optional<double> share = SpaceTexts::share(child, m_model.volume().capacity);
    addFacts(SpaceTexts::detailFacts(child, m_model.volume().name, share, m_environment.now()), 6);
    if (share) {
        m_shownShare = std::min(*share, 1.0);
        column()->addWidget(new InspectorShareBar(*share, SpaceKindColours::shareBarColour(child.kind, palette()), this));
    }

    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_revealButton = new QPushButton(QStringLiteral("Reveal in the file manager"), buttons);
    connect(m_revealButton, &QPushButton::clicked, this, [this, path = child.path] {
        if (m_environment.reveal)
            m_environment.reveal(path);
    });
    buttonRow->addWidget(m_revealButton);
    if (child.isDirectory) {
        m_openButton = new QPushButton(QStringLiteral("Open"), buttons);
        connect(m_openButton, &QPushButton::clicked, this, [this, child] { m_model.open(child); });
        buttonRow->addWidget(m_openButton);
    }
    buttonRow->addStretch(1);
    column()->addWidget(buttons);

    const bool mayStage = SpaceStaging::mayStage(child, m_stage.rules());
    const bool staged = m_stage.contains(child.path);
    m_stageButton = new QPushButton(staged ? QStringLiteral("Remove from Cleanup") : QStringLiteral("Add to Cleanup"), this);
    m_stageButton->setEnabled(mayStage);
    connect(m_stageButton, &QPushButton::clicked, this, [this, child] { toggleStaged(child); });
    column()->addWidget(m_stageButton, 0, Qt::AlignLeft);
    if (!mayStage)
        addNote(SpaceTexts::refusal(child, m_environment.home), true);
    else if (!staged)
        addNote(QStringLiteral("Nothing is removed until you review the cleanup, and then it goes to the Trash."), false);
}

void SpaceInspector::addIcon(const QString& path, bool isDirectory)
{
    auto* icon = new QLabel(this);
    icon->setPixmap(SpaceFileIcon::icon(path, isDirectory).pixmap(40, 40));
    icon->setFixedSize(40, 40);
    column()->addWidget(icon);
}

void SpaceInspector::addFigure(qint64 bytes)
{
    auto* figure = UI::DiskFigure::ofBytes(bytes, 30, this);
    m_figureText = figure->unit().isEmpty() ? figure->value() : figure->value() + u' ' + figure->unit();
    column()->addWidget(figure);
}

void SpaceInspector::addFacts(const QList<SpaceTexts::Fact>& facts, int spacing)
{
    m_facts = facts;
    auto* rows = new QWidget(this);
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (const SpaceTexts::Fact& fact : facts)
        layout->addWidget(new DiskFact(fact.first, fact.second, rows));
    column()->addWidget(rows);
}

void SpaceInspector::addNote(const QString& text, bool secondary)
{
    m_note = UI::TextStyle::label(text, 11, this, Tone::secondary);
    if (!secondary) {
        QColor tertiary = UI::TextStyle::colour(m_note, Tone::secondary);
        tertiary.setAlphaF(tertiary.alphaF() * 0.7f);
        QPalette palette = m_note->palette();
        palette.setColor(QPalette::WindowText, tertiary);
        m_note->setPalette(palette);
    }
    m_note->setWordWrap(true);
    column()->addWidget(m_note);
}

void SpaceInspector::toggleStaged(const FolderItem& child)
{
    if (m_stage.contains(child.path))
        m_stage.unstage(child.path);
    else
        m_stage.stage(SpaceStaging::staged(child));
}

} // namespace Features::Storage
