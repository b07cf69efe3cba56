#include "Features/AIUsage/UI/AIUsageView.h"

#include "Features/AIUsage/AIUsageService.h"
#include "Features/AIUsage/UI/AIPlanLimitsView.h"
#include "Features/AIUsage/UI/AIWeekChart.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Kit/PageHeading.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Features::AIUsage {

namespace {

using UI::TextStyle;

// A faint rounded plate behind a tile.
class UsageTile : public QWidget {
public:
    UsageTile(const QString& title, int64_t count, QWidget* parent)
        : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(2);
        column->addWidget(TextStyle::label(title, 10, this, TextStyle::Tone::secondary));
        QLabel* figure = TextStyle::label(UsageSummary::compact(count), 20, this, TextStyle::Tone::primary,
                                          QFont::DemiBold);
        figure->setObjectName(QStringLiteral("count"));
        column->addWidget(figure);
        column->addWidget(TextStyle::label(QStringLiteral("tokens"), 10, this, TextStyle::Tone::secondary));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor plate = palette().color(QPalette::WindowText);
        plate.setAlphaF(0.05f);
        painter.setBrush(plate);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

QWidget* usageViewSection(const QString& heading, int spacing, QWidget* parent, QVBoxLayout*& column)
{
    auto* section = new QWidget(parent);
    column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    if (!heading.isEmpty())
        column->addWidget(new UI::PageHeading(heading, section));
    return section;
}

QWidget* usageViewTiles(const UsageSummary& summary, QWidget* parent)
{
    auto* tiles = new QWidget(parent);
    tiles->setObjectName(QStringLiteral("tiles"));
    auto* row = new QHBoxLayout(tiles);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new UsageTile(QStringLiteral("Today"), summary.today, tiles), 1);
    row->addWidget(new UsageTile(QStringLiteral("Last 5 hours"), summary.lastFiveHours, tiles), 1);
    row->addWidget(new UsageTile(QStringLiteral("Last 7 days"), summary.lastSevenDays, tiles), 1);
    return tiles;
}

QWidget* usageViewKinds(const UsageSummary& summary, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* section = usageViewSection(QStringLiteral("What the week was"), 4, parent, column);
    section->setObjectName(QStringLiteral("kinds"));
    const std::array<std::tuple<const char*, int64_t, const char*>, 4> rows{{
        {"Written out", summary.weekOutput, "What the models produced"},
        {"Fresh input", summary.weekInput, "New text sent to them"},
        {"Cache written", summary.weekCacheWrite, "Context stored for reuse"},
        {"Cache read", summary.weekCacheRead, "Context reused from the cache, the bulk of it"},
    }};
    for (const auto& [label, count, note] : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        QLabel* name = TextStyle::label(QString::fromUtf8(label), 12, section);
        name->setFixedWidth(110);
        line->addWidget(name);
        QLabel* figure = TextStyle::label(UsageSummary::compact(count), 12, section, TextStyle::Tone::primary,
                                          QFont::Medium);
        figure->setFixedWidth(60);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(figure);
        line->addWidget(TextStyle::label(QString::fromUtf8(note), 10, section, TextStyle::Tone::secondary));
        line->addStretch(1);
        column->addLayout(line);
    }
    return section;
}

QWidget* usageViewLive(const QList<ActiveSession>& active, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* section = usageViewSection(QStringLiteral("Working now"), 4, parent, column);
    section->setObjectName(QStringLiteral("live"));
    for (const ActiveSession& session : active) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(new UI::ColourDot(QColor(0x34, 0xc7, 0x59), 7, section));
        line->addWidget(TextStyle::label(session.project, 12, section, TextStyle::Tone::primary, QFont::Medium));
        line->addWidget(TextStyle::label(aiToolName(session.tool) + QStringLiteral(", ") + session.model, 10, section,
                                         TextStyle::Tone::secondary));
        line->addStretch(1);
        QLabel* tokens = TextStyle::label(UsageSummary::compact(session.tokens) + QStringLiteral(" this session"), 10,
                                          section);
        line->addWidget(tokens);
        column->addLayout(line);
    }
    return section;
}

