// The tables report templates and brew sheets print of a recipe: its ingredients by kind, or by
// the point of the brew day they go in (mash, boil, fermenter ...), its profiles and its colour.
// The tables are temporary and never own the items, which stay in the ingredient list.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "Tables/QVTableFrame.h"

namespace
{
constexpr int TABLE_GROWTH = 32;

constexpr int NO_USE = -1;  // the item is not of the kind

// What decides an item's phase, read once.
struct ItemUse
{
    explicit ItemUse(QData& item)
        : type(item.GetType()), hop(type == RT_HOPS ? item.GetInt(F_H_USE) : NO_USE),
          grain(type == RT_GRAIN ? item.GetInt(F_G_USE) : NO_USE),
          misc(type == RT_MISC ? item.GetInt(F_M_USE) : NO_USE),
          agent(type == RT_MISC && item.GetInt(F_M_TYPE) == QVMisc::WATER_AGENT),
          secondaryYeast(type == RT_YEAST && item.GetInt(F_Y_SECONDARY) != 0)
    {
    }
    // Goes in at the second stage: it moves to the primary with a one-stage fermentation.
    bool Secondary() const
    {
        return secondaryYeast || misc == QVMisc::USE_SECONDARY || grain == QVGrain::USE_SECONDARY;
    }
    int type, hop, grain, misc;
    bool agent, secondaryYeast;
};

// Whether the selection `selector` takes the item; `oneStage` for a one-stage fermentation.
bool Takes(int selector, const ItemUse& u, bool oneStage)
{
    switch (selector)
    {
    case F_R_MASH_INGREDIENTS:
        // Salts of the mash water are prepared with the water; the sparge's go with the mash.
        return u.hop == QVHops::USE_MASH || u.grain == QVGrain::USE_MASH ||
               (u.misc == QVMisc::USE_MASH && !u.agent) || u.misc == QVMisc::USE_SPARGE;
    case F_R_SPARGE_INGREDIENTS:
        return u.grain == QVGrain::USE_SPARGE;
    case F_R_STEEP_INGREDIENTS:
        return u.grain == QVGrain::USE_STEEP;
    case F_R_BOIL_INGREDIENTS:
        return u.grain == QVGrain::USE_BOIL || u.hop == QVHops::USE_BOIL ||
               u.misc == QVMisc::USE_BOIL;
    case F_R_STEEP_HOPS:
        return u.hop == QVHops::USE_WHIRLPOOL || u.grain == QVGrain::USE_WHIRLPOOL ||
               u.misc == QVMisc::USE_WHIRLPOOL;
    case F_R_FIRST_WORT_HOPS:
        return u.hop == QVHops::USE_FIRST_WORT;
    case F_R_PRIMARY_INGREDIENTS:
        return u.misc == QVMisc::USE_PRIMARY || (oneStage && u.Secondary());
    case F_R_SECONDARY_INGREDIENTS:
        return !oneStage && u.Secondary();
    case F_R_BOTTLING_INGREDIENTS:
        return u.hop == QVHops::USE_DRY || u.misc == QVMisc::USE_BOTTLING ||
               u.grain == QVGrain::USE_BOTTLING;
    case F_R_WATER_PREP:
        return u.type == RT_WATER || (u.agent && u.misc == QVMisc::USE_MASH);
    case F_R_FERMENT_INGREDIENTS:
        return u.grain == QVGrain::USE_PRIMARY || (u.type == RT_YEAST && !u.secondaryYeast);
    default:
        return false;
    }
}

// Selections that exist only where there is a mash.
bool MashOnly(int selector)
{
    return selector == F_R_MASH_INGREDIENTS || selector == F_R_SPARGE_INGREDIENTS ||
           selector == F_R_FIRST_WORT_HOPS;
}

// The ingredient kinds of the report tags, and the profiles with the name printed for them.
struct KindTag
{
    int field;
    int recordType;
};
const KindTag KIND_TAGS[] = {{F_R_HOPS, RT_HOPS},
                             {F_R_FERMENTABLES, RT_GRAIN},
                             {F_R_MISCS, RT_MISC},
                             {F_R_WATERS, RT_WATER},
                             {F_R_YEASTS, RT_YEAST}};
struct ProfileTag
{
    int field;
    int object;
    int name;
};
const ProfileTag PROFILE_TAGS[] = {{F_R_REPORT_STYLE, F_R_STYLE, F_R_STYLE_NAME},
                                   {F_R_REPORT_EQUIPMENT, F_R_EQUIPMENT, F_R_EQUIPMENT_NAME},
                                   {F_R_REPORT_MASH, F_R_MASH, F_R_MASH_NAME}};

int KindOf(int field)
{
    for (const KindTag& tag : KIND_TAGS)
        if (tag.field == field)
            return tag.recordType;
    return 0;
}

const ProfileTag* ProfileOf(int field)
{
    for (const ProfileTag& tag : PROFILE_TAGS)
        if (tag.field == field)
            return &tag;
    return nullptr;
}

// Writes a table through the document's export when the recipe's database has a document and
// the table is not empty; nothing otherwise.
void ExportTable(QData& recipe, QStream& stream, int labelId, QData& table)
{
    QDocument* document = recipe.GetDb()->GetDocument();
    if (document && table.IsTable() && table.TGetSize() > 0)
        QVTableFrame::GetLinks().exportAnyTable(*document, stream, labelId, table);
}

// A new table not owning its items; the items of the recipe's list that `take` accepts are
// appended in list order.
template <typename Take>
int NewSelection(QData& recipe, int tableId, int itemType, const wxString& name, Take take)
{
    QDb* db = recipe.GetDb();
    QData table(db,
                db->NewTable(tableId, itemType, name.wc_str(), /*ownData=*/false, TABLE_GROWTH));
    for (int id : QVRecipe::IngredientIds(recipe))
    {
        QData item(db, id);
        if (item.IsValid() && take(item))
            table.TAdd(id);
    }
    return table.GetId();
}

void WriteColorSwatch(QStream& stream, QData& recipe)
{
    if (!stream.IsHTML())
    {
        wxString colour;
        recipe.GetField(F_R_EST_COLOR, colour, 0);
        stream.WriteTrans(colour);
        return;
    }
    wxString rgb;
    recipe.GetField(F_R_RGB_COLOR, rgb, 0);
    stream.Write(wxT("<TABLE><TD BGCOLOR=\"") + rgb + wxT("\"><FONT COLOR=\"") + rgb +
                 wxT("\"> Color </FONT></TD></TABLE>"));
}
}  // namespace

