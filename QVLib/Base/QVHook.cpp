// The program-wide list of hooks: every QVHook constructed by name enters it and leaves it when
// destroyed, so that a test can name the hooks no module has set, and empty them all for a while.
#include "QVHook.h"

#include <algorithm>

// A function-local list, made by the first hook that enters it: it is then destroyed after every
// static hook, since those finish their construction after it.
std::vector<const QVHookBase*>& QVHookBase::List()
{
    static std::vector<const QVHookBase*> hooks;
    return hooks;
}

QVHookBase::QVHookBase(const wchar_t* name) : m_name(name), m_listed(true)
{
    List().push_back(this);
}

QVHookBase::~QVHookBase()
{
    if (!m_listed)
        return;
    std::vector<const QVHookBase*>& hooks = List();
    const auto found = std::find(hooks.begin(), hooks.end(), this);
    QV_ASSERT(found != hooks.end(), wxT("QVHook"));
    if (found != hooks.end())
        hooks.erase(found);
}

const std::vector<const QVHookBase*>& QVHookBase::All()
{
    return List();
}

std::vector<const wchar_t*> QVHookBase::UnsetNames()
{
    std::vector<const wchar_t*> names;
    for (const QVHookBase* hook : List())
        if (!hook->IsSet())
            names.push_back(hook->Name());
    return names;
}

QVHookBase::Emptied::Emptied()
{
    // The list holds the hooks as their holders made them: none is a const object.
    for (const QVHookBase* hook : List())
        m_kept.emplace_back(hook, const_cast<QVHookBase*>(hook)->EmptyKeeping());
}

QVHookBase::Emptied::~Emptied()
{
    // A hook destroyed meanwhile has left the list: its holder is gone and nothing is put back.
    const std::vector<const QVHookBase*>& hooks = List();
    for (const auto& kept : m_kept)
        if (std::find(hooks.begin(), hooks.end(), kept.first) != hooks.end())
            kept.second();
}
