// The brew log: copies of brewed recipes kept in a folder of their own among the local or
// cloud recipes.
#pragma once

class QData;
class QVDocument;
class VView;
class wxString;

class QVBrewLog
{
public:
    explicit QVBrewLog(QVDocument& document);

    // The recipe open in an editor into the brew log (the brewer confirms the name); the
    // recipe's version is never changed here. False when the brewer cancelled or the copy was
    // not stored.
    bool CopyToBrewLog(QData& recipe);
    bool DoAddToBrewLog(VView* view, int mods);  // the selected recipe; false without a list
    // Inserts a copy of `recipe` (named `name` when given) into the brew-log folder of the local
    // or cloud recipes, making the folder first (a step of its own) when none has the option's
    // name; with `setVersion` the recipe in `table` takes `version` in the copy's step. True when
    // the copy was stored.
    bool AddRecipeToBrewLog(QData& table, QData& recipe, bool cloud, bool setVersion,
                            double version, wxString* name);

private:
    QVDocument& m_doc;
};
