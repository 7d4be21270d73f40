// The command tables of the document: declared ids, their handlers and the one log line of an id
// without a handler.
#include "Shell/QVCommandMap.h"

#include "VGlobals.h"

// Declaring puts ids into m_entries, Set attaches handlers to them and Run looks them up, so an id
// must be declared before Set accepts it.
void QVCommandMap::Declare(int id)
{
    // An id already present keeps its entry, handler included, because emplace does not overwrite.
    m_entries.emplace(id, Entry());
}

void QVCommandMap::DeclareRange(int first, int last)
{
    // Both ends count: 5 to 7 declares three ids, 7 to 5 none.
    for (int id = first; id <= last; ++id)
        Declare(id);
}

bool QVCommandMap::Set(int id, QVCommandFunc func)
{
    auto it = m_entries.find(id);
    QV_ASSERT(it != m_entries.end(), m_name);
    if (it == m_entries.end())
    {
        DLog(wxT("%s: command %d is not one of this table's"), m_name, id);
        return false;
    }
    it->second.func = func;
    return true;
}

bool QVCommandMap::IsHandled(int id) const
{
    auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.func;
}

bool QVCommandMap::Run(QVDocument& document, const QVCommand& command)
{
    auto it = m_entries.find(command.id);
    if (it == m_entries.end())
        return false;
    // Taken by reference so that the logged flag set below lasts into later calls.
    Entry& entry = it->second;
    if (entry.func)
        return entry.func(document, command);
    if (!entry.logged)
    {
        entry.logged = true;
        DLog(wxT("%s: no module handles command %d in this build"), m_name, command.id);
    }
    return true;
}
