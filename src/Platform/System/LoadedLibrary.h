#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace Base {
class Logger;
}

namespace Platform {

// A C library opened by its SONAME when something first needs it, rather than
// linked: a launch that never asks maps neither it nor what it pulls in. Kept
// open for the life of the app, since libraries built on GLib register types
// that cannot be unloaded.
//
// A binding is an aggregate whose members are `Function<&c_function>`, each
// function named once: its declaration in the library's header gives the
// pointer's type, and the compiler spells out its name for the look-up. Only
// the declaration is used, so the program never links to the library.
class LoadedLibrary {
public:
    template <typename Pointer, auto name> class Symbol;

    template <std::size_t length> struct SymbolName {
        char text[length + 1]{};
    };

    // The name of the function a declaration names, from the compiler's own
    // spelling of its template argument: "[with auto function = name; …]"
    // from gcc, "[function = &name]" from clang. Public, as clang checks the
    // alias below where it is used.
    template <auto function> static consteval std::string_view signatureOf() { return __PRETTY_FUNCTION__; }
    template <auto function> static consteval std::string_view nameOf()
    {
        std::string_view name = signatureOf<function>();
        name.remove_prefix(name.find("function = ") + std::string_view("function = ").size());
        name = name.substr(0, name.find_first_of(";]"));
        if (name.starts_with('&'))
            name.remove_prefix(1);
        // A C function declared inside a namespace (zbar's) keeps its bare name.
        if (const std::size_t colons = name.rfind("::"); colons != std::string_view::npos)
            name.remove_prefix(colons + 2);
        return name;
    }
    template <auto function> static consteval auto symbolNameOf()
    {
        constexpr std::string_view name = nameOf<function>();
        SymbolName<name.size()> spelled;
        for (std::size_t i = 0; i < name.size(); ++i)
            spelled.text[i] = name[i];
        return spelled;
    }

    template <auto function> using Function = Symbol<decltype(function), symbolNameOf<function>()>;

    // A symbol named as the library spells it, for what has no C declaration
    // to name it by (a C++ method, by its mangled name): `Symbol<Pointer,
    // spelled("…")>`.
    template <std::size_t size> static consteval SymbolName<size - 1> spelled(const char (&name)[size])
    {
        SymbolName<size - 1> spelling;
        for (std::size_t i = 0; i + 1 < size; ++i)
            spelling.text[i] = name[i];
        return spelling;
    }

    // The first call opens `soname` and binds every member of `Functions`;
    // every call gives the same functions, or nothing (said once in `log`)
    // when the library is not installed or lacks one of them.
    template <typename Functions> static const Functions* functions(const char* soname, const Base::Logger& log)
    {
        static const std::optional<Functions> bound = bindAll<Functions>(soname, log);
        return bound ? &*bound : nullptr;
    }

    // The same without keeping the result: opens and binds on every call.
    template <typename Functions> static std::optional<Functions> bindAll(const char* soname, const Base::Logger& log)
    {
        const std::optional<LoadedLibrary> library = open(soname, log);
        if (!library)
            return std::nullopt;
        bool complete = true;
        const Binder binder{*library, complete};
        // Braced members are initialised in order, each through the binder.
        Functions functions = bindEach<Functions>(binder, std::make_index_sequence<memberCount<Functions>()>());
        if (!reportBound(complete, soname, log))
            return std::nullopt;
        return functions;
    }

private:
    // Turns every braced initialiser into the member it meets.
    struct Binder {
        const LoadedLibrary& library;
        bool& complete;

        template <typename Pointer, auto name> operator Symbol<Pointer, name>() const
        {
            void* found = library.symbol(name.text);
            complete = complete && found;
            return Symbol<Pointer, name>(reinterpret_cast<Pointer>(found));
        }
    };

    explicit LoadedLibrary(void* handle) : m_handle(handle) {}

    template <typename Functions, std::size_t... index> static constexpr bool bindsWith(std::index_sequence<index...>)
    {
        return requires { Functions{((void)index, std::declval<const Binder&>())...}; };
    }
    template <typename Functions, std::size_t count = 1> static constexpr std::size_t memberCount()
    {
        if constexpr (bindsWith<Functions>(std::make_index_sequence<count>()))
            return memberCount<Functions, count + 1>();
        else
            return count - 1;
    }
    template <typename Functions, std::size_t... index>
    static Functions bindEach(const Binder& binder, std::index_sequence<index...>)
    {
        return Functions{((void)index, binder)...};
    }

    static std::optional<LoadedLibrary> open(const char* soname, const Base::Logger& log);
    static bool reportBound(bool bound, const char* soname, const Base::Logger& log);
    void* symbol(const char* name) const;

    void* m_handle = nullptr;
};

// A bound function, called like the function itself; empty until bound.
template <typename Pointer, auto name> class LoadedLibrary::Symbol {
public:
    Symbol() = default;
    operator Pointer() const { return m_pointer; }

private:
    friend class LoadedLibrary;
    explicit Symbol(Pointer pointer) : m_pointer(pointer) {}

    Pointer m_pointer = nullptr;
};

} // namespace Platform
