// The texts a recipe travels in: the one-recipe native XML text (8744), the cloud summary
// (10501), and the small recipe operations that go with exchange: the yeast's name, the
// inventory date, the first primary yeast and the water-agent default of a read recipe.
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <wx/datetime.h>

namespace
{
// The cloud summary's keys and the fields they carry, in the order the service reads them. The
// boil size goes as "boisize": the service expects that spelling in uploads.
struct SummaryKey
{
    const wchar_t* key;
    int field;
};
const SummaryKey RecipeSummaryKeys[] = {
    {L"name", F_RECIPE_NAME},
    {L"qvmx", F_R_QVMX},
    {L"stylename", F_R_STYLE_NAME},
    {L"type", F_R_TYPE},
    {L"brewer", F_R_BREWER},
    {L"batchsize", F_R_BATCH_SIZE_SHOWN},
    {L"estog", F_R_EST_OG},
    {L"estfg", F_R_EST_FG},
    {L"ibu", F_R_IBU},
    {L"color", F_R_CLOUD_COLOR},
    {L"mashname", F_R_MASH_NAME},
    {L"stylenum", F_R_STYLE_DISPLAY_NUMBER},
    {L"styleguide", F_R_STYLE_GUIDE},
    {L"equipname", F_R_EQUIPMENT_NAME},
    {L"fermentname", F_R_AGE_NAME},
    {L"carbname", F_R_CARB_NAME},
    {L"efficiency", F_R_EFFICIENCY},
    {L"boisize", F_R_BOIL_SIZE},
    {L"boiltime", F_R_BOIL_TIME},
    {L"tasterating", F_R_TASTE_RATING},
    {L"abv", F_R_EST_ABV},
    {L"price", F_R_TOTAL_COST},
    {L"folderid", F_FOLDER_ID},
    {L"id", F_CLOUDID},
    {L"mtime", F_MOD},
    {L"private", F_R_PRIVATE},
    {L"isfolder", F_R_ISFOLDER},
    {nullptr, 0},
};

// The table around the recipe in its native XML text.
constexpr int QVMX_TABLE_ID = 123;

// 1 February 1992 00:00 local time: the inventory date of a recipe whose ingredients were never
// taken from the inventory.
wxDateTime NeverTakenDate()
{
    return wxDateTime(1, wxDateTime::Feb, 1992, 0, 0, 0, 0);
}

// Each item of the recipe's ingredient list in order until `visit` returns true; false when
// no item stopped the walk.
template <typename Visit> bool AnyIngredient(QData& recipe, Visit visit)
{
    for (int id : QVRecipe::IngredientIds(recipe))
    {
        QData item(recipe.GetDb(), id);
        if (item.IsValid() && visit(item))
            return true;
    }
    return false;
}
}  // namespace

std::vector<int> QVRecipe::IngredientIds(QData& recipe)
{
    std::vector<int> ids;
    QData list(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS));
    if (list.IsValid() && list.IsTable())
        list.TGetItems(ids);
    return ids;
}

void QVRecipe::QVMXFunc(QData& recipe, wxString& text)
{
    text.clear();
    QDb* db = recipe.GetDb();
    if (!recipe.IsValid() || !db)
        return;
    // A table that does not own its items: freeing it leaves the recipe where it was.
    QData table(db, db->NewTable(QVMX_TABLE_ID, RT_RECIPE, L"Recipes", false, 32));
    table.BaseTAdd(recipe.GetId());
    QStream stream;
    stream.OpenOutputString(text, QSTREAM_XML);
    table.WriteTable(stream);
    stream.GetOutputString(text);
    table.Free();
}

void QVRecipe::JSONFunc(QData& recipe, wxString& text)
{
    // Texts are written as character entities first, as the service's pages show them; the
    // native XML text carries its own entities and is only escaped.
    QStream entities;
    entities.OpenOutputString(wxEmptyString, QSTREAM_XML);
    // Reading the bitterness writes each hop's own IBU and share; the recipe text comes before
    // the "ibu" key, so it would otherwise carry the hops of the previous read.
    recipe.GetDouble(F_R_IBU);
    text = wxT("{");
    for (const SummaryKey* k = RecipeSummaryKeys; k->key && k->field; ++k)
    {
        if (k != RecipeSummaryKeys)
            text += wxT(",");
        wxString value, escaped;
        if (!recipe.GetField(k->field, value, QV_TEXT_STORAGE))
            value.clear();
        if (recipe.IsText(k->field))
        {
            if (k->field != F_R_QVMX)
                value = entities.Trans(value);
            QData::JSONEscape(value, escaped);
            value = escaped;
        }
        text << wxT("\"") << k->key << wxT("\":\"") << value << wxT("\"");
    }
    text += wxT("}");
}

void QVRecipe::YeastNameFunc(QData& recipe, wxString& text)
{
    QData yeast(recipe.GetDb(), GetFirstYeast(recipe));
    if (yeast.IsValid())
        yeast.GetField(F_ING_LONG_NAME, text, 0);
    else
        text = QTrans(L"None");
}

void QVRecipe::ResetInvDate(QData& record, bool)
{
    if (record.GetType() != RT_RECIPE)
        return;
    wxDateTime never = NeverTakenDate();
    record.SetDate(F_R_INV_DATE, &never);
}

int QVRecipe::GetFirstYeast(QData& recipe)
{
    int first = 0;
    AnyIngredient(recipe,
                  [&first](QData& item)
                  {
                      if (item.GetType() != RT_YEAST || item.GetInt(F_Y_SECONDARY) != 0)
                          return false;
                      first = item.GetId();
                      return true;
                  });
    return first;
}

void QVRecipe::DefaultIgnoreWaterAgents(QData& recipe)
{
    // A water that already holds its salts, with salt agents listed too, would count the
    // salts twice.
    const bool saltedWater = AnyIngredient(
        recipe, [](QData& item)
        { return item.GetType() == RT_WATER && item.GetInt(F_W_HAS_ADDITIONS) != 0; });
    const bool saltAgent = AnyIngredient(recipe, QVRecipe::IsWaterSalt);
    recipe.SetInt(F_R_IGNORE_WATER_AGENTS, saltedWater && saltAgent ? 1 : 0);
}

void QVRecipe::ShareStateFunc(QData& recipe, wxString& text)
{
    int state = S_SHARE_PRIVATE;
    if (recipe.GetInt(F_CLOUDID) > 0 && recipe.GetInt(F_R_PRIVATE) == 0)
        state = S_SHARE_PUBLIC;
    else if (recipe.GetInt(F_CLOUDID) > 0 && recipe.GetInt(F_R_ISFOLDER) != 0)
        state = S_SHARE_SHARED;
    text = QGetRes()->GetString(state);
}

void QVRecipe::CloudLinkFunc(QData& recipe, wxString& text)
{
    text =
        VCurl::GetBaseAddress() + wxString::Format(wxT("/viewrecipe/%d"), recipe.GetInt(F_CLOUDID));
}
