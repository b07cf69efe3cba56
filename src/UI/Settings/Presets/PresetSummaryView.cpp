#include "UI/Settings/Presets/PresetSummaryView.h"

#include "Shell/Hub/PanelSectionDescriptions.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace UI {

namespace {

using Tone = TextStyle::Tone;

// The symbol on a faint accent disc, as the summary's header draws it.
QLabel* presetSummaryBadge(const QString& symbol, const QColor& accent, qreal ratio)
{
    QPixmap disc(QSize(32, 32) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = accent;
    faint.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    painter.drawEllipse(QRectF(0, 0, 32, 32));
    painter.drawPixmap(QRectF(8.5, 8.5, 15, 15), Symbols::tinted(symbol, accent, 15, ratio), QRectF());
    painter.end();
    auto* badge = new QLabel;
    badge->setFixedSize(32, 32);
    badge->setPixmap(disc);
    return badge;
}

// A small symbol beside a semibold line.
QWidget* presetSummaryLabel(const QString& title, const QString& symbol, const QColor& colour, qreal ratio)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* icon = new QLabel;
    icon->setPixmap(Symbols::tinted(symbol, colour, 12, ratio));
    layout->addWidget(icon);
    QLabel* text = TextStyle::label(title, 12, nullptr, colour, QFont::DemiBold);
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

} // namespace

PresetSummaryView::PresetSummaryView(const Shell::PresetPlan& plan, const Shell::PanelSectionDescriptions& sections,
                                     const QString& applyTitle, std::function<void()> onApply,
                                     std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent)
{
    const qreal ratio = devicePixelRatioF();
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor secondary = TextStyle::colour(this, Tone::secondary);
    const QColor green(0x34, 0xc7, 0x59);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    layout->setContentsMargins(onCancel ? QMargins(20, 20, 20, 20) : QMargins());

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(presetSummaryBadge(plan.preset.symbol, accent, ratio));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(TextStyle::label(plan.preset.title, 15, nullptr, Tone::primary, QFont::DemiBold));
    titles->addWidget(TextStyle::wrappingLabel(plan.preset.purpose, 12, nullptr, Tone::secondary));
    header->addLayout(titles, 1);
    layout->addLayout(header);

    auto* details = new QVBoxLayout;
    details->setSpacing(10);
    if (plan.changesNothing()) {
        const QString nothing = QStringLiteral("Everything is already set this way. Nothing would change.");
        details->addWidget(TextStyle::wrappingLabel(nothing, 12, nullptr, Tone::secondary));
        m_shown.append(nothing);
    }
    const auto sectionTitles = [&sections](const QList<Core::PanelSection>& listed) {
        QStringList titles;
        for (Core::PanelSection section : listed)
            titles.append(sections.title(section));
        return titles;
    };
    const auto controlTitles = [](const QList<Shell::PresetControl>& controls) {
        QStringList titles;
        for (Shell::PresetControl control : controls)
            titles.append(Shell::presetControlTitle(control));
        return titles;
    };
    addGroup(details, QStringLiteral("Sections on"), sectionTitles(plan.sectionsOn),
             QStringLiteral("plus.circle.fill"), green);
    addGroup(details, QStringLiteral("Sections off"), sectionTitles(plan.sectionsOff),
             QStringLiteral("minus.circle.fill"), secondary);
    addGroup(details, QStringLiteral("Switches on"), controlTitles(plan.controlsOn),
             QStringLiteral("plus.circle.fill"), green);
    addGroup(details, QStringLiteral("Switches off"), controlTitles(plan.controlsOff),
             QStringLiteral("minus.circle.fill"), secondary);
    const QStringList notes = plan.permissionNotes();
    if (!notes.isEmpty()) {
        auto* block = new QVBoxLayout;
        block->setSpacing(4);
        // Linux asks for nothing: the notes say what to give first.
        const QString asked = QStringLiteral("What it needs first");
        block->addWidget(presetSummaryLabel(asked, QStringLiteral("hand.raised"),
                                            palette().color(QPalette::WindowText), ratio));
        m_shown.append(asked);
        for (const QString& note : notes) {
            block->addWidget(TextStyle::wrappingLabel(note, 11, nullptr, Tone::secondary));
            m_shown.append(note);
        }
        details->addLayout(block);
    }
    const QString closing = QStringLiteral("Switches the preset does not mention stay as they are. Nothing is "
                                           "deleted, and you can change any of it in Settings.");
    details->addWidget(TextStyle::wrappingLabel(closing, 11, nullptr, Tone::secondary));
    m_shown.append(closing);
    layout->addLayout(details);

    if (onCancel) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        m_cancel = new QPushButton(QStringLiteral("Cancel"));
        m_cancel->setAutoDefault(false);
        m_cancel->setShortcut(QKeySequence::Cancel);
        m_apply = new QPushButton(applyTitle);
        m_apply->setDefault(true);
        buttons->addWidget(m_cancel);
        buttons->addWidget(m_apply);
        connect(m_cancel, &QPushButton::clicked, this, std::move(onCancel));
        connect(m_apply, &QPushButton::clicked, this, std::move(onApply));
        layout->addLayout(buttons);
    }
}

void PresetSummaryView::addGroup(QVBoxLayout* details, const QString& title, const QStringList& items,
                                 const QString& symbol, const QColor& colour)
{
    if (items.isEmpty())
        return;
    auto* group = new QVBoxLayout;
    group->setSpacing(4);
    group->addWidget(presetSummaryLabel(title, symbol, colour, devicePixelRatioF()));
    group->addWidget(TextStyle::wrappingLabel(items.join(QStringLiteral(", ")), 12, nullptr, Tone::primary));
    details->addLayout(group);
    m_shown.append(title);
}

QStringList PresetSummaryView::shownTexts() const
{
    return m_shown;
}

} // namespace UI
