#include "Features/Alerts/UI/HealthCheckView.h"

#include "Core/Appearance/Tint.h"
#include "Features/Alerts/Health/HealthCheck.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Alerts {

namespace {

struct FindingLook {
    const char* symbol;
    std::optional<Core::Tint> tint; // none: the secondary text colour
};

FindingLook lookOf(HealthFinding::Status status)
{
    switch (status) {
    case HealthFinding::Status::good: return {"checkmark", Core::Tint::green};
    case HealthFinding::Status::review: return {"exclamationmark.triangle", Core::Tint::orange};
    case HealthFinding::Status::notChecked: return {"minus", std::nullopt};
    }
    return {"minus", std::nullopt};
}

} // namespace

HealthCheckView::HealthCheckView(HealthCheck& check, OpenRemedy open, QWidget* parent)
    : QWidget(parent)
    , m_check(check)
    , m_open(std::move(open))
    , m_header(UI::TextStyle::label({}, 13, this))
    , m_rows(new QVBoxLayout)
    , m_refresh(new UI::RefreshToolbarButton(QStringLiteral("Check Now"), [&check] { check.run(); }, this))
{
    setMinimumSize(460, 420);
    m_refresh->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header->setWordWrap(true);
    m_header->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(m_header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll);
    m_rows->setParent(nullptr);
    list->setLayout(m_rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    connect(&m_check, &HealthCheck::changed, this, &HealthCheckView::refresh);
    refresh();
}

HealthCheckView::~HealthCheckView() = default;

void HealthCheckView::refresh()
{
    const auto& report = m_check.report();
    if (m_refresh) {
        m_refresh->setLoading(m_check.isRunning());
        const QString title = report ? QStringLiteral("Check Again") : QStringLiteral("Check Now");
        m_refresh->button()->setText(title);
        m_refresh->button()->setToolTip(title);
    }
    if (!report) {
        m_header->setText(QStringLiteral("Reads what Tessary already watches. Nothing is changed."));
        UI::TextStyle::setTone(m_header, UI::TextStyle::Tone::secondary);
    } else {
        m_header->setText(report->headline());
        if (report->reviewable().isEmpty()) {
            UI::TextStyle::setTone(m_header, UI::TextStyle::Tone::secondary);
        } else {
            QPalette palette = m_header->palette();
            palette.setColor(QPalette::WindowText, Core::Tints::colour(Core::Tint::orange));
            m_header->setPalette(palette);
        }
    }
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!report)
        return;
    int at = 0;
    for (const HealthFinding& finding : report->pageOrder())
        m_rows->insertWidget(at++, row(finding));
}

QWidget* HealthCheckView::row(const HealthFinding& finding)
{
    auto* row = new QWidget;
    row->setObjectName(finding.id);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(10);
    layout->setAlignment(Qt::AlignTop);

    const FindingLook look = lookOf(finding.status);
    auto* icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("status"));
    icon->setFixedSize(16, 16);
    icon->setAlignment(Qt::AlignCenter);
    const QColor colour = look.tint ? Core::Tints::colour(*look.tint)
                                    : UI::TextStyle::colour(row, UI::TextStyle::Tone::secondary);
    icon->setPixmap(UI::Symbols::tinted(QString::fromLatin1(look.symbol), colour, 11, devicePixelRatioF()));
    layout->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(UI::TextStyle::label(finding.title, 12, row, UI::TextStyle::Tone::primary, QFont::Medium));
    QLabel* detail = UI::TextStyle::label(finding.detail, 11, row, UI::TextStyle::Tone::secondary);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    layout->addSpacing(8);

    if (finding.remedy != HealthFinding::Remedy::none) {
        auto* button = new QPushButton(HealthFinding::buttonTitle(finding.remedy), row);
        UI::TextStyle::setPixelSize(button, 11);
        connect(button, &QPushButton::clicked, this, [this, remedy = finding.remedy] {
            if (m_open)
                m_open(remedy);
        });
        layout->addWidget(button, 0, Qt::AlignTop);
    }
    return row;
}

} // namespace Features::Alerts
