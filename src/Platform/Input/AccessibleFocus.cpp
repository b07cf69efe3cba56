#include "Platform/Input/AccessibleFocus.h"

namespace Platform {

bool AccessibleFocus::holds(const QString& application, const QString& object) const
{
    return !m_application.isEmpty() && m_application == application && m_object == object;
}

void AccessibleFocus::focusGained(const QString& application, const QString& object)
{
    m_application = application;
    m_object = object;
    m_isPassword = false;
}

void AccessibleFocus::focusLost(const QString& application, const QString& object)
{
    if (holds(application, object))
        *this = {};
}

void AccessibleFocus::roleFound(const QString& application, const QString& object, bool isPasswordText)
{
    if (holds(application, object))
        m_isPassword = isPasswordText;
}

void AccessibleFocus::applicationDeactivated(const QString& application)
{
    if (!m_application.isEmpty() && m_application == application)
        *this = {};
}

std::optional<bool> AccessibleFocus::focusChangeOf(const QVariantList& arguments)
{
    if (arguments.size() < 2 || arguments[0].toString() != QLatin1String("focused"))
        return std::nullopt;
    return arguments[1].toInt() != 0;
}

} // namespace Platform
