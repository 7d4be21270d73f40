// A dispatch table of commands: the ids a table answers are fixed when it is built, and each id
// gets its handler from the module that carries the command out. An id the table answers but no
// module handles yet logs once and counts as handled, so it goes no further down the dispatch.
#pragma once

#include <unordered_map>

class QVDocument;
class QVFrame;
class VView;
class wxEvent;

// What a command handler is given: the frame it came from (null: the main frame), the event, its
// id, the current view (null when none is open) and the modifier keys (1 Control, 2 Shift).
struct QVCommand
{
    QVFrame* frame;
    wxEvent& event;
    int id;
    VView* view;
    int modifiers;
};

// Returns whether the command counts as handled; most handlers return true whatever they did.
typedef bool (*QVCommandFunc)(QVDocument& document, const QVCommand& command);

class QVCommandMap
{
public:
    explicit QVCommandMap(const wchar_t* name) : m_name(name) {}

    // Ids the table answers, with no handler yet.
    void Declare(int id);
    void DeclareRange(int first, int last);

    // Gives a declared id its handler (a later call replaces it). False, with an assertion logged,
    // for an id the table does not answer: the tables are the program's own lists.
    bool Set(int id, QVCommandFunc func);
    bool Answers(int id) const { return m_entries.count(id) != 0; }
    bool IsHandled(int id) const;  // declared and given a handler

    // False when the table does not answer the id; otherwise the handler's result, or true after
    // logging once that the id has no handler.
    bool Run(QVDocument& document, const QVCommand& command);

private:
    struct Entry
    {
        QVCommandFunc func = nullptr;
        bool logged = false;
    };
    const wchar_t* m_name;  // in log lines
    std::unordered_map<int, Entry> m_entries;
};
