#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace Architecture {

// The symbol names ("bell.badge", "star") the sources pass, found by how a
// symbol travels: by a name that says so (a variable, member, parameter or
// function called symbol, m_symbol, setSymbol, soundSymbol, ...). A string
// literal counts where it is
// - handed to Symbols::icon, tinted or themeName;
// - assigned to, or initialises, a symbol name (also `.symbol = `);
// - returned by a function with a symbol name;
// - an argument in the place of a parameter with a symbol name, of a
//   function, constructor or lambda the calling source can see (itself and
//   what it includes), with the number of arguments that declaration takes;
// - an initialiser in the place of a member with a symbol name, of a struct
//   the source can see, made by name (Row{...}, Row row{...}, Row rows[] =
//   {...}, QList<Row>{...}), returned from a function that gives that struct,
//   or handed to a parameter of that struct's type.
// Literals count as they are, in a QStringLiteral, QLatin1String or the
// like, or as either side of a choice; never inside another call. Only names
// of lower-case words and digits apart by dots count.
class SymbolNames {
public:
    struct Found {
        // Each name with the places it is passed ("UI/Kit/Pane.cpp:12").
        QMap<QString, QStringList> names;
        // Places where Symbols draws something that neither is a literal nor
        // has a symbol name, so that its literals could be missed.
        QStringList unnamedHandOvers;
    };

    // Every source (.h, .cpp) under `folder`, with paths relative to it.
    static Found inFolder(const QString& folder);
    // The given sources, by their paths as includes name them.
    static Found inSources(const QMap<QString, QString>& sources);
};

} // namespace Architecture
