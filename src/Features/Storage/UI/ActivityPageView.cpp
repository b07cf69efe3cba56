#include "Features/Storage/UI/ActivityPageView.h"

#include "Features/Storage/Activity/ActivityPageTexts.h"
#include "Features/Storage/Activity/DiskActivityDigest.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/UI/ActivityScanStrip.h"
#include "Features/Storage/UI/ActivityShareBar.h"
#include "Features/Storage/UI/ActivitySparkline.h"
#include "Features/Storage/UI/ActivityWeekChart.h"
#include "Features/Storage/UI/RowOrGrid.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Storage {

namespace {

using Kind = Core::DiskActivityEvent::Kind;
using Texts = ActivityPageTexts;

QLabel* footnote(const QString& text, QWidget* parent)
{
    return UI::TextStyle::label(text, 11, parent, UI::TextStyle::Tone::secondary);
}

void colourLabel(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A card's content: its parts stacked from the top.
QWidget* stacked(const QList<QWidget*>& parts, int spacing = 6)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* part : parts) {
        part->setParent(content);
        column->addWidget(part);
    }
    column->addStretch(1);
    return content;
}

QWidget* activityCard(const QString& title, const QString& symbol, QWidget* content,
                      const std::optional<QString>& badge = std::nullopt)
{
    return new UI::PageCard(title, symbol, badge, QColor(0x8e, 0x8e, 0x93), content);
}

qint64 sumOf(const QList<Core::DiskActivityEvent>& events, Kind kind, qint64 Core::DiskActivityEvent::*field)
{
    qint64 sum = 0;
    for (const Core::DiskActivityEvent& event : events) {
        if (event.kind == kind)
            sum += event.*field;
    }
    return sum;
}

qint64 countOf(const QList<Core::DiskActivityEvent>& events, Kind kind)
{
    return std::count_if(events.cbegin(), events.cend(), [kind](const Core::DiskActivityEvent& event) { return event.kind == kind; });
}

// The kind's symbol on a faint disc of its colour.
class ActivityKindIcon : public QWidget {
public:
    ActivityKindIcon(Kind kind, QWidget* parent)
        : QWidget(parent)
        , m_kind(kind)
    {
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor disc = Texts::kindColour(m_kind);
        disc.setAlphaF(0.14f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(disc);
        painter.drawEllipse(QRectF(rect()));
        const QPixmap symbol = UI::Symbols::tinted(Texts::kindSymbol(m_kind), Texts::kindColour(m_kind), 11, devicePixelRatioF());
        const QSizeF size = symbol.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), symbol);
    }

private:
    Kind m_kind;
};

} // namespace

ActivityPageView::ActivityPageView(Core::DiskActivityLog& log, StorageService* storage, Clock now, ConfirmForget confirm,
                                     QWidget* parent)
    : QWidget(parent)
    , m_log(log)
    , m_storage(storage)
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_confirm(std::move(confirm))
    , m_forget(new QPushButton(UI::Symbols::icon(QStringLiteral("clock.badge.xmark")), QStringLiteral("Forget History")))
    , m_scroll(new QScrollArea(this))
{
    setMinimumSize(520, 380);
    if (!m_confirm) {
        m_confirm = [](QWidget* parent) {
            QPushButton* forget = nullptr;
            const std::unique_ptr<QMessageBox> alert(forgetAlert(parent, &forget));
            alert->exec();
            return alert->clickedButton() == forget;
        };
    }
    m_forget->setToolTip(QStringLiteral("Forget every cleanup, uninstall, compression and scan listed here"));
    connect(m_forget, &QPushButton::clicked, this, &ActivityPageView::forgetHistory);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->addWidget(m_scroll);

    connect(&m_log, &Core::DiskActivityLog::eventsChanged, this, &ActivityPageView::rebuild);
    if (m_storage)
        connect(m_storage, &StorageService::stateChanged, this, &ActivityPageView::rebuild);
    rebuild();
}

