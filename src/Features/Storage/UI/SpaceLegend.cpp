#include "Features/Storage/UI/SpaceLegend.h"

#include "Features/Storage/Space/SpaceTexts.h"
#include "Features/Storage/UI/SpaceKindColours.h"
#include "Features/Storage/UI/SpaceLayouts.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Features::Storage {

namespace {

class LegendSwatch : public QWidget {
public:
    LegendSwatch(QColor colour, QWidget* parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(rect(), 2, 2);
        painter.fillPath(shape, m_colour);
    }

private:
    QColor m_colour;
};

} // namespace

SpaceLegend::SpaceLegend(QWidget* parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    m_kinds = new QHBoxLayout;
    m_kinds->setSpacing(14);
    row->addLayout(m_kinds);
    row->addStretch(1);
    m_hint = UI::TextStyle::label({}, 11, m_content, UI::TextStyle::Tone::secondary);
    row->addWidget(m_hint);
    // One line of 11-point text, whether or not anything is shown.
    setFixedHeight(std::max(m_hint->sizeHint().height(), 12));
    QSizePolicy keep = m_content->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_content->setSizePolicy(keep);
}

void SpaceLegend::present(const QList<FolderItem>& entries, SpacePageModel::Mode mode)
{
    SpaceLayouts::empty(m_kinds);
    for (FolderKind kind : SpaceTexts::kindsPresent(entries)) {
        auto* pair = new QWidget(m_content);
        auto* layout = new QHBoxLayout(pair);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(5);
        layout->addWidget(new LegendSwatch(
            SpaceKindColours::withOpacity(SpaceKindColours::colour(kind), SpaceKindColours::swatchOpacity(kind)), pair));
        layout->addWidget(UI::TextStyle::label(SpaceTexts::kindLabel(kind), 11, pair, UI::TextStyle::Tone::secondary));
        m_kinds->addWidget(pair);
    }
    m_hint->setText(hint(mode));
    m_content->setVisible(!entries.isEmpty());
}

QStringList SpaceLegend::labels() const
{
    QStringList labels;
    if (!m_content->isVisibleTo(this))
        return labels;
    for (int index = 0; index < m_kinds->count(); ++index) {
        if (QWidget* pair = m_kinds->itemAt(index)->widget()) {
            if (const auto* label = pair->findChild<QLabel*>())
                labels.append(label->text());
        }
    }
    return labels;
}

QString SpaceLegend::hint() const
{
    return m_content->isVisibleTo(this) ? m_hint->text() : QString();
}

QString SpaceLegend::hint(SpacePageModel::Mode mode)
{
    return mode == SpacePageModel::Mode::map ? QStringLiteral("Double-click a folder to open it")
                                              : QStringLiteral("Double-click to open");
}

} // namespace Features::Storage
