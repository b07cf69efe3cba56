#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <memory>

namespace Features::Media {

class MediaService;

// The media family: the three commands at once, and what the running
// players play once they have answered, for the opening that asked.
class MediaPaletteSource : public Shell::PaletteSource {
public:
    struct Shows {
        std::function<void(const QString&)> copy = {};
        std::function<void(const QString&)> largeType = {};
        std::function<void(const QString&)> failure = {};
    };

    MediaPaletteSource(MediaService& service, Shows shows);
    ~MediaPaletteSource() override;

    void setShows(Shows shows) { m_shows = std::move(shows); }

    Rows rows(const Shell::PaletteOpening& opening) override;
    void lateRows(const Shell::PaletteOpening& opening, Deliver deliver) override;

private:
    MediaService& m_service;
    Shows m_shows;
    // Cleared at destruction, so a read answering later delivers nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Features::Media