QMessageBox* ActivityPageView::forgetAlert(QWidget* parent, QPushButton** forget)
{
    auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Forget the activity history?"),
                                  QStringLiteral("Forget the activity history?"), QMessageBox::NoButton, parent);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(QStringLiteral("The figures and the list start again from nothing. Nothing in the Trash is "
                                             "touched, and Put Back still works."));
    alert->addButton(QMessageBox::Cancel);
    *forget = alert->addButton(QStringLiteral("Forget"), QMessageBox::DestructiveRole);
    return alert;
}

QPushButton* ActivityPageView::forgetButton() const
{
    return m_forget.data();
}

QString ActivityPageView::subtitle() const
{
    return Texts::subtitle(m_log.totalGivenBack());
}

void ActivityPageView::forgetHistory()
{
    if (m_log.events().isEmpty() || !m_confirm(this))
        return;
    m_log.forget();
}

void ActivityPageView::rebuild()
{
    if (m_forget)
        m_forget->setEnabled(!m_log.events().isEmpty());
    setWindowTitle(subtitle());
    m_scroll->setWidget(content());
}

QWidget* ActivityPageView::content()
{
    if (m_log.events().isEmpty()) {
        return new UI::PageEmptyState(QStringLiteral("clock.arrow.circlepath"), QStringLiteral("Nothing yet"),
                                       QStringLiteral("Cleanups, uninstalls, compressions and scans are listed here as they "
                                                      "happen, with how much each moved to the Trash. Only counts and sizes "
                                                      "are kept, never the names of files."));
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(totals());
    column->addWidget(chart());
    QWidget* snapshotCard = snapshots();
    snapshotCard->setMaximumWidth(300);
    column->addWidget(new RowOrGrid({history(), snapshotCard}, {640, 1, 14, 14}));
    column->addStretch(1);
    return content;
}

QWidget* ActivityPageView::totals()
{
    auto* grid = new RowOrGrid({cardMoved(), cardCleanups(), cardApps(), cardScans()}, {760, 2, 12, 12});
    grid->setObjectName(QStringLiteral("totals"));
    return grid;
}

QWidget* ActivityPageView::cardMoved()
{
    const QList<Core::DiskActivityEvent>& events = m_log.events();
    const QDateTime now = m_now();
    const qint64 month = DiskActivityDigest::thisMonth(events, now, now.timeZone());
    auto* thisMonth = UI::TextStyle::label(Texts::thisMonthText(month), 11, nullptr,
                                           month < 1 ? UI::TextStyle::Tone::secondary : UI::TextStyle::Tone::primary);
    thisMonth->setObjectName(QStringLiteral("thisMonth"));
    if (month >= 1)
        colourLabel(thisMonth, Texts::kindColour(Kind::cleanup));
    auto* figure = UI::DiskFigure::ofBytes(m_log.totalGivenBack(), 26);
    figure->setObjectName(QStringLiteral("movedFigure"));
    auto* since = footnote(Texts::sinceText(events), nullptr);
    since->setObjectName(QStringLiteral("since"));
    return activityCard(QStringLiteral("Moved to the Trash"), QStringLiteral("trash"),
                        stacked({figure, thisMonth,
                                 new ActivitySparkline(DiskActivityDigest::weeklyTotals(events, Texts::weeks, now,
                                                                                        QLocale().firstDayOfWeek(), now.timeZone())),
                                 since}));
}

QWidget* ActivityPageView::cardCleanups()
{
    const QList<Core::DiskActivityEvent>& events = m_log.events();
    const qint64 count = countOf(events, Kind::cleanup);
    const qint64 bytes = sumOf(events, Kind::cleanup, &Core::DiskActivityEvent::bytes);
    auto* figure = new UI::DiskFigure(QString::number(count), Texts::counted(count, QStringLiteral("cleanup"), QStringLiteral("cleanups")), 26);
    figure->setObjectName(QStringLiteral("cleanupsFigure"));
    return activityCard(QStringLiteral("Cleanups"), QStringLiteral("wind"),
                        stacked({figure, new ActivityShareBar(bytes, m_log.totalGivenBack(), Texts::kindColour(Kind::cleanup)),
                                 footnote(Texts::size(bytes) + QStringLiteral(" moved to the Trash"), nullptr)}));
}

QWidget* ActivityPageView::cardApps()
{
    const QList<Core::DiskActivityEvent>& events = m_log.events();
    const qint64 uninstalls = countOf(events, Kind::uninstall);
    auto* figure = new UI::DiskFigure(QString::number(uninstalls),
                                      Texts::counted(uninstalls, QStringLiteral("uninstall"), QStringLiteral("uninstalls")), 26);
    auto* copies = footnote(Texts::smallerCopiesText(sumOf(events, Kind::compress, &Core::DiskActivityEvent::count)), nullptr);
    copies->setObjectName(QStringLiteral("smallerCopies"));
    QList<QWidget*> parts{figure,
                          footnote(Texts::size(sumOf(events, Kind::uninstall, &Core::DiskActivityEvent::bytes)) + QStringLiteral(" from apps"),
                                   nullptr),
                          copies};
    if (const qint64 saved = sumOf(events, Kind::compress, &Core::DiskActivityEvent::bytes); saved >= 1) {
        auto* kept = footnote(Texts::size(saved) + QStringLiteral(" smaller, originals kept"), nullptr);
        kept->setObjectName(QStringLiteral("originalsKept"));
        parts.append(kept);
    }
    return activityCard(QStringLiteral("Apps and smaller copies"), QStringLiteral("archivebox"), stacked(parts));
}

QWidget* ActivityPageView::cardScans()
{
    const QList<Core::DiskActivityEvent>& events = m_log.events();
    const qint64 count = countOf(events, Kind::scan);
    const QList<Core::DiskActivityEvent> recent = DiskActivityDigest::recentScans(events, Texts::stripScans);
    QList<QWidget*> parts{new UI::DiskFigure(QString::number(count), Texts::counted(count, QStringLiteral("scan"), QStringLiteral("scans")), 26),
                          new ActivityScanStrip(recent)};
    if (!recent.isEmpty()) {
        auto* last = footnote(Texts::lastScanText(recent.first(), m_now()), nullptr);
        last->setObjectName(QStringLiteral("lastScan"));
        parts.append(last);
    }
    return activityCard(QStringLiteral("Scans"), QStringLiteral("magnifyingglass"), stacked(parts));
}

QWidget* ActivityPageView::chart()
{
    const QDateTime now = m_now();
    const QList<Core::DiskActivityLog::Week> weeks =
        Core::DiskActivityLog::weekly(m_log.events(), Texts::weeks, now, QLocale().firstDayOfWeek(), now.timeZone());

    auto* legend = new QWidget;
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->setSpacing(14);
    for (const auto& [kind, title] : {std::pair{Kind::cleanup, QStringLiteral("Cleanups")}, std::pair{Kind::uninstall, QStringLiteral("Uninstalls")}}) {
        auto* dot = new QLabel(legend);
        QPixmap circle(8, 8);
        circle.fill(Qt::transparent);
        QPainter painter(&circle);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Texts::kindColour(kind));
        painter.drawEllipse(QRectF(0, 0, 8, 8));
        painter.end();
        dot->setPixmap(circle);
        auto* entry = new QHBoxLayout;
        entry->setSpacing(5);
        entry->addWidget(dot);
        entry->addWidget(UI::TextStyle::label(title, 11, legend, UI::TextStyle::Tone::secondary));
        legendRow->addLayout(entry);
    }
    legendRow->addStretch(1);

    auto* view = new ActivityWeekChart(ActivityWeekChartLayout::of(weeks));
    view->setObjectName(QStringLiteral("weekChart"));
    return activityCard(QStringLiteral("Moved to the Trash, last 12 weeks"), QStringLiteral("chart.bar"), stacked({legend, view}, 8));
}

