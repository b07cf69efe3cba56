#include "Features/Scratchpad/ScratchpadStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Core/Settings/JsonRecords.h"
#include "Features/Scratchpad/ScratchNote.h"

namespace Features::Scratchpad {

ScratchpadStore::ScratchpadStore(QString directory)
    : m_file(directory + QStringLiteral("/scratchpad.json"), largestFile, Base::Log::app(),
             "Scratchpad file unreadable: {}")
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.scratchpad.store")))
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

ScratchpadStore::~ScratchpadStore() = default;

std::unique_ptr<ScratchpadStore> ScratchpadStore::atDefaultLocation()
{
    return std::make_unique<ScratchpadStore>(Base::ApplicationSupport::directory());
}

QList<ScratchNote> ScratchpadStore::load()
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return {};
    Base::Result<QList<ScratchNote>> notes = Core::JsonRecords::decodeList<ScratchNote>(*bytes);
    if (notes)
        return std::move(notes).value();
    m_file.keepAside(notes.error());
    return {};
}

void ScratchpadStore::save(const QList<ScratchNote>& notes)
{
    const Base::Result<void> written = m_file.write(Core::JsonRecords::encodeList(notes));
    if (!written)
        Base::Log::app().error("Scratchpad write failed: {}", Base::pub(written.error()));
}

} // namespace Features::Scratchpad
