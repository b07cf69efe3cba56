#pragma once

#include "Core/FileSearch/FileSearcher.h"
#include "Features/Storage/Find/FindKey.h"

#include <QHash>
#include <QIcon>
#include <QMap>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class GatheringClock;
}

namespace Features::Storage {

class CleanupStage;

// What the Find page shows: the text as typed, the filters, and the results
// of the name search started 0.18 s after the last keystroke, filtered by
// kind, sorted and cut at 500, with a count per kind and the selected row.
// It passes the text to its own FileSearcher and never builds a query itself.
// GUI thread; one per page.
class FindPageModel : public QObject {
    Q_OBJECT
public:
    using FileAction = std::function<void(const QString& path)>;

    struct Environment {
        Platform::MetadataSearch* search = nullptr;
        Core::GatheringClock* clock = nullptr;
        QString home;
        CleanupStage* stage = nullptr;
        // What the keys do with the selected file.
        FileAction open;
        FileAction reveal;
        FileAction quickLook;
    };

    static constexpr double typingDelay = 0.18;
    static constexpr int shownCap = 500;

    explicit FindPageModel(Environment environment, QObject* parent = nullptr);
    ~FindPageModel() override;

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    Core::FoundFileKind kind() const { return m_kind; }
    void setKind(Core::FoundFileKind kind);
    Core::FoundFileSort sort() const { return m_sort; }
    void setSort(Core::FoundFileSort sort);
    Core::FileSearcher::Scope scope() const { return m_scope; }
    void setScope(Core::FileSearcher::Scope scope);
    bool includeHidden() const { return m_includeHidden; }
    void setIncludeHidden(bool includeHidden);
    const std::optional<QString>& selection() const { return m_selection; }
    void setSelection(const std::optional<QString>& path);

    const QList<Core::FoundFile>& all() const { return m_all; }
    const QList<Core::FoundFile>& shown() const { return m_shown; }
    int matching() const { return m_matching; }
    const QMap<Core::FoundFileKind, int>& counts() const { return m_counts; }
    bool isSearching() const { return m_isSearching; }
    const std::optional<double>& elapsed() const { return m_elapsed; }
    const QString& searchedTerm() const { return m_searchedTerm; }
    // Why the last finished search could not look at the index at all, with
    // what to do; empty when it could.
    const QString& problem() const { return m_problem; }
    // Characters of the sanitised text; under 2 nothing is searched.
    int termLength() const;

    std::optional<Core::FoundFile> selected() const;
    // Cached by path for the model's life.
    QIcon icon(const Core::FoundFile& file);
    void move(int step);
    // On the stage, or off it when it is there already.
    void stage(const Core::FoundFile& file);
    // True when the key was the page's and is used up.
    bool handle(const FindKey& key);

    // Takes one delivery of the search: counts per kind, then the shown list.
    void apply(const QList<Core::FoundFile>& files);

    const Environment& environment() const { return m_environment; }

signals:
    void changed();
    void selectionChanged();

private:
    void schedule(double delay);
    void run();
    void refilter();
    void cancelPending();
    void changeSelection(const std::optional<QString>& path);

    Environment m_environment;
    std::unique_ptr<Core::FileSearcher> m_finder;
    QString m_text;
    Core::FoundFileKind m_kind = Core::FoundFileKind::all;
    Core::FoundFileSort m_sort = Core::FoundFileSort::bestMatch;
    Core::FileSearcher::Scope m_scope = Core::FileSearcher::Scope::home;
    bool m_includeHidden = false;
    QList<Core::FoundFile> m_all;
    QList<Core::FoundFile> m_shown;
    int m_matching = 0;
    QMap<Core::FoundFileKind, int> m_counts;
    bool m_isSearching = false;
    std::optional<double> m_elapsed;
    std::optional<QString> m_selection;
    QString m_searchedTerm;
    QString m_problem;
    std::optional<int> m_pending;
    QHash<QString, QIcon> m_icons;
};

} // namespace Features::Storage