QWidget* ActivityPageView::history()
{
    const QDateTime now = m_now();
    const QList<DiskActivityDigest::Day> days = DiskActivityDigest::days(m_log.events(), now.timeZone());
    QList<QWidget*> parts;
    for (const DiskActivityDigest::Day& day : days.mid(0, Texts::listedDays)) {
        auto* group = new QWidget;
        group->setObjectName(QStringLiteral("day"));
        auto* stack = new QVBoxLayout(group);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(6);
        auto* header = new QHBoxLayout;
        auto* title = UI::TextStyle::label(Texts::dayTitle(day.start, now), 12, group, UI::TextStyle::Tone::primary, QFont::DemiBold);
        title->setObjectName(QStringLiteral("dayTitle"));
        header->addWidget(title);
        header->addStretch(1);
        if (const qint64 givenBack = day.givenBack(); givenBack >= 1) {
            auto* moved = footnote(Texts::size(givenBack) + QStringLiteral(" moved to the Trash"), group);
            moved->setObjectName(QStringLiteral("dayMoved"));
            header->addWidget(moved);
        }
        stack->addLayout(header);
        for (const Core::DiskActivityEvent& event : day.events)
            stack->addWidget(eventRow(event));
        parts.append(group);
    }
    if (days.size() > Texts::listedDays) {
        auto* older = footnote(QStringLiteral("Older days are kept and counted above, and not listed."), nullptr);
        older->setObjectName(QStringLiteral("olderDays"));
        parts.append(older);
    }
    return activityCard(QStringLiteral("History"), QStringLiteral("list.bullet"), stacked(parts, 14));
}

