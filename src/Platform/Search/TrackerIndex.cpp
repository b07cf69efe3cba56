#include "Platform/Search/TrackerIndex.h"

#include "Base/Log/Log.h"
#include "Platform/System/LoadedLibrary.h"

#include <QFile>
#include <QHash>

// GLib names struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libtracker-sparql/tracker-sparql.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

namespace {

// The indexer's client library, opened on the first search: it pulls in a
// stemmer, an XML parser and a JSON library that an idle app has no use for.
struct TrackerFunctions {
    LoadedLibrary::Function<&tracker_sparql_connection_bus_new> connectionBusNew;
    LoadedLibrary::Function<&tracker_sparql_connection_close> connectionClose;
    LoadedLibrary::Function<&tracker_sparql_connection_new> connectionNew;
    LoadedLibrary::Function<&tracker_sparql_connection_query_statement> connectionQueryStatement;
    LoadedLibrary::Function<&tracker_sparql_cursor_close> cursorClose;
    LoadedLibrary::Function<&tracker_sparql_cursor_get_n_columns> cursorGetNColumns;
    LoadedLibrary::Function<&tracker_sparql_cursor_get_string> cursorGetString;
    LoadedLibrary::Function<&tracker_sparql_cursor_next> cursorNext;
    LoadedLibrary::Function<&tracker_sparql_get_ontology_nepomuk> getOntologyNepomuk;
    LoadedLibrary::Function<&tracker_sparql_statement_bind_string> statementBindString;
    LoadedLibrary::Function<&tracker_sparql_statement_clear_bindings> statementClearBindings;
    LoadedLibrary::Function<&tracker_sparql_statement_execute> statementExecute;
};

const TrackerFunctions* trackerFunctions()
{
    return LoadedLibrary::functions<TrackerFunctions>(TESSARY_TRACKER_SONAME, Base::Log::files());
}

const char* const minerService = "org.freedesktop.Tracker3.Miner.Files";

QString trackerErrorText(GError* error)
{
    return error ? QString::fromUtf8(error->message) : QString();
}

// One fixed statement per number of words: each word is its own sub-select,
// since the indexer matches one phrase per pattern.
QByteArray contentsStatementText(int wordCount)
{
    QByteArray text = "SELECT DISTINCT ?url WHERE { ";
    for (int i = 0; i < wordCount; ++i)
        text += "{ SELECT ?doc WHERE { ?doc fts:match ~w" + QByteArray::number(i) + " } } ";
    text += "?doc nie:isStoredAs ?file . ?file nie:url ?url . FILTER(STRSTARTS(?url, ~scope)) }";
    return text;
}

const char* const taggedStatementText =
    "SELECT DISTINCT ?url WHERE { ?item nao:hasTag ?tag ; nie:url ?url . ?tag nao:prefLabel ?label . "
    "FILTER(STRSTARTS(LCASE(?label), ~prefix) && STRSTARTS(?url, ~scope)) }";

const char* const tagsStatementText =
    "SELECT ?label (COUNT(DISTINCT ?item) AS ?count) WHERE { ?item nao:hasTag ?tag ; nie:url ?url . "
    "?tag nao:prefLabel ?label . FILTER(STRSTARTS(?url, ~scope)) } GROUP BY ?label";

} // namespace

struct TrackerIndex::Connection {
    const TrackerFunctions& sparql;
    TrackerSparqlConnection* connection = nullptr;
    QHash<QByteArray, TrackerSparqlStatement*> statements;

    Connection(const TrackerFunctions& functions, TrackerSparqlConnection* made) : sparql(functions), connection(made) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection()
    {
        for (TrackerSparqlStatement* statement : std::as_const(statements))
            g_object_unref(statement);
        if (connection) {
            sparql.connectionClose(connection);
            g_object_unref(connection);
        }
    }

    Base::Result<TrackerSparqlStatement*> statement(const QByteArray& text)
    {
        if (TrackerSparqlStatement* prepared = statements.value(text))
            return prepared;
        GError* error = nullptr;
        TrackerSparqlStatement* prepared =
            sparql.connectionQueryStatement(connection, text.constData(), nullptr, &error);
        if (!prepared) {
            const QString reason = trackerErrorText(error);
            g_clear_error(&error);
            Base::Log::files().error("The file indexer refused a statement: {}", Base::pub(reason));
            return Base::failure(QStringLiteral("The desktop's file index could not be searched."));
        }
        statements.insert(text, prepared);
        return prepared;
    }
};

namespace {

QStringList trackerCursorRow(const TrackerFunctions& sparql, TrackerSparqlCursor* cursor)
{
    QStringList columns;
    for (int column = 0; column < sparql.cursorGetNColumns(cursor); ++column) {
        glong length = 0;
        const char* text = sparql.cursorGetString(cursor, column, &length);
        columns.append(text ? QString::fromUtf8(text, qsizetype(length)) : QString());
    }
    return columns;
}

} // namespace

