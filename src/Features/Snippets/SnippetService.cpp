#include "Features/Snippets/SnippetService.h"

#include "Base/Log/Log.h"
#include "Features/Snippets/SnippetExpansion.h"
#include "Features/Snippets/SnippetMatcher.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsSettings.h"

#include <QGuiApplication>

#include <algorithm>

namespace Features::Snippets {

namespace {

const QString snippetsNeedAccessibility = QStringLiteral("Snippets need an X11 session.");
const QString snippetsCouldNotStart = QStringLiteral("Snippets could not start.");

QList<Snippet> snippetCandidatesOf(const QList<Snippet>& snippets)
{
    QList<Snippet> candidates;
    std::copy_if(snippets.cbegin(), snippets.cend(), std::back_inserter(candidates),
                 [](const Snippet& snippet) { return snippet.isCandidate(); });
    return candidates;
}

} // namespace

SnippetService::SnippetService(std::unique_ptr<SnippetStore> store, Core::SettingsRules& settings,
                               std::unique_ptr<SnippetExpansion> expansion,
                               std::function<bool()> isAccessibilityTrusted, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_settings(settings)
    , m_expansion(std::move(expansion))
    , m_isAccessibilityTrusted(std::move(isAccessibilityTrusted))
    , m_snippets(m_store->load())
{
    if (m_expansion)
        m_expansion->updateSnippets(live(m_snippets));
}

SnippetService::~SnippetService() = default;

bool SnippetService::isEnabledInSettings() const
{
    return m_settings.read(SnippetsSettings::enabled);
}

void SnippetService::start()
{
    if (!isEnabledInSettings())
        return;
    if (live(m_snippets).isEmpty()) {
        stop();
        return;
    }
    const std::optional<SnippetExpansion::StartFailure> failure =
        m_expansion ? m_expansion->start() : SnippetExpansion::StartFailure::tapCreationFailed;
    if (!failure) {
        publish(m_expansion->isRunning(), std::nullopt);
        return;
    }
    if (*failure == SnippetExpansion::StartFailure::accessibilityDenied) {
        publish(false, snippetsNeedAccessibility);
        Base::Log::snippets().notice("Snippets cannot start: Accessibility not granted");
        watchForActivation();
        return;
    }
    publish(false, snippetsCouldNotStart);
    Base::Log::snippets().error("Snippet tap failed: {}",
                                Base::pub(m_expansion ? QStringLiteral("the system refused to listen to the keyboard")
                                                      : QStringLiteral("this build has no text expander")));
}

void SnippetService::setSwitchedOn(bool on)
{
    if (on == isEnabledInSettings())
        return;
    m_settings.write(SnippetsSettings::enabled, on);
    emit switchedOnChanged(on);
    if (on)
        start();
    else
        stop();
}

void SnippetService::stop()
{
    if (m_expansion)
        m_expansion->stop();
    publish(false, std::nullopt);
    stopWatchingForActivation();
}

void SnippetService::typeLiteral(const QString& text)
{
    if (m_expansion)
        m_expansion->insertLiteral(text);
}

void SnippetService::publish(bool isRunning, std::optional<QString> startError)
{
    const bool runningChanges = isRunning != m_isRunning;
    const bool errorChanges = startError != m_startError;
    m_isRunning = isRunning;
    m_startError = std::move(startError);
    if (runningChanges)
        emit runningChanged();
    if (errorChanges)
        emit startErrorChanged();
}

void SnippetService::watchForActivation()
{
    if (m_activationWatch || !qGuiApp)
        return;
    m_activationWatch = connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                [this](Qt::ApplicationState state) {
                                    if (state == Qt::ApplicationActive)
                                        applicationBecameActive();
                                });
}

void SnippetService::stopWatchingForActivation()
{
    if (m_activationWatch)
        disconnect(m_activationWatch);
    m_activationWatch = {};
}

void SnippetService::applicationBecameActive()
{
    // Typically the person granted the permission and came back.
    if (!m_startError || !m_isAccessibilityTrusted || !m_isAccessibilityTrusted())
        return;
    stopWatchingForActivation();
    start();
}

Snippet SnippetService::add()
{
    const Snippet snippet = Snippet::blank();
    m_snippets.append(snippet);
    persist();
    return snippet;
}

Snippet SnippetService::addExpanding(const QString& text)
{
    Snippet snippet = add();
    snippet.expansion = text;
    update(snippet);
    return snippet;
}

void SnippetService::add(const QList<Snippet>& snippets)
{
    m_snippets.append(snippets);
    persist();
}

void SnippetService::update(const Snippet& snippet)
{
    const auto stored = std::find_if(m_snippets.begin(), m_snippets.end(),
                                     [&snippet](const Snippet& candidate) { return candidate.id == snippet.id; });
    if (stored == m_snippets.end())
        return;
    *stored = snippet;
    persist();
}

void SnippetService::deleteSnippet(const Snippet& snippet)
{
    m_snippets.removeIf([&snippet](const Snippet& stored) { return stored.id == snippet.id; });
    persist();
}

void SnippetService::persist()
{
    m_store->save(m_snippets);
    emit snippetsChanged();
    const QList<Snippet> liveSnippets = live(m_snippets);
    if (m_expansion)
        m_expansion->updateSnippets(liveSnippets);
    // A running expander stays as it is; start() only clears an old sentence.
    if (isEnabledInSettings() && !liveSnippets.isEmpty())
        start();
    else
        stop();
}

void SnippetService::typeFilled(const QString& templateText)
{
    if (m_expansion)
        m_expansion->insert(templateText);
}

std::optional<QString> SnippetService::problem(const Snippet& snippet) const
{
    if (std::optional<QString> own = snippet.problem())
        return own;
    return SnippetMatcher::prefixConflict(snippet, snippetCandidatesOf(m_snippets));
}

QList<Snippet> SnippetService::live(const QList<Snippet>& snippets)
{
    const QList<Snippet> candidates = snippetCandidatesOf(snippets);
    QList<Snippet> liveSnippets;
    std::copy_if(candidates.cbegin(), candidates.cend(), std::back_inserter(liveSnippets),
                 [&candidates](const Snippet& candidate) {
                     return !SnippetMatcher::prefixConflict(candidate, candidates);
                 });
    return liveSnippets;
}

} // namespace Features::Snippets
