#include "UI/Settings/ShortcutNameField.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Core/Automation/ShortcutRunner.h"
#include "UI/Kit/TextStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace UI {

ShortcutNameField::ShortcutNameField(const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(new QLabel(title, this));
    m_field = new QLineEdit(text, this);
    m_field->setPlaceholderText(QStringLiteral("Name of a script in the scripts folder, or empty"));
    m_field->setAccessibleName(title);
    stack->addWidget(m_field);
    m_warning = new QLabel(this);
    m_warning->setTextFormat(Qt::PlainText);
    TextStyle::setPixelSize(m_warning, 11);
    TextStyle::setColour(m_warning, QColor(255, 149, 0));
    m_warning->setVisible(false);
    stack->addWidget(m_warning);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& typed) {
        refreshWarning();
        emit textChanged(typed);
    });
}

QString ShortcutNameField::text() const
{
    return m_field->text();
}

void ShortcutNameField::setLibrary(const Library& library)
{
    m_library = library;
    refreshWarning();
}

QString ShortcutNameField::missingWarning(const QString& name, const Library& library)
{
    const QString trimmed = Base::trimmedOfSpacesAndTabs(name);
    if (trimmed.isEmpty() || !library || !*library || (*library)->contains(trimmed))
        return QString();
    return QStringLiteral("No script called \u201C") + trimmed + QStringLiteral("\u201D in your scripts folder");
}

QString ShortcutNameField::shortcutsSentence(const QString& listed, const Library& library)
{
    if (!library)
        return QString();
    return *library ? listed : Core::ShortcutRunner::noToolSentence();
}

void ShortcutNameField::refreshWarning()
{
    const QString text = missingWarning(m_field->text(), m_library);
    m_warning->setText(QStringLiteral("\u26A0 ") + text);
    m_warning->setVisible(!text.isEmpty());
}

} // namespace UI
