#pragma once

#include <type_traits>
#include <unordered_map>

namespace Shell {

// What the directory takes: an interface of Shell/Services, abstract and
// deleted through its base, never a concrete class of the feature that
// implements it (the include rules test checks the folder by name, and each
// ask). Held where a service is provided, where its type is always whole; a
// ref or find of anything else finds nothing.
template <typename Type>
concept ServiceInterface = std::is_abstract_v<Type> && std::has_virtual_destructor_v<Type>;

// The one-to-one asks between features. A feature provides each service it
// lends others at `install`, as one of the narrow interfaces beside this
// header; a feature that needs one holds a `ServiceRef` and resolves it on
// first use, once every module is installed. Keyed by the interface's type:
// a build without the providing feature simply finds nothing.
class ServiceDirectory {
public:
    ServiceDirectory() = default;
    ServiceDirectory(const ServiceDirectory&) = delete;
    ServiceDirectory& operator=(const ServiceDirectory&) = delete;

    // One provider per interface: a second is a slip of the composition, so
    // the first stays and the log names the interface. The interface is
    // always written out, never deduced from the provider.
    template <ServiceInterface Interface> void provide(std::type_identity_t<Interface>& service)
    {
        if (!m_services.try_emplace(key<Interface>(), &service).second)
            refuseSecondProvider(__PRETTY_FUNCTION__);
    }

    // The provider, or nothing when no installed feature provides one.
    template <typename Interface> Interface* find() const
    {
        const auto found = m_services.find(key<Interface>());
        return found == m_services.end() ? nullptr : static_cast<Interface*>(found->second);
    }

    // Every module is installed: what is provided now is all there will be.
    void seal() { m_sealed = true; }
    bool isSealed() const { return m_sealed; }

private:
    // `signature` is the refused provide's, which names its interface.
    static void refuseSecondProvider(const char* signature);

    // One address per interface type, the same in every translation unit.
    template <typename Interface> static const void* key()
    {
        static const char tag = 0;
        return &tag;
    }

    std::unordered_map<const void*, void*> m_services;
    bool m_sealed = false;
};

// A service another feature provides, looked up when first used. Before the
// directory is sealed (while modules are still installed) nothing is kept, so
// a use during install cannot pin an absence that a later module would fill.
template <typename Interface> class ServiceRef {
public:
    explicit ServiceRef(const ServiceDirectory& directory)
        : m_directory(&directory)
    {
    }

    // The provider, or nullptr when the build has none.
    Interface* get() const
    {
        if (m_resolved)
            return m_service;
        m_service = m_directory->find<Interface>();
        m_resolved = m_directory->isSealed();
        return m_service;
    }
    Interface* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    const ServiceDirectory* m_directory;
    mutable Interface* m_service = nullptr;
    mutable bool m_resolved = false;
};

} // namespace Shell
