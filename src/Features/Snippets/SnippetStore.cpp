#include "Features/Snippets/SnippetStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetFile.h"

namespace Features::Snippets {

SnippetStore::SnippetStore(QString directory)
    : m_file(directory + QStringLiteral("/snippets.json"), largestFile, Base::Log::snippets(),
             "Snippet file unreadable: {}")
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

std::unique_ptr<SnippetStore> SnippetStore::atDefaultLocation()
{
    return std::make_unique<SnippetStore>(Base::ApplicationSupport::directory());
}

QList<Snippet> SnippetStore::load()
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return {};
    Base::Result<QList<Snippet>> decoded = SnippetFile::decode(*bytes);
    if (decoded)
        return std::move(decoded).value();
    m_file.keepAside(decoded.error());
    return {};
}

void SnippetStore::save(const QList<Snippet>& snippets)
{
    const Base::Result<void> written = m_file.write(SnippetFile::encode(snippets));
    if (!written)
        Base::Log::snippets().error("Snippet write failed: {}", Base::pub(written.error()));
}

} // namespace Features::Snippets
