#include "Features/Storage/UI/DiskFact.h"

#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Features::Storage {

DiskFact::DiskFact(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_label(UI::TextStyle::label(label, 12, this, UI::TextStyle::Tone::secondary))
    , m_value(UI::TextStyle::label(value, 12, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addStretch(1);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
}

QString DiskFact::label() const
{
    return m_label->text();
}

QString DiskFact::value() const
{
    return m_value->text();
}

void DiskFact::setValue(const QString& value)
{
    m_value->setText(value);
}

} // namespace Features::Storage
