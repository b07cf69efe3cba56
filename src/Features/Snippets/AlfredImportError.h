#pragma once

#include <QString>

namespace Features::Snippets {

// Why an Alfred collection gave no plan.
enum class AlfredImportError { couldNotUnpack, noSnippets, tooLarge };

namespace AlfredImportErrors {
// The sentence shown to the person.
QString description(AlfredImportError error);
} // namespace AlfredImportErrors

} // namespace Features::Snippets
