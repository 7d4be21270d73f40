// A named, typed function pointer through which a lower floor calls work that a higher floor (or
// a later part of the same floor) provides, and the program-wide list of such hooks. Until a module
// sets a hook, calling it logs once that nothing provides it and gives the empty result: false, 0,
// null or nothing.
#pragma once

#include "VGlobals.h"

#include <functional>
#include <utility>
#include <vector>

// What every hook shares, whatever its signature: its name, whether it is set, and its place in
// the program-wide list. Hooks are static or long-lived objects; the list is built while they are
// constructed (static initialisation or the GUI thread) and is not guarded.
class QVHookBase
{
public:
    const wchar_t* Name() const { return m_name; }
    virtual bool IsSet() const = 0;

    // Every hook alive that was constructed by name (copies are not listed), in the order of
    // construction. The hooks stay owned by their holders.
    static const std::vector<const QVHookBase*>& All();
    // The names of the listed hooks that nothing has set yet.
    static std::vector<const wchar_t*> UnsetNames();

    // While it lives, every hook listed when it was made is empty; when it goes, each of them
    // still listed gets back the function it had, whatever was set meanwhile. Hooks made
    // meanwhile are left as they are. For a test that must see what a module list sets by
    // itself. GUI thread only.
    class Emptied
    {
    public:
        Emptied();
        ~Emptied();
        Emptied(const Emptied&) = delete;
        Emptied& operator=(const Emptied&) = delete;

    private:
        // Each emptied hook and what puts its function back.
        std::vector<std::pair<const QVHookBase*, std::function<void()>>> m_kept;
    };

protected:
    explicit QVHookBase(const wchar_t* name);
    // A copy is a saved value (a test's snapshot to restore later), not a slot of the program:
    // it keeps the name but is not listed.
    QVHookBase(const QVHookBase& other) : m_name(other.m_name), m_listed(false) {}
    QVHookBase& operator=(const QVHookBase&) { return *this; }  // the target stays as listed
    ~QVHookBase();

    // Empties the hook; the result sets it back to the function it had.
    virtual std::function<void()> EmptyKeeping() = 0;

private:
    static std::vector<const QVHookBase*>& List();

    const wchar_t* m_name;  // static text, not owned
    bool m_listed;          // in List() until destroyed
};

template <typename Signature> class QVHook;

template <typename Result, typename... Args> class QVHook<Result(Args...)> : public QVHookBase
{
public:
    typedef Result (*Func)(Args...);

    explicit QVHook(const wchar_t* name) : QVHookBase(name) {}

    void Set(Func func) { m_func = func; }  // null empties the hook again
    Func Get() const { return m_func; }     // null while nothing provides it
    bool IsSet() const override { return m_func != nullptr; }

    // GUI thread only (the log-once flag is not guarded).
    Result operator()(Args... args) const
    {
        if (m_func)
            return m_func(std::forward<Args>(args)...);
        if (!m_logged)
        {
            m_logged = true;
            DLog(wxT("%s: not provided by any module of this build"), Name());
        }
        return Result();
    }

protected:
    std::function<void()> EmptyKeeping() override
    {
        const Func kept = m_func;
        m_func = nullptr;
        return [this, kept] { m_func = kept; };
    }

private:
    Func m_func = nullptr;
    mutable bool m_logged = false;
};
