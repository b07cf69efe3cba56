#include "Features/Snippets/SnippetsSettings.h"

namespace Features::Snippets {

QList<Core::SettingDeclaration> SnippetsSettings::declarations()
{
    return {enabled.declaration()};
}

} // namespace Features::Snippets
