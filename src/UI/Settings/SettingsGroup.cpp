#include "UI/Settings/SettingsGroup.h"

#include "UI/Kit/TextStyle.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace UI {

SettingsGroup::SettingsGroup(const QString& header, QWidget* parent)
    : QGroupBox(header, parent)
{
    auto* column = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    column->addLayout(m_form);
    m_footer = TextStyle::settingsNote(QString(), this);
    m_footer->hide();
    column->addWidget(m_footer);
}

void SettingsGroup::addRow(const QString& label, QWidget* field)
{
    m_form->addRow(label, field);
}

void SettingsGroup::addWidget(QWidget* row)
{
    m_form->addRow(row);
}

QPushButton* SettingsGroup::addButton(const QString& title)
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(title, row);
    line->addWidget(button);
    line->addStretch(1);
    m_form->addRow(row);
    return button;
}

QLabel* SettingsGroup::addWarning()
{
    QLabel* warning = TextStyle::settingsNote(QString(), this, true);
    warning->hide();
    m_form->addRow(warning);
    return warning;
}

void SettingsGroup::setFooter(const QString& text)
{
    m_footer->setText(text);
    m_footer->setVisible(!text.isEmpty());
}

QString SettingsGroup::footerText() const
{
    return m_footer->text();
}

} // namespace UI
