/*
 * Builds each shared object on first read and keeps it under its provider's address. An object is
 * recorded only after its factory returns, so those it read meanwhile stand before it in m_owned.
 */
#include "core/appcontext.h"

#include <stdexcept>

AppContext::~AppContext()
{
    // Popped one by one, since a vector does not promise the order in which it destroys its
    // elements.
    while (!m_owned.empty())
        m_owned.pop_back();
}

void *AppContext::instance(const void *key, const char *name,
                           const std::function<std::shared_ptr<void>()> &create)
{
    if (void *existing = m_instances.value(key))
        return existing;
    // A provider that reads itself while being built would otherwise recurse without end.
    if (m_building.contains(key))
        throw std::logic_error(std::string("provider depends on itself: ") + name);

    m_building.append(key);
    std::shared_ptr<void> object;
    try {
        object = create();
    } catch (...) {
        // Without this, a later read after a failed build would be reported as a cycle.
        m_building.removeOne(key);
        throw;
    }
    m_building.removeOne(key);
    if (!object)
        throw std::logic_error(std::string("provider built nothing: ") + name);

    m_instances.insert(key, object.get());
    m_owned.push_back(std::move(object));
    return m_instances.value(key);
}

void AppContext::setOverride(const void *key, const char *name, Factory factory)
{
    if (m_instances.contains(key))
        throw std::logic_error(std::string("provider overridden after its first read: ") + name);
    m_overrides.insert(key, std::move(factory));
}
