#pragma once

#include "Platform/Input/Keyboard/InputSources.h"

namespace Platform::Fake {

// Sources a test lists and switches by hand; `selectStatus` is what a switch
// to an enabled source answers.
class FakeInputSources : public InputSources {
public:
    QList<KeyboardInputSource> enabled() override { return sources; }
    std::optional<KeyboardInputSource> current() override { return selected; }
    std::optional<int> select(const QString& id) override
    {
        for (const KeyboardInputSource& source : sources) {
            if (source.id != id)
                continue;
            selections.append(id);
            if (selectStatus == 0)
                selected = source;
            return selectStatus;
        }
        return std::nullopt;
    }
    bool watch(std::function<void()> selectedChanged, std::function<void()> changed) override
    {
        onSelected = std::move(selectedChanged);
        onListChanged = std::move(changed);
        return true;
    }
    void stopWatching() override
    {
        onSelected = {};
        onListChanged = {};
    }

    // As the system would tell a watcher.
    void postSelected()
    {
        if (onSelected)
            onSelected();
    }
    void postListChanged()
    {
        if (onListChanged)
            onListChanged();
    }
    bool isWatched() const { return bool(onSelected); }

    QList<KeyboardInputSource> sources;
    std::optional<KeyboardInputSource> selected;
    int selectStatus = 0;
    QStringList selections;
    std::function<void()> onSelected;
    std::function<void()> onListChanged;
};

} // namespace Platform::Fake
