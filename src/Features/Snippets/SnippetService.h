#pragma once

#include "Features/Snippets/Snippet.h"
#include "Shell/Services/SnippetSaving.h"
#include "Shell/Services/TextTyping.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SettingsRules;
}

namespace Features::Snippets {

class SnippetExpansion;
class SnippetStore;

// The one owner of the person's snippets: keeps the list, saves every change
// to snippets.json, hands the live snippets to the expander and starts or
// stops expansion from the snippets' switch (SnippetsSettings), the live set
// and the Accessibility permission. GUI thread only.
class SnippetService : public QObject, public Shell::SnippetSaving, public Shell::TextTyping {
    Q_OBJECT

public:
    // `expansion` may be null where this build has no expander: starting
    // then fails as a refused tap would.
    SnippetService(std::unique_ptr<SnippetStore> store, Core::SettingsRules& settings,
                   std::unique_ptr<SnippetExpansion> expansion, std::function<bool()> isAccessibilityTrusted,
                   QObject* parent = nullptr);
    ~SnippetService() override;

    const QList<Snippet>& snippets() const { return m_snippets; }
    bool isRunning() const { return m_isRunning; }
    // The sentence shown when expansion could not start.
    const std::optional<QString>& startError() const { return m_startError; }

    // Starts expansion when the setting is on and a snippet is live.
    void start();
    void stop();
    // The person's switch for expansion: stored, then expansion is started
    // or stopped to follow it.
    bool isSwitchedOn() const { return isEnabledInSettings(); }
    void setSwitchedOn(bool on);
    // Types a text as it stands into the window in front (the palette's emoji).
    void typeLiteral(const QString& text);
    // Types a template into the window in front, filled as an expansion is
    // (the palette's snippet rows); nothing where this build has no expander.
    void typeFilled(const QString& templateText);

    // Appends a blank snippet, saves and gives it back.
    Snippet add();
    // Appends a switched-off snippet without a trigger that expands to the
    // text, saves and gives it back.
    Snippet addExpanding(const QString& text);
    // Appends these as they are, in order, and saves.
    void add(const QList<Snippet>& snippets);
    // As the other features ask: addExpanding, and typeLiteral.
    void saveAsSnippet(const QString& text) override { addExpanding(text); }
    void type(const QString& text) override { typeLiteral(text); }
    // Replaces the first snippet with the same id and saves; an unknown id
    // changes and saves nothing.
    void update(const Snippet& snippet);
    // Removes every snippet with the same id and saves, also when none was.
    void deleteSnippet(const Snippet& snippet);

    // What to show beside a snippet: its own problem, else its clash with
    // the switched-on valid snippets.
    std::optional<QString> problem(const Snippet& snippet) const;
    // The snippets that may fire: candidates without a clash among each other.
    static QList<Snippet> live(const QList<Snippet>& snippets);

    bool isAccessibilityTrusted() const { return m_isAccessibilityTrusted && m_isAccessibilityTrusted(); }

signals:
    void snippetsChanged();
    void switchedOnChanged(bool on);
    void runningChanged();
    void startErrorChanged();

private:
    void persist();
    void watchForActivation();
    void stopWatchingForActivation();
    void applicationBecameActive();
    bool isEnabledInSettings() const;
    void publish(bool isRunning, std::optional<QString> startError);

    std::unique_ptr<SnippetStore> m_store;
    Core::SettingsRules& m_settings;
    std::unique_ptr<SnippetExpansion> m_expansion;
    std::function<bool()> m_isAccessibilityTrusted;
    QList<Snippet> m_snippets;
    bool m_isRunning = false;
    std::optional<QString> m_startError;
    QMetaObject::Connection m_activationWatch;
};

} // namespace Features::Snippets
