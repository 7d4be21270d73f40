// A record predicate with its user data, chained to further filters: a chain passes a record when
// every filter of it passes. Lists, searches and choosers make filters to fill result tables.
#pragma once

#include "QObject.h"

class QData;

typedef bool (*QFilterFunc)(QData& record, void* userData);

class QFilter : public QObject
{
public:
    // The predicate is required; a filter made without one passes no record.
    QFilter(QFilterFunc predicate, void* data);
    ~QFilter() override = default;

    // The predicate with `data`, then, while they pass, each next filter with its own user data.
    bool IsOk(QData& record, void* data);
    QFilter* GetNext() const { return m_next; }
    void SetNext(QFilter* next) { m_next = next; }  // not owned
    void* GetData() const { return m_data; }

private:
    void* m_data = nullptr;     // handed to the predicate; not owned
    QFilter* m_next = nullptr;  // not owned
    QFilterFunc m_predicate = nullptr;
};
