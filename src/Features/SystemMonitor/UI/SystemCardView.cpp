#include "Features/SystemMonitor/UI/SystemCardView.h"

#include "Features/SystemMonitor/UI/MonitorTintColours.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Monitor/MonitorBar.h"
#include "UI/Monitor/MonitorCaption.h"
#include "UI/Monitor/MonitorChip.h"
#include "UI/Monitor/MonitorFill.h"
#include "UI/Monitor/MonitorSparkline.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::SystemMonitor {

namespace {

constexpr int graphSlot = UI::MonitorSparkline::lineHeight;
constexpr int headingSize = 20;

// The machine's name on one line, shrinking to 0.7 of its size before it is cut.
class ShrinkingHeading : public UI::ElidedLabel {
public:
    ShrinkingHeading(const QString& text, QWidget* parent)
        : UI::ElidedLabel(text, parent)
    {
        UI::TextStyle::setPixelSize(this, headingSize, QFont::DemiBold);
        setFixedHeight(fontMetrics().height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFont full = font();
        full.setPixelSize(headingSize);
        const qreal advance = QFontMetricsF(full).horizontalAdvance(text());
        const qreal fitting = advance > 0 ? headingSize * width() / advance : headingSize;
        const int size = int(std::clamp(fitting, headingSize * 0.7, qreal(headingSize)));
        if (font().pixelSize() != size)
            UI::TextStyle::setPixelSize(this, size, QFont::DemiBold);
        UI::ElidedLabel::resizeEvent(event);
    }
};

QWidget* figureRow(const SystemCardFace::Figure& figure, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* value = new UI::DiskFigure(figure.value, figure.unit, figure.size, row);
    layout->addWidget(value, 0, Qt::AlignBottom);
    if (figure.word) {
        auto* word = UI::TextStyle::label(*figure.word, 12, row, UI::TextStyle::Tone::secondary);
        // Bottom-aligned, then lifted by the difference in descent, so both sit on one baseline.
        QFont big = value->font();
        big.setPixelSize(figure.size);
        big.setWeight(QFont::DemiBold);
        const int lift = QFontMetrics(big).descent() - word->fontMetrics().descent();
        word->setContentsMargins(0, 0, 0, std::max(0, lift));
        layout->addWidget(word, 0, Qt::AlignBottom);
    }
    layout->addStretch(1);
    return row;
}

QWidget* chipRow(const SystemCardFace& face, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setToolTip(face.chipsHelp);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (const QString& chip : face.chips)
        layout->addWidget(new UI::MonitorChip(chip, row));
    layout->addStretch(1);
    return row;
}

QWidget* healthButtonRow(const SystemCardFace::HealthButtons& buttons, const SystemCardView::Actions& actions,
                         QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* run = new QPushButton(buttons.runTitle, row);
    UI::TextStyle::setPixelSize(run, 11);
    run->setEnabled(buttons.runEnabled && bool(actions.runHealthCheck));
    QObject::connect(run, &QPushButton::clicked, row, [action = actions.runHealthCheck] {
        if (action)
            action();
    });
    auto* details = new QPushButton(QStringLiteral("Details"), row);
    details->setFlat(true);
    details->setCursor(Qt::PointingHandCursor);
    UI::TextStyle::setPixelSize(details, 11);
    QPalette link = details->palette();
    link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
    details->setPalette(link);
    QObject::connect(details, &QPushButton::clicked, row, [action = actions.openHealth] {
        if (action)
            action();
    });
    layout->addWidget(run);
    layout->addWidget(details);
    layout->addStretch(1);
    return row;
}

} // namespace

SystemCardView::SystemCardView(Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QWidget* SystemCardView::content(const SystemCardFace& face)
{
    const QPalette& colours = palette();
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (face.heading) {
        column->addWidget(new ShrinkingHeading(*face.heading, content));
        column->addWidget(chipRow(face, content));
    }
    if (face.figure)
        column->addWidget(figureRow(*face.figure, content));
    const QColor graphTint = MonitorTintColours::colour(face.graphTint, colours);
    if (face.graph == SystemCardFace::Graph::bar)
        column->addWidget(new UI::MonitorBar(face.barFraction, graphTint, graphSlot, content));
    else if (face.graph == SystemCardFace::Graph::sparkline)
        column->addWidget(new UI::MonitorSparkline(face.sparkline, graphTint, content));
    for (const SystemCardFace::Caption& line : face.captions) {
        auto* caption = new UI::MonitorCaption(line.text, MonitorTintColours::colour(line.tint, colours), content);
        caption->setToolTip(line.help);
        column->addWidget(caption);
    }
    column->addWidget(new UI::MonitorFill(content), 1);
    if (face.healthButtons)
        column->addWidget(healthButtonRow(*face.healthButtons, m_actions, content));
    return content;
}

void SystemCardView::setFace(const SystemCardFace& face)
{
    if (m_face == face)
        return;
    m_face = face;
    delete m_card;
    QWidget* lines = content(face);
    m_card = new UI::PageCard(face.title, face.symbol, face.badge, MonitorTintColours::colour(face.badgeTint, palette()),
                               lines, this);
    // The card fills its grid cell, so the cards of a row are equally tall,
    // and its lines take the height: the fill at their end keeps them at the
    // top and the machine card's buttons at the bottom.
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (auto* stack = qobject_cast<QVBoxLayout*>(m_card->layout())) {
        if (QLayoutItem* last = stack->itemAt(stack->count() - 1); last && last->spacerItem())
            delete stack->takeAt(stack->count() - 1);
        stack->setAlignment(lines, {});
        stack->setStretchFactor(lines, 1);
    }
    m_card->setToolTip(face.help);
    m_layout->addWidget(m_card);
}

} // namespace Features::SystemMonitor