const wxArrayInt& QVRecipe::IngSort()
{
    // Built once, by the first caller of any database; the ids are the generic ingredient keys.
    static const wxArrayInt keys = []
    {
        wxArrayInt k;
        for (int id : {F_ING_ORDER, F_ING_TYPE, -F_ING_AMOUNT})
            k.Add(id);
        return k;
    }();
    return keys;
}

const wxArrayInt& QVRecipe::BottleSort()
{
    static const wxArrayInt keys = []
    {
        wxArrayInt k;
        for (int id : {F_ING_TYPE, F_ING_NAME})
            k.Add(id);
        return k;
    }();
    return keys;
}

QVHook<bool(QDocument&, QData&, QStream&, bool)> QVRecipe::SaveXMLHook{L"QVRecipe::SaveXMLObject"};

int QVRecipe::FilterIngredients(QData& recipe, int recordType, int itemType)
{
    wxString name;
    QGetRes()->GetShortMenuName(recordType, name);
    const int id = NewSelection(recipe, itemType, itemType, name,
                                [recordType](QData& item) { return item.GetType() == recordType; });
    QData table(recipe.GetDb(), id);
    table.TSort(IngSort());
    return id;
}

int QVRecipe::GetSelectedIngredients(QData& recipe, int selector)
{
    QDb* db = recipe.GetDb();
    QData list(db, recipe.GetObject(F_R_INGREDIENTS));
    const bool oneStage = recipe.GetInt(F_R_STAGES) == 1;
    const bool applies = !MashOnly(selector) || QVRecipe::HasMashFunc(recipe) != 0;
    const int id = NewSelection(recipe, F_R_INGREDIENTS, list.TGetType(), list.TGetName(),
                                [&](QData& item)
                                { return applies && Takes(selector, ItemUse(item), oneStage); });
    QData table(db, id);
    table.TSort(selector == F_R_BOTTLING_INGREDIENTS ? BottleSort() : IngSort());
    return id;
}

void QVRecipe::SpecialTableFunc(QStream& stream, QData& recipe, int fieldId)
{
    QDb* db = recipe.GetDb();
    if (const int kind = KindOf(fieldId))
    {
        // XML writes the kind's own elements; a printout the mixed list's print columns.
        const int itemType = stream.IsXML() ? kind : M_GROUP_INGREDIENTS;
        QData table(db, FilterIngredients(recipe, kind, itemType));
        ExportTable(recipe, stream, fieldId, table);
        table.Free();
    }
    else if (const ProfileTag* profile = ProfileOf(fieldId))
    {
        QData record(db, recipe.GetObject(profile->object));
        QDocument* document = db->GetDocument();
        if (!stream.IsXML())
        {
            wxString name;
            recipe.GetField(profile->name, name, 0);
            stream.WriteTrans(name);
        }
        else if (document && record.IsValid())
            SaveXMLHook(*document, record, stream, /*prolog=*/false);
    }
    else if (fieldId == F_R_REPORT_MASH_STEPS && HasMashFunc(recipe))
    {
        QData mash(db, recipe.GetObject(F_R_MASH));
        QData steps(db, mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
        ExportTable(recipe, stream, fieldId, steps);
    }
    else if (fieldId == F_R_COLOR_SWATCH)
        WriteColorSwatch(stream, recipe);
}

void QVRecipe::SpecialIngredientFunc(QStream& stream, QData& recipe, int fieldId)
{
    QData table(recipe.GetDb(), GetSelectedIngredients(recipe, fieldId));
    ExportTable(recipe, stream, fieldId, table);
    if (fieldId == F_R_WATER_PREP && table.TGetSize() > 0 && HasMashFunc(recipe))
    {
        // A line of its own: a break in HTML, a line end in a text report.
        const wxString lineEnd = stream.IsHTML() ? wxT("<br>") : wxT("\n");
        stream.Write(lineEnd);
        stream.WriteTrans(QGetRes()->GetString(S_WATER_PREP_NOTE));
        stream.Write(lineEnd);
    }
    table.Free();
}
