// One record of the recipe editor's undo list: what a command changed, so that the undo command
// can take it back. The editor fills and replays it; the recipe's own operations that add
// ingredients (mead nutrients) fill one as well. The same class is the ingredient clipboard.
#pragma once

#include <memory>
#include <vector>

class QData;
class QDb;

class QVRecipeUndo
{
public:
    // A record of `operation` (a command id, 0 for the clipboard) with an empty item table in
    // `db` that owns its items; a creator that lists items staying in the recipe turns that off.
    QVRecipeUndo(int operation, QDb* db);
    // Empties the item table (freeing the items only when it owns them), frees the table, and
    // frees the whole-recipe clone when one is held.
    ~QVRecipeUndo();
    QVRecipeUndo(const QVRecipeUndo&) = delete;
    QVRecipeUndo& operator=(const QVRecipeUndo&) = delete;

    int m_operation;
    std::unique_ptr<QData> m_items;     // table 9122 "Undo"
    std::vector<double> m_savedValues;  // one per item, for operations that restore amounts;
                                        // an amount or time step's value before it
    int m_savedRow = 0;                 // the list row first selected, -1 for none
    int m_itemId = 0;                   // the one ingredient the operation changed
    int m_cloneId = 0;                  // a whole-recipe clone, with its database
    QDb* m_cloneDb = nullptr;
};
