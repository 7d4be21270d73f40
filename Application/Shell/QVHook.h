// A named, typed function pointer through which the shell calls work that a module above it (or a
// later part of the shell) provides. Until a module sets it, calling the hook logs once that
// nothing provides it and gives the empty result: false, 0, null or nothing.
#pragma once

#include "VGlobals.h"

#include <utility>

template <typename Signature> class QVHook;

template <typename Result, typename... Args> class QVHook<Result(Args...)>
{
public:
    typedef Result (*Func)(Args...);

    explicit QVHook(const wchar_t* name) : m_name(name) {}

    void Set(Func func) { m_func = func; }  // null empties the hook again
    Func Get() const { return m_func; }     // null while nothing provides it
    bool IsSet() const { return m_func != nullptr; }

    // GUI thread only (the log-once flag is not guarded).
    Result operator()(Args... args) const
    {
        if (m_func)
            return m_func(std::forward<Args>(args)...);
        if (!m_logged)
        {
            m_logged = true;
            DLog(wxT("%s: not provided by any module of this build"), m_name);
        }
        return Result();
    }

private:
    const wchar_t* m_name;
    Func m_func = nullptr;
    mutable bool m_logged = false;
};
