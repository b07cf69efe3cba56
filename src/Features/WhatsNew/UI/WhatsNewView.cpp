#include "Features/WhatsNew/UI/WhatsNewView.h"

#include "Core/Settings/Records/PanelSection.h"
#include "Features/WhatsNew/WhatsNewModel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Features::WhatsNew {

namespace {

using Tone = UI::TextStyle::Tone;

// The entry's symbol on a faint disc, 28 pixels across.
QLabel* whatsNewIcon(const QString& symbol, const QColor& ink, qreal ratio)
{
    QPixmap disc(QSize(28, 28) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = ink;
    faint.setAlphaF(0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    painter.drawEllipse(QRectF(0, 0, 28, 28));
    painter.drawPixmap(QRectF(7.5, 7.5, 13, 13), UI::Symbols::tinted(symbol, ink, 13, ratio), QRectF());
    painter.end();
    auto* label = new QLabel;
    label->setFixedSize(28, 28);
    label->setPixmap(disc);
    return label;
}

} // namespace

WhatsNewView::WhatsNewView(WhatsNewModel& model, const Shell::PanelSectionDescriptions& sections,
                           std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_sections(sections)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(24, 34, 24, 12);
    header->setSpacing(4);
    header->addWidget(UI::TextStyle::label(QStringLiteral("What's new"), 22, nullptr, Tone::primary, QFont::Bold));
    header->addWidget(UI::TextStyle::label(model.versionLine(), 13, nullptr, Tone::secondary));
    layout->addLayout(header);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(24, 0, 24, 16);
    m_rows->setSpacing(14);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(24, 14, 24, 14);
    if (!model.hiddenLine().isEmpty()) {
        m_hidden = new QCheckBox(model.hiddenLine());
        UI::TextStyle::setPixelSize(m_hidden, 11);
        connect(m_hidden, &QCheckBox::toggled, this, [this](bool on) { m_model.setShowsEverything(on); });
        footer->addWidget(m_hidden);
    }
    footer->addStretch(1);
    m_done = new QPushButton(QStringLiteral("Done"));
    m_done->setDefault(true);
    m_done->setAutoDefault(true);
    connect(m_done, &QPushButton::clicked, this, std::move(onClose));
    footer->addWidget(m_done);
    layout->addLayout(footer);

    connect(&m_model, &WhatsNewModel::changed, this, [this] {
        if (m_hidden)
            m_hidden->setText(m_model.hiddenLine());
        rebuildRows();
    });
    rebuildRows();
}

QStringList WhatsNewView::rowTitles() const
{
    QStringList titles;
    for (const ReleaseNoteEntry& entry : m_model.shownEntries())
        titles.append(entry.title);
    return titles;
}

void WhatsNewView::rebuildRows()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QColor ink = palette().color(QPalette::WindowText);
    for (const ReleaseNoteEntry& entry : m_model.shownEntries()) {
        const std::optional<Core::PanelSection> section = Core::enumFromName<Core::PanelSection>(entry.feature);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(12);
        rowLayout->addWidget(whatsNewIcon(section ? m_sections.symbol(*section)
                                                  : QStringLiteral("sparkles"),
                                          ink, devicePixelRatioF()),
                             0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(UI::TextStyle::label(entry.title, 13, nullptr, Tone::primary, QFont::DemiBold));
        QLabel* sentence = UI::TextStyle::label(entry.sentence, 12, nullptr, Tone::secondary);
        sentence->setWordWrap(true);
        texts->addWidget(sentence);
        if (section)
            texts->addWidget(
                UI::TextStyle::label(m_sections.title(*section), 10, nullptr, Tone::secondary));
        rowLayout->addLayout(texts, 1);
        m_rows->addWidget(row);
    }
    m_rows->addStretch(1);
}

} // namespace Features::WhatsNew
