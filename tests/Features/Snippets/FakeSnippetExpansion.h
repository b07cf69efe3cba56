#pragma once

#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetExpansion.h"

#include <QList>
#include <QStringList>

#include <optional>

// An expander without a keyboard: tests choose how starting goes and read
// what the service handed it.
class FakeSnippetExpansion : public Features::Snippets::SnippetExpansion {
public:
    std::optional<StartFailure> start() override
    {
        ++starts;
        if (failure)
            return failure;
        running = true;
        return std::nullopt;
    }
    void stop() override
    {
        ++stops;
        running = false;
    }
    bool isRunning() const override { return running; }
    void updateSnippets(const QList<Features::Snippets::Snippet>& live) override { updates.append(live); }
    void insert(const QString& templateText) override { inserted.append(templateText); }

    std::optional<StartFailure> failure;
    bool running = false;
    int starts = 0;
    int stops = 0;
    QList<QList<Features::Snippets::Snippet>> updates;
    QStringList inserted;
};
