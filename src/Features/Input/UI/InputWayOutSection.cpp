#include "Features/Input/UI/InputWayOutSection.h"

#include "Features/Input/InputTexts.h"
#include "Features/Input/UI/InputPaneParts.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Input {

QString inputPaneAccessNote()
{
    return QStringLiteral("These changes need access to the keyboard and mouse devices and do nothing until it is "
                          "given. Run tessary-grant-input-access, installed beside Tessary, once to give it; "
                          "Settings, Permissions has the command.");
}

InputWayOutSection::InputWayOutSection(const QString& footnote, std::function<void()> turnOff,
                                       std::function<bool()> anyOn, std::function<bool()> needsAccess,
                                       QWidget* parent)
    : QGroupBox(QStringLiteral("Way out"), parent), m_anyOn(std::move(anyOn)), m_needsAccess(std::move(needsAccess))
{
    auto* column = new QVBoxLayout(this);
    m_note = UI::TextStyle::settingsNote(inputPaneAccessNote(), this, true);
    column->addWidget(m_note);
    auto* row = new QHBoxLayout;
    m_button = new QPushButton(QStringLiteral("Turn Off All Input Changes"), this);
    row->addWidget(m_button);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(UI::TextStyle::settingsNote(footnote, this));
    connect(m_button, &QPushButton::clicked, this, [this, turnOff = std::move(turnOff)] {
        turnOff();
        refresh();
    });
    refresh();
}

void InputWayOutSection::refresh()
{
    m_note->setVisible(m_needsAccess && m_needsAccess());
    m_button->setEnabled(m_anyOn && m_anyOn());
}

} // namespace Features::Input