TrackerIndex::TrackerIndex(QString storeFolder) : m_storeFolder(std::move(storeFolder)) {}

TrackerIndex::~TrackerIndex() = default;

Base::Result<TrackerIndex::Connection*> TrackerIndex::connection()
{
    if (m_connection)
        return m_connection.get();
    const TrackerFunctions* functions = trackerFunctions();
    if (!functions)
        return Base::failure(QStringLiteral("The desktop's file index could not be searched."));
    const TrackerFunctions& sparql = *functions;
    GError* error = nullptr;
    TrackerSparqlConnection* made = nullptr;
    if (m_storeFolder.isEmpty()) {
        made = sparql.connectionBusNew(minerService, nullptr, nullptr, &error);
    } else {
        GFile* store = g_file_new_for_path(QFile::encodeName(m_storeFolder).constData());
        GFile* ontology = sparql.getOntologyNepomuk();
        made = sparql.connectionNew(TRACKER_SPARQL_CONNECTION_FLAGS_NONE, store, ontology, nullptr, &error);
        g_object_unref(ontology);
        g_object_unref(store);
    }
    if (!made) {
        const QString reason = trackerErrorText(error);
        g_clear_error(&error);
        Base::Log::files().notice("The file indexer is not reachable: {}", Base::pub(reason));
        return Base::failure(QStringLiteral(
            "Searching inside files and by tag needs the desktop's file indexer (Tracker), which is not running."));
    }
    m_connection = std::make_unique<Connection>(sparql, made);
    return m_connection.get();
}

QStringList TrackerIndex::wordPrefixes(const QStringList& words)
{
    QStringList prefixes;
    for (const QString& word : words) {
        QString token;
        for (const QChar character : word + QLatin1Char(' ')) {
            if (character.isLetterOrNumber()) {
                token += character;
            } else if (!token.isEmpty()) {
                if (prefixes.size() < mostWords)
                    prefixes.append(token + QLatin1Char('*'));
                token.clear();
            }
        }
    }
    return prefixes;
}

Base::Result<void> TrackerIndex::query(const QByteArray& statementText, const Bindings& bindings, const Row& row)
{
    QMutexLocker lock(&m_mutex);
    auto made = connection();
    if (!made)
        return Base::failure(made.error());
    auto prepared = (*made)->statement(statementText);
    if (!prepared)
        return Base::failure(prepared.error());
    TrackerSparqlStatement* statement = *prepared;
    const TrackerFunctions& sparql = (*made)->sparql;
    sparql.statementClearBindings(statement);
    for (const auto& [name, value] : bindings)
        sparql.statementBindString(statement, name.constData(), value.toUtf8().constData());

    GError* error = nullptr;
    TrackerSparqlCursor* cursor = sparql.statementExecute(statement, nullptr, &error);
    if (cursor) {
        while (sparql.cursorNext(cursor, nullptr, &error)) {
            if (!row(trackerCursorRow(sparql, cursor)))
                break;
        }
        sparql.cursorClose(cursor);
        g_object_unref(cursor);
    }
    if (error) {
        const QString reason = trackerErrorText(error);
        g_clear_error(&error);
        Base::Log::files().error("Searching the file indexer failed: {}", Base::pub(reason));
        return Base::failure(QStringLiteral("The desktop's file index could not be searched."));
    }
    return {};
}

Base::Result<void> TrackerIndex::filesContaining(const QStringList& words, const QString& scopeUrl, const UrlRow& row)
{
    const QStringList prefixes = wordPrefixes(words);
    if (prefixes.isEmpty())
        return {};
    Bindings bindings{{"scope", scopeUrl}};
    for (int i = 0; i < prefixes.size(); ++i)
        bindings.append({"w" + QByteArray::number(i), prefixes[i]});
    return query(contentsStatementText(int(prefixes.size())), bindings,
                 [&](const QStringList& columns) { return row(columns.value(0)); });
}

Base::Result<void> TrackerIndex::filesTagged(const QString& prefix, const QString& scopeUrl, const UrlRow& row)
{
    return query(taggedStatementText, {{"prefix", prefix.toLower()}, {"scope", scopeUrl}},
                 [&](const QStringList& columns) { return row(columns.value(0)); });
}

Base::Result<void> TrackerIndex::tagsInUse(const QString& scopeUrl, const TagRow& row)
{
    return query(tagsStatementText, {{"scope", scopeUrl}},
                 [&](const QStringList& columns) { return row(columns.value(0), columns.value(1).toLongLong()); });
}

} // namespace Platform::Linux
