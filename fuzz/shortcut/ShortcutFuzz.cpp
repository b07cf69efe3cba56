#include "FuzzTarget.h"

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QJsonDocument>
#include <QJsonObject>

// Shortcuts are stored as JSON objects in the settings file.
TESSARY_FUZZ_TARGET(Shortcut)
{
    const QJsonDocument document = QJsonDocument::fromJson(fuzzBytes(data, size));
    if (const auto shortcut = Core::GlobalShortcut::fromJson(document.object()))
        shortcut->toJson();
    return 0;
}
