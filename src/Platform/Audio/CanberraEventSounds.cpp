#include "Platform/Audio/CanberraEventSounds.h"

#include "Base/Log/Logger.h"
#include "Base/Threads/SerialQueue.h"
#include "Platform/Audio/CanberraFunctions.h"

namespace Platform::Linux {

// Made on the queue by the first sound; destroyed by whichever of the owner
// and the queued sounds lets go last.
struct CanberraEventSounds::Context {
    ca_context* context = nullptr;
    bool tried = false;

    ~Context()
    {
        if (context)
            CanberraFunctions::loaded()->contextDestroy(context);
    }

    ca_context* opened()
    {
        if (tried)
            return context;
        tried = true;
        const CanberraFunctions* canberra = CanberraFunctions::loaded();
        if (!canberra)
            return nullptr;
        if (const int failure = canberra->contextCreate(&context); failure != CA_SUCCESS) {
            CanberraFunctions::log().notice("No event sounds: {}", Base::pub(canberra->strerror(failure)));
            context = nullptr;
            return nullptr;
        }
        canberra->withProperties({{CA_PROP_APPLICATION_NAME, "Tessary"}, {CA_PROP_APPLICATION_ID, "com.tessary.app"}},
                                 [&](ca_proplist* properties) { canberra->contextChangeProps(context, properties); });
        return context;
    }
};

CanberraEventSounds::CanberraEventSounds()
    : m_context(std::make_shared<Context>())
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.sound.events")))
{
}

CanberraEventSounds::~CanberraEventSounds() = default;

void CanberraEventSounds::play(const QString& eventId)
{
    m_queue->async([context = m_context, id = eventId.toUtf8()] {
        ca_context* opened = context->opened();
        if (!opened)
            return;
        const CanberraFunctions& canberra = *CanberraFunctions::loaded();
        int failure = CA_SUCCESS;
        canberra.withProperties({{CA_PROP_EVENT_ID, id.constData()}}, [&](ca_proplist* properties) {
            failure = canberra.contextPlay(opened, 0, properties, nullptr, nullptr);
        });
        if (failure != CA_SUCCESS)
            CanberraFunctions::log().info("The {} sound was not played: {}", Base::pub(id.constData()), Base::pub(canberra.strerror(failure)));
    });
}

} // namespace Platform::Linux
