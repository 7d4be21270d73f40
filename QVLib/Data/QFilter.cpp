// A chained record predicate.
#include "QFilter.h"

#include "VGlobals.h"

QFilter::QFilter(QFilterFunc predicate, void* data)
{
    QV_ASSERT(predicate != nullptr, wxT("QFilter"));
    if (!predicate)
        return;
    m_predicate = predicate;
    m_data = data;
}

bool QFilter::IsOk(QData& record, void* data)
{
    // Iterative, so that a long chain cannot exhaust the stack.
    for (QFilter* filter = this; filter; filter = filter->m_next)
    {
        if (!filter->m_predicate || !filter->m_predicate(record, data))
            return false;
        if (filter->m_next)
            data = filter->m_next->m_data;
    }
    return true;
}
