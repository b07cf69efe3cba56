#include "Features/Input/UI/GreenButtonSettingsSection.h"

#include "Features/Input/InputTexts.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Input {

GreenButtonSettingsSection::GreenButtonSettingsSection(KeyboardInputSettingsModel::Surroundings model,
                                                       QWidget* parent)
    : QGroupBox(QStringLiteral("Maximise button"), parent)
    , m_model(new KeyboardInputSettingsModel(std::move(model), this))
{
    auto* column = new QVBoxLayout(this);
    m_green = new QCheckBox(QStringLiteral("The maximise button fills the screen"), this);
    m_green->setChecked(m_model->green());
    m_green->setEnabled(false);
    column->addWidget(m_green);
    column->addWidget(UI::TextStyle::settingsNote(
        InputTexts::noWindowButtonFill() + QLatin1Char(' ')
            + QStringLiteral("The Fill the screen shortcut does it for the front window."),
        this));
}

QStringList GreenButtonSettingsSection::labels()
{
    return {QStringLiteral("Maximise button"), QStringLiteral("The maximise button fills the screen")};
}

} // namespace Features::Input
