#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Features::Palette {

// The settings window's 27 panes as the palette offers them, in their fixed
// order: the id the window opens a pane at, the stored name that palette ids
// keep, the name the row is titled with, its symbol and the words that find
// it (the pane's search words, then the texts the pane shows).
class SettingsPaneTable {
public:
    struct Pane {
        QString id;
        QString rawValue;
        QString paletteName;
        QString symbol;
        QStringList synonyms;
        QStringList labels;
    };

    static const QList<Pane>& panes();
};

} // namespace Features::Palette
