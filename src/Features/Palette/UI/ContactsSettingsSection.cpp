#include "Features/Palette/UI/ContactsSettingsSection.h"

#include "Base/Text/KeyNames.h"
#include "Base/Log/Log.h"
#include "Core/Appearance/Tint.h"
#include "Core/Permissions/TessaryPermission.h"
#include "Features/Palette/Sources/ContactsSettingsModel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Features::Palette {

ContactsSettingsSection::ContactsSettingsSection(ContactDirectory& directory, Core::SettingsRules& settings,
                                                 Platform::PermissionProbe& permissions, QWidget* parent)
    : QWidget(parent)
    , m_model(new ContactsSettingsModel(directory, settings, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UI::TextStyle::label(QStringLiteral("Contacts"), 13, this, UI::TextStyle::Tone::primary, QFont::DemiBold));
    m_switch = new QCheckBox(QStringLiteral("Search contacts in the Command Palette"), this);
    m_switch->setObjectName(QStringLiteral("switch"));
    layout->addWidget(m_switch);

    m_problemRow = new QWidget(this);
    auto* problemLayout = new QHBoxLayout(m_problemRow);
    problemLayout->setContentsMargins(0, 0, 0, 0);
    const QColor orange = Core::Tints::colour(Core::Tint::orange);
    auto* icon = new QLabel(m_problemRow);
    icon->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle.fill"), orange, 12, devicePixelRatioF()));
    problemLayout->addWidget(icon);
    m_problem = UI::TextStyle::label(QString(), 11, m_problemRow);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    QPalette palette = m_problem->palette();
    palette.setColor(QPalette::WindowText, orange);
    m_problem->setPalette(palette);
    problemLayout->addWidget(m_problem, 1);
    m_openSettings = new QPushButton(QStringLiteral("Open the desktop's Settings…"), m_problemRow);
    m_openSettings->setObjectName(QStringLiteral("openSettings"));
    problemLayout->addWidget(m_openSettings);
    layout->addWidget(m_problemRow);

    QLabel* note = UI::TextStyle::label(
        QStringLiteral("Names, email addresses, phone numbers and organisations, read when the Command Palette opens "
                       "and kept in memory only. Return copies an address; ")
            + Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("k"))
            + QStringLiteral(" offers a new email, a call and the card in the address book. Nothing is sent."),
        11, this, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(note);

    // Only the person's clicks reach the model; its own corrections do not come back.
    connect(m_switch, &QCheckBox::clicked, m_model, &ContactsSettingsModel::apply);
    connect(m_model, &ContactsSettingsModel::changed, this, &ContactsSettingsSection::showState);
    connect(m_openSettings, &QPushButton::clicked, this, [&permissions] {
        if (const auto opened = Core::TessaryPermission(Core::TessaryPermission::contacts).openSystemSettings(permissions);
            !opened)
            Base::Log::contacts().error("The contacts settings did not open: {}", Base::pub(opened.error()));
    });
    showState();
}

void ContactsSettingsSection::showState()
{
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(m_model->isOn());
    m_problem->setText(m_model->problem().value_or(QString()));
    m_problemRow->setVisible(m_model->problem().has_value());
    m_openSettings->setVisible(m_model->offersSystemSettings());
}

} // namespace Features::Palette