QWidget* ActivityPageView::eventRow(const Core::DiskActivityEvent& event)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(new ActivityKindIcon(event.kind, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(UI::TextStyle::label(DiskActivityDigest::title(event), 12, row, UI::TextStyle::Tone::primary, QFont::Medium));
    auto* subtitle = footnote(Texts::eventSubtitle(event), row);
    subtitle->setObjectName(QStringLiteral("eventSubtitle"));
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    line->addSpacing(8);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(1);
    auto* size = UI::TextStyle::label(Texts::size(event.bytes), 12, row,
                                      event.givesBack() ? UI::TextStyle::Tone::primary : UI::TextStyle::Tone::secondary);
    size->setObjectName(QStringLiteral("eventSize"));
    figures->addWidget(size, 0, Qt::AlignRight);
    auto* time = UI::TextStyle::label(QLocale().toString(event.date.toTimeZone(m_now().timeZone()).time(), QLocale::ShortFormat), 10,
                                      row, UI::TextStyle::Tone::secondary);
    figures->addWidget(time, 0, Qt::AlignRight);
    line->addLayout(figures);
    return row;
}

QWidget* ActivityPageView::snapshots()
{
    const int kept = m_storage ? int(m_storage->snapshots().size()) : 0;
    const Texts::Snapshots card = Texts::snapshots(kept, m_storage ? m_storage->previousSnapshotDate() : std::nullopt,
                                                   m_storage ? m_storage->changesSinceLastSnapshot() : QList<StorageChange>());
    QList<QWidget*> parts;
    if (card.since)
        parts.append(footnote(*card.since, nullptr));
    if (!card.message.isEmpty()) {
        auto* message = UI::TextStyle::label(card.message, 12, nullptr, card.since ? UI::TextStyle::Tone::primary : UI::TextStyle::Tone::secondary);
        message->setObjectName(QStringLiteral("snapshotMessage"));
        message->setWordWrap(true);
        parts.append(message);
    }
    for (const auto& [title, changes, colour] : {std::tuple{QStringLiteral("Grew"), card.grew, QColor(0xff, 0x95, 0x00)},
                                                 std::tuple{QStringLiteral("Shrank"), card.shrank, QColor(0x34, 0xc7, 0x59)}}) {
        if (changes.isEmpty())
            continue;
        QList<QWidget*> rows{UI::TextStyle::label(title, 11, nullptr, UI::TextStyle::Tone::secondary, QFont::DemiBold)};
        for (const StorageChange& change : changes) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("change:") + change.path);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(UI::TextStyle::label(change.name, 12, row));
            line->addSpacing(6);
            line->addStretch(1);
            auto* delta = UI::TextStyle::label(Texts::deltaText(change), 12, row);
            delta->setObjectName(QStringLiteral("delta"));
            colourLabel(delta, colour);
            line->addWidget(delta);
            rows.append(row);
        }
        auto* group = stacked(rows, 5);
        group->setObjectName(QStringLiteral("changes:") + title);
        parts.append(group);
    }
    return activityCard(QStringLiteral("Snapshots"), QStringLiteral("camera.metering.matrix"), stacked(parts, 8), card.badge);
}

} // namespace Features::Storage
