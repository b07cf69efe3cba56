#pragma once

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/Typed/CalculatorSource.h"
#include "Features/Palette/Rows/Typed/ConversionSource.h"
#include "Features/Palette/Rows/Typed/EmojiSource.h"
#include "Features/Palette/Rows/Web/OpenAddressSource.h"
#include "Features/Palette/Rows/Web/WebSearchSource.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QStringList>

#include <initializer_list>

namespace Features::Palette {

// The typed answers and the web searches over fakes, added to a catalogue
// in the order the application registers them; trusted to type, typing and
// opening nothing.
struct TypedAnswerChain {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePasteboard pasteboard;
    CalculatorSource calculator{pasteboard};
    ConversionSource conversion{pasteboard};
    EmojiSource emoji{pasteboard, [] { return true; }, [](const QString&) {}};
    OpenAddressSource address{[](const QUrl&) {}};
    WebSearchSource web{defaults, pasteboard, [](const QUrl&) {}};

    void addTo(ActionCatalogue& catalogue)
    {
        for (Shell::PaletteSource* source :
             std::initializer_list<Shell::PaletteSource*>{&calculator, &conversion, &emoji, &address, &web})
            catalogue.add(*source);
    }

    static QStringList ids(const QList<Shell::Action>& rows)
    {
        QStringList ids;
        for (const Shell::Action& row : rows)
            ids.append(row.id());
        return ids;
    }
};

} // namespace Features::Palette
