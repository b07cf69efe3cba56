#include "Features/Snippets/AlfredImportError.h"

namespace Features::Snippets::AlfredImportErrors {

QString description(AlfredImportError error)
{
    switch (error) {
    case AlfredImportError::couldNotUnpack:
        return QStringLiteral("That file could not be unpacked. Export the collection from Alfred again and choose "
                              "the .alfredsnippets file.");
    case AlfredImportError::noSnippets: return QStringLiteral("There are no Alfred snippets in that file.");
    case AlfredImportError::tooLarge: break;
    }
    return QStringLiteral("That file is too large to be a snippet collection.");
}

} // namespace Features::Snippets::AlfredImportErrors
