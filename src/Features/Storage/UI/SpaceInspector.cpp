#include "Features/Storage/UI/SpaceInspector.h"

#include "Base/Text/PlatformWording.h"
#include "Features/Storage/CleanupStage.h"
#include "Features/Storage/SpaceQuarnModel.h"
#include "Features/Storage/SpaceStaging.h"
#include "Features/Storage/UI/SpaceFileIcon.h"
#include "Features/Storage/UI/SpaceKindColours.h"
#include "Features/Storage/UI/SpaceLayouts.h"
#include "UI/Kit/DiskStyle.h"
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

QWidget* inspectorFactRow(const SpaceTexts::Fact& fact, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(UI::TextStyle::label(fact.first, 12, row, Tone::secondary));
    layout->addStretch(1);
    layout->addSpacing(8);
    layout->addWidget(UI::TextStyle::label(fact.second, 12, row));
    return row;
}

} // namespace

SpaceInspector::SpaceInspector(SpaceQuarnModel& model, CleanupStage& stage, Environment environment, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_stage(stage)
    , m_environment(std::move(environment))
    , m_column(new QVBoxLayout(this))
{
    if (!m_environment.now)
        m_environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    m_column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setMinimumWidth(220);
    setMaximumWidth(300);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    for (auto signal : {&SpaceQuarnModel::entriesChanged, &SpaceQuarnModel::selectionChanged,
                        &SpaceQuarnModel::scanningChanged, &SpaceQuarnModel::pathChanged, &SpaceQuarnModel::volumeChanged})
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

void SpaceInspector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(rect(), 12, 12);
    painter.fillPath(card, UI::DiskStyle::cardFill(palette()));
}

void SpaceInspector::rebuild()
{
    clear();
    if (const auto child = m_model.selected())
        addDetail(*child);
    else
        addSummary();
}

void SpaceInspector::clear()
{
    SpaceLayouts::empty(m_column);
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
    m_column->addWidget(m_title);
    if (m_model.isScanning()) {
        m_column->addWidget(UI::TextStyle::label(QStringLiteral("Measuring…"), 12, this, Tone::secondary));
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
    m_column->addWidget(names);

    addFigure(child.allocatedBytes);
    const std::optional<double> share = SpaceTexts::share(child, m_model.volume().capacity);
    addFacts(SpaceTexts::detailFacts(child, m_model.volume().name, share, m_environment.now()), 6);
    if (share) {
        m_shownShare = std::min(*share, 1.0);
        m_column->addWidget(new InspectorShareBar(*share, SpaceKindColours::shareBarColour(child.kind, palette()), this));
    }

    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_revealButton = new QPushButton(Base::PlatformWording::text(QStringLiteral("Reveal in Finder")), buttons);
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
    m_column->addWidget(buttons);

    const bool mayStage = SpaceStaging::mayStage(child, m_stage.rules());
    const bool staged = m_stage.contains(child.path);
    m_stageButton = new QPushButton(staged ? QStringLiteral("Remove from Cleanup") : QStringLiteral("Add to Cleanup"), this);
    m_stageButton->setEnabled(mayStage);
    connect(m_stageButton, &QPushButton::clicked, this, [this, child] { toggleStaged(child); });
    m_column->addWidget(m_stageButton, 0, Qt::AlignLeft);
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
    m_column->addWidget(icon);
}

void SpaceInspector::addFigure(qint64 bytes)
{
    const SpaceTexts::Figure figure = SpaceTexts::sizeFigure(bytes);
    m_figureText = figure.unit.isEmpty() ? figure.value : figure.value + u' ' + figure.unit;
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(UI::TextStyle::label(figure.value, 30, row, Tone::primary, QFont::DemiBold), 0, Qt::AlignBaseline);
    if (!figure.unit.isEmpty())
        layout->addWidget(UI::TextStyle::label(figure.unit, 15, row, Tone::secondary, QFont::Medium), 0, Qt::AlignBaseline);
    layout->addStretch(1);
    m_column->addWidget(row);
}

void SpaceInspector::addFacts(const QList<SpaceTexts::Fact>& facts, int spacing)
{
    m_facts = facts;
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (const SpaceTexts::Fact& fact : facts)
        layout->addWidget(inspectorFactRow(fact, column));
    m_column->addWidget(column);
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
    m_column->addWidget(m_note);
}

void SpaceInspector::toggleStaged(const FolderItem& child)
{
    if (m_stage.contains(child.path))
        m_stage.unstage(child.path);
    else
        m_stage.stage(SpaceStaging::staged(child));
}

} // namespace Features::Storage
