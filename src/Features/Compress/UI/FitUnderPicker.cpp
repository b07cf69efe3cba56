#include "Features/Compress/UI/FitUnderPicker.h"

#include "Base/Text/ByteFormatting.h"
#include "UI/Kit/TextStyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Features::Compress {

FitUnderPicker::FitUnderPicker(const QString& label, const QList<qint64>& presets, qint64 unit,
                               const QString& unitName, Target target, QWidget* parent)
    : QWidget(parent)
    , m_presets(presets)
    , m_choice(presets, unit)
    , m_target(std::move(target))
    , m_menu(new QComboBox(this))
    , m_field(new QLineEdit(this))
    , m_unit(UI::TextStyle::label(unitName, 11, this, UI::TextStyle::Tone::secondary))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel* title = UI::TextStyle::label(label, 11, this, UI::TextStyle::Tone::secondary);
    title->setFixedWidth(44);
    row->addWidget(title);
    m_menu->setAccessibleName(label);
    m_menu->addItem(QStringLiteral("Off"));
    for (qint64 preset : presets)
        m_menu->addItem(Base::ByteFormatting::size(static_cast<quint64>(preset)));
    m_menu->addItem(QStringLiteral("Custom…"));
    m_menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(m_menu);
    m_field->setPlaceholderText(QStringLiteral("Size"));
    m_field->setFixedWidth(54);
    m_field->setAlignment(Qt::AlignRight);
    row->addWidget(m_field);
    row->addWidget(m_unit);
    row->addStretch();
    connect(m_menu, &QComboBox::activated, this, &FitUnderPicker::chosen);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<qint64> typed = m_choice.typed(text))
            m_target.write(*typed);
    });
    m_choice.appear(m_target.read());
    if (m_choice.isCustom())
        m_field->setText(m_choice.text());
    refresh();
}

void FitUnderPicker::chosen(int index)
{
    FitUnderChoice::Choice choice;
    if (index == 0)
        choice = {FitUnderChoice::Kind::off, 0};
    else if (index <= m_presets.size())
        choice = {FitUnderChoice::Kind::size, m_presets[index - 1]};
    else
        choice = {FitUnderChoice::Kind::custom, 0};
    const std::optional<qint64> target = m_choice.write(choice, m_target.read());
    if (choice.kind == FitUnderChoice::Kind::custom)
        m_field->setText(m_choice.text());
    m_target.write(target);
    refresh();
}

void FitUnderPicker::refresh()
{
    const FitUnderChoice::Choice choice = m_choice.read(m_target.read());
    int index = static_cast<int>(m_presets.size()) + 1;
    if (choice.kind == FitUnderChoice::Kind::off)
        index = 0;
    else if (choice.kind == FitUnderChoice::Kind::size)
        index = static_cast<int>(m_presets.indexOf(choice.size)) + 1;
    const QSignalBlocker blocker(m_menu);
    m_menu->setCurrentIndex(index);
    m_field->setVisible(m_choice.isCustom());
    m_unit->setVisible(m_choice.isCustom());
}

} // namespace Features::Compress
