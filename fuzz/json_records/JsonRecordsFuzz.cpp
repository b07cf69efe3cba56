#include "FuzzTarget.h"

#include "Core/Settings/DeveloperSectionSplit.h"
#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/Records/AudioPriorityEntry.h"
#include "Core/Settings/Records/HubTilePreference.h"
#include "Core/Settings/Records/ProxyConfiguration.h"
#include "Core/Settings/Records/SavedSystemProxy.h"
#include "Core/Settings/Records/StoredSectionEntry.h"
#include "Core/Settings/Records/Threshold.h"
#include "Core/Settings/Records/WebSearch.h"

namespace {

template <typename Record> void decodeRecordsAs(const QByteArray& bytes)
{
    (void)Core::JsonRecords::decodeList<Record>(bytes);
    Core::JsonRecords::decode<Record>(bytes);
}

} // namespace

// Stored records come back from the settings file as JSON text.
TESSARY_FUZZ_TARGET(JsonRecords)
{
    const QByteArray bytes = fuzzBytes(data, size);
    decodeRecordsAs<Core::AudioPriorityEntry>(bytes);
    decodeRecordsAs<Core::HubTilePreference>(bytes);
    decodeRecordsAs<Core::ProxyConfiguration>(bytes);
    decodeRecordsAs<Core::SavedSystemProxy>(bytes);
    decodeRecordsAs<Core::StoredSectionEntry>(bytes);
    decodeRecordsAs<Core::Threshold>(bytes);
    decodeRecordsAs<Core::WebSearch>(bytes);
    Core::DeveloperSectionSplit::split(bytes, true);
    Core::DeveloperSectionSplit::renamedBindings(QJsonDocument::fromJson(bytes).array());
    return 0;
}
