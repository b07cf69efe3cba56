#pragma once

#include "Features/Hub/HubTile.h"

#include <QList>
#include <QStringList>

// About sixty places with words as the registry gives them; the first
// fifteen serve as the favourites.
inline QList<Features::Hub::HubTile> hubBenchTiles()
{
    const QStringList words{"Clipboard History", "Network", "Storage", "Processes", "Timer", "Notes", "Wi-Fi Status",
                            "Bluetooth", "Battery", "Displays", "Sound", "Keep Awake", "Scratchpad", "Shelf",
                            "Colour Picker", "Screen Text", "Capture Area", "Ports", "Servers", "Snippets"};
    QList<Features::Hub::HubTile> tiles;
    for (int index = 0; index < 60; ++index) {
        const QString title = words[index % words.size()] + (index >= words.size() ? QStringLiteral(" %1").arg(index) : QString());
        tiles.append(Features::Hub::HubTile{QStringLiteral("place.%1").arg(index), title, QStringLiteral("square"),
                                            {QStringLiteral("window"), QStringLiteral("tool"), QStringLiteral("section")},
                                            std::nullopt, std::nullopt, std::nullopt});
    }
    return tiles;
}

inline constexpr int hubBenchFavourites = 15;
