// The data of an undo record of the recipe editor: its item table and the clone it may hold, made
// with the record and freed with it.
#include "Recipe/QVRecipeUndo.h"

#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"

namespace
{
constexpr int UNDO_GROWTH = 32;
}  // namespace

QVRecipeUndo::QVRecipeUndo(int operation, QDb* db)
    : m_operation(operation), m_items(std::make_unique<QData>(
                                  db, db ? db->NewTable(M_R_UNDO_INGREDIENT, M_R_UNDO_INGREDIENT,
                                                        L"Undo", true, UNDO_GROWTH)
                                         : 0))
{
}

QVRecipeUndo::~QVRecipeUndo()
{
    if (m_items->IsValid())
    {
        m_items->TEmpty(false);  // frees the items only when the table owns them
        m_items->Free();
    }
    if (m_cloneId > 0 && m_cloneDb)
    {
        QData clone(m_cloneDb, m_cloneId);
        if (clone.IsValid())
            clone.Free();
    }
}