QWidget* usageViewPlans(const AIUsageService& service, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* section = usageViewSection({}, 10, parent, column);
    section->setObjectName(QStringLiteral("planLimits"));
    auto* header = new QHBoxLayout;
    header->addWidget(new UI::PageHeading(QStringLiteral("Plan limits"), section));
    header->addStretch(1);
    if (service.isFetchingPlans()) {
        auto* spinner = new QProgressBar(section);
        spinner->setObjectName(QStringLiteral("asking"));
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(40, 6);
        header->addWidget(spinner);
    }
    column->addLayout(header);
    for (AITool tool : allAITools) {
        auto* card = new AIPlanLimitsView(tool, service.planAnswer(tool), service.isFetchingPlans(), section);
        card->setObjectName(tool == AITool::claudeCode ? QStringLiteral("claudeCodePlan") : QStringLiteral("codexPlan"));
        column->addWidget(card);
    }
    return section;
}

QWidget* usageViewTable(const QString& heading, const QList<UsageSummary::Row>& rows, QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QWidget* section = usageViewSection(heading, 4, parent, column);
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), AIUsageView::tableRows); ++i) {
        auto* line = new QHBoxLayout;
        QLabel* name = TextStyle::label(rows[i].name, 12, section);
        name->setObjectName(QStringLiteral("row"));
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(name, 1);
        QLabel* tokens = TextStyle::label(UsageSummary::compact(rows[i].tokens), 12, section);
        line->addWidget(tokens);
        column->addLayout(line);
    }
    return section;
}

} // namespace

AIUsageView::AIUsageView(AIUsageService& service, QWidget* parent)
    : QScrollArea(parent)
    , m_service(service)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMinimumSize(460, 360);
    connect(&service, &AIUsageService::changed, this, [this] { rebuild(); });
    rebuild();
}

AIUsageView::State AIUsageView::state(const AIUsageService& service)
{
    if (!service.lastScan())
        return State::reading;
    return service.found().empty() ? State::nothingFound : State::figures;
}

void AIUsageView::rebuild()
{
    const int scrolled = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    m_state = state(m_service);
    switch (m_state) {
    case State::reading: {
        auto* line = new QHBoxLayout;
        auto* spinner = new QProgressBar(content);
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(40, 6);
        line->addWidget(spinner);
        line->addWidget(TextStyle::label(QStringLiteral("Reading session records…"), 12, content));
        line->addStretch(1);
        column->addLayout(line);
        break;
    }
    case State::nothingFound:
        column->addWidget(TextStyle::label(
            QStringLiteral("Neither Claude Code nor Codex has written any session records on this computer."),
            12, content, TextStyle::Tone::secondary));
        break;
    case State::figures: {
        const UsageSummary& summary = m_service.summary();
        column->addWidget(usageViewTiles(summary, content));
        QVBoxLayout* weekColumn = nullptr;
        QWidget* week = usageViewSection(QStringLiteral("The last seven days"), 6, content, weekColumn);
        auto* chart = new AIWeekChart(summary.perDay, QDateTime::currentDateTime(), week);
        chart->setObjectName(QStringLiteral("week"));
        weekColumn->addWidget(chart);
        column->addWidget(week);
        column->addWidget(usageViewKinds(summary, content));
        if (!m_service.active().isEmpty())
            column->addWidget(usageViewLive(m_service.active(), content));
        column->addWidget(usageViewPlans(m_service, content));
        QWidget* models = usageViewTable(QStringLiteral("By model"), summary.byModel, content);
        models->setObjectName(QStringLiteral("byModel"));
        column->addWidget(models);
        QWidget* projects = usageViewTable(QStringLiteral("By project"), summary.byProject, content);
        projects->setObjectName(QStringLiteral("byProject"));
        column->addWidget(projects);
        break;
    }
    }
    QLabel* footnote = TextStyle::label(
        QStringLiteral(
            "Tokens are read from the records Claude Code and Codex keep on this computer: counts only, never the prompts "
            "or replies in them. Plan limits are asked of your own claude and codex every few minutes while this is "
            "open: each answers from its own login, which Tessary never reads, and the request is not a message, so "
            "it uses none of the plan. No costs, because prices change."),
        10, content, TextStyle::Tone::secondary);
    footnote->setObjectName(QStringLiteral("footnote"));
    footnote->setWordWrap(true);
    column->addWidget(footnote);
    column->addStretch(1);
    setWidget(content); // deletes the previous content
    verticalScrollBar()->setValue(scrolled);
}

} // namespace Features::AIUsage
