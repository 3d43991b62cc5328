#pragma once

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class AppContext;

// How to build one shared object of the app: a service, a controller, a state holder. A
// provider is a constant declared next to the type it builds, for example
//
//     inline constexpr Provider<QueryCache> queryCacheProvider{
//         "queryCache", [](AppContext &) { return std::make_shared<QueryCache>(); }};
//
// and its object is created by AppContext::read on first use, then kept for the life of the
// context. Adding a controller therefore needs no change here.
template <typename T>
struct Provider
{
    using Type = T;
    using Create = std::shared_ptr<T> (*)(AppContext &);

    const char *name;
    Create create;
};

// Owns the app's shared services and controllers and hands them to pages. Tests build one
// and override the providers they need with fakes before anything reads them.
class AppContext
{
public:
    AppContext() = default;
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;
    // Destroys the shared objects in the reverse order of their creation, so an object never
    // outlives one it read while being built.
    ~AppContext();

    template <typename T>
    T &read(const Provider<T> &provider)
    {
        return *static_cast<T *>(instance(&provider, provider.name, [&] {
            return std::shared_ptr<void>(build(provider));
        }));
    }

    template <typename T>
    bool isCreated(const Provider<T> &provider) const
    {
        return m_instances.contains(&provider);
    }

    // Builds the provider's object with factory instead. Only before its first read.
    template <typename T>
    void override(const Provider<T> &provider,
                  std::type_identity_t<std::function<std::shared_ptr<T>(AppContext &)>> factory)
    {
        setOverride(&provider, provider.name, [factory = std::move(factory)](AppContext &context) {
            return std::shared_ptr<void>(factory(context));
        });
    }

    // Hands out an object that the caller owns and keeps alive longer than the context.
    template <typename T>
    void overrideWith(const Provider<T> &provider, std::type_identity_t<T> &object)
    {
        override<T>(provider, [&object](AppContext &) {
            return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
        });
    }

private:
    using Factory = std::function<std::shared_ptr<void>(AppContext &)>;

    template <typename T>
    std::shared_ptr<T> build(const Provider<T> &provider)
    {
        const auto found = m_overrides.constFind(&provider);
        if (found != m_overrides.constEnd())
            return std::static_pointer_cast<T>((*found)(*this));
        return provider.create(*this);
    }

    void *instance(const void *key, const char *name, const std::function<std::shared_ptr<void>()> &create);
    void setOverride(const void *key, const char *name, Factory factory);

    QHash<const void *, Factory> m_overrides;
    QHash<const void *, void *> m_instances;
    // Creation order, for destruction in reverse.
    std::vector<std::shared_ptr<void>> m_owned;
    QList<const void *> m_building;
};
