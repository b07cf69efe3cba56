#include "UI/Kit/DiskInspector.h"

#include "UI/Kit/DiskStyle.h"

#include <QVBoxLayout>

namespace UI {

DiskInspector::DiskInspector(QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    m_column->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    setMinimumWidth(narrowest);
    setMaximumWidth(widest);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void DiskInspector::addWidget(QWidget* widget)
{
    m_column->addWidget(widget);
}

QSize DiskInspector::sizeHint() const
{
    return {ideal, QWidget::sizeHint().height()};
}

void DiskInspector::paintEvent(QPaintEvent*)
{
    UI::DiskStyle::paintPlate(*this, 12);
}

} // namespace UI
