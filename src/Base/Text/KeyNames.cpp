#include "Base/Text/KeyNames.h"

#include <QHash>

namespace Base {

namespace {

const QHash<QString, QString>& namedKeys()
{
    static const QHash<QString, QString> names{
        {QStringLiteral(" "), QStringLiteral("Space")},         {QStringLiteral("space"), QStringLiteral("Space")},
        {QStringLiteral("return"), QStringLiteral("Return")},   {QStringLiteral("\r"), QStringLiteral("Return")},
        {QStringLiteral("enter"), QStringLiteral("Enter")},     {QStringLiteral("tab"), QStringLiteral("Tab")},
        {QStringLiteral("\t"), QStringLiteral("Tab")},          {QStringLiteral("escape"), QStringLiteral("Esc")},
        {QStringLiteral("esc"), QStringLiteral("Esc")},         {QStringLiteral("backspace"), QStringLiteral("Backspace")},
        {QStringLiteral("delete"), QStringLiteral("Del")},      {QStringLiteral("del"), QStringLiteral("Del")},
        {QStringLiteral("left"), QStringLiteral("Left")},       {QStringLiteral("right"), QStringLiteral("Right")},
        {QStringLiteral("up"), QStringLiteral("Up")},           {QStringLiteral("down"), QStringLiteral("Down")},
        {QStringLiteral("home"), QStringLiteral("Home")},       {QStringLiteral("end"), QStringLiteral("End")},
        {QStringLiteral("pageup"), QStringLiteral("PgUp")},     {QStringLiteral("pagedown"), QStringLiteral("PgDown")},
        {QStringLiteral("plus"), QStringLiteral("+")},          {QStringLiteral("minus"), QStringLiteral("-")},
        {QStringLiteral("comma"), QStringLiteral(",")},         {QStringLiteral("period"), QStringLiteral(".")},
        {QStringLiteral("slash"), QStringLiteral("/")},         {QStringLiteral("pgup"), QStringLiteral("PgUp")},
        {QStringLiteral("pgdown"), QStringLiteral("PgDown")},   {QStringLiteral("page_up"), QStringLiteral("PgUp")},
        {QStringLiteral("page_down"), QStringLiteral("PgDown")}, {QStringLiteral("prior"), QStringLiteral("PgUp")},
        {QStringLiteral("next"), QStringLiteral("PgDown")},     {QStringLiteral("print"), QStringLiteral("Print")},
        {QStringLiteral("insert"), QStringLiteral("Ins")},      {QStringLiteral("ins"), QStringLiteral("Ins")},
        {QStringLiteral("grave"), QStringLiteral("`")},         {QStringLiteral("equal"), QStringLiteral("=")},
        {QStringLiteral("semicolon"), QStringLiteral(";")},     {QStringLiteral("apostrophe"), QStringLiteral("'")},
        {QStringLiteral("backslash"), QStringLiteral("\\")},   {QStringLiteral("bracketleft"), QStringLiteral("[")},
        {QStringLiteral("bracketright"), QStringLiteral("]")},
    };
    return names;
}

} // namespace

QString KeyNames::combination(unsigned modifiers, const QString& key)
{
    QString text;
    if (modifiers & control)
        text += QStringLiteral("Ctrl+");
    if (modifiers & alt)
        text += QStringLiteral("Alt+");
    if (modifiers & shift)
        text += QStringLiteral("Shift+");
    if (modifiers & super)
        text += QStringLiteral("Super+");
    return text + KeyNames::key(key);
}

QString KeyNames::key(const QString& key)
{
    const auto named = namedKeys().constFind(key.size() == 1 ? key : key.toLower());
    return named != namedKeys().cend() ? *named : key.toUpper();
}

} // namespace Base
