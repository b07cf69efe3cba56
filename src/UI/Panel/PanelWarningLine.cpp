#include "UI/Panel/PanelWarningLine.h"

#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace UI {

PanelWarningLine::PanelWarningLine(int pixelSize, QWidget* parent)
    : QWidget(parent)
    , m_text(PanelStyle::label(QString(), pixelSize, PanelStyle::orange()))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(PanelStyle::symbol(QStringLiteral("exclamationmark.triangle"), PanelStyle::orange(), pixelSize),
                   0, Qt::AlignTop);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    hide();
}

void PanelWarningLine::setSentence(const std::optional<QString>& sentence)
{
    m_text->setText(sentence.value_or(QString()));
    setVisible(sentence.has_value() && !sentence->isEmpty());
}

QString PanelWarningLine::sentence() const
{
    return m_text->text();
}

} // namespace UI
