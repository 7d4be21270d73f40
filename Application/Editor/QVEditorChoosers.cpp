// The add commands of the recipe editor: one row of settings per ingredient kind (table, cloud
// table, preset, batch volume, filter), the chooser opened with a record that receives the choice,
// and the chooser's own buttons bound on its template while it is open. A record made for a
// chooser is freed on every path that does not add it to the recipe.
#include "Editor/QVEditorChoosers.h"

#include "Editor/QVEditorList.h"
#include "Editor/QVRecipeUndoList.h"
#include "QData.h"
#include "QDb.h"
#include "QFilter.h"
#include "QOpts.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Recipe/QVRecipeUndo.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VPanel.h"
#include "VSeams.h"

#include <wx/datetime.h>

#include <memory>

namespace
{
constexpr double DEFAULT_BATCH = 640;  // fl oz: 5 gallons, for the kinds that do not scale
constexpr int FIRST_SALT = 1, LAST_SALT = 8;

// One kind of ingredient the editor adds through a chooser.
struct ChooserKind
{
    int command;     // the Design tab's add command: chooser title and template
    int type;        // record type and local table
    int cloudTable;  // the cloud copy of the table
    bool listFirst;  // the command needs list 7182 before the chooser opens
    int quickAdd;    // the chooser's add-to-recipe and new-item buttons
    int newItem;
    int plugins;  // its add-on button, 0 for none
};

const ChooserKind Kinds[] = {
    {M_RECIPE_ADD_HOPS, RT_HOPS, T_CLOUD_HOPS, true, M_ADD_HOP_TO_RECIPE, M_CHOOSER_NEW_HOP, 0},
    {M_RECIPE_ADD_GRAIN, RT_GRAIN, T_CLOUD_GRAIN, true, M_ADD_GRAIN_TO_RECIPE, M_CHOOSER_NEW_GRAIN,
     M_ADDONS_GRAIN},
    {M_RECIPE_ADD_MISC, RT_MISC, T_CLOUD_MISC, false, M_ADD_MISC_TO_RECIPE, M_CHOOSER_NEW_MISC,
     M_ADDONS_MISC},
    {M_RECIPE_ADD_YEAST, RT_YEAST, T_CLOUD_YEAST, false, M_ADD_YEAST_TO_RECIPE, M_CHOOSER_NEW_YEAST,
     M_ADDONS_YEAST},
    {M_RECIPE_ADD_WATER, RT_WATER, T_CLOUD_WATER, false, M_ADD_WATER_TO_RECIPE, M_CHOOSER_NEW_WATER,
     M_ADDONS_WATER},
};

const ChooserKind& KindOf(int type)
{
    for (const ChooserKind& kind : Kinds)
        if (kind.type == type)
            return kind;
    return Kinds[0];
}

// A display amount from an option, entered as the brewer would type it.
void PresetAmount(QData& item, int field, int option)
{
    wxString text;
    QStringFromDouble(QGetOpt()->GetDouble(option), text, 4, 0);
    item.SetField(field, text, 0);
}

// The receiving record of a kind with what the kind presets from the options and the recipe.
void Preset(QData& item, QData& recipe)
{
    switch (item.GetType())
    {
    case RT_HOPS:
        PresetAmount(item, F_H_AMOUNT, O_NEW_HOP_AMOUNT);
        break;
    case RT_GRAIN:
        PresetAmount(item, F_G_AMOUNT, O_NEW_GRAIN_AMOUNT);
        break;
    case RT_YEAST:
    {
        wxDateTime made(QNow());
        made -= wxDateSpan::Months(2);  // a packet two months old
        item.SetDate(F_Y_PROD_DATE, &made);
        break;
    }
    case RT_WATER:
        item.SetDouble(F_W_AMOUNT, recipe.GetDouble(F_R_TOTAL_WATER));
        break;
    default:
        break;
    }
}

// The filter of the Mash and Water tabs' commands; null for the Design tab's.
QFilter* FilterOf(int command)
{
    if (command == M_R_MASH_ADD_GRAIN || command == M_R_MASH_ADD_ACID)
        return new QFilter(&QVRecipe::FilterMashAgents, nullptr);
    if (command == M_R_ADD_AGENT)
        return new QFilter(&QVEditorChoosers::MiscWaterAgentFilter, nullptr);
    return nullptr;
}

// The chooser's own buttons act on the recipe named by the chooser context; they are bound on the
// chooser's template, which only shows them while a recipe is edited.
void BindChooserButtons(QData& receiving, const ChooserKind& kind)
{
    VDialogTemplate* form = receiving.GetDlgTemplate(kind.command);
    if (!form)
        return;
    form->AddHandler(kind.quickAdd, &QVEditorChoosers::QuickAddIngredient);
    form->AddHandler(kind.newItem, &QVEditorChoosers::AddNewIngredient);
    if (kind.plugins)
        form->AddHandler(kind.plugins, &QVTableFrame::ChooserPlugin);
}

// The add command of a kind: list first where the kind needs it, then the chooser, then the
// chosen record into the recipe.
bool AddThroughChooser(int type, int command, wxWindow& panel, QData& recipe)
{
    const ChooserKind& kind = KindOf(type);
    const bool hasList = QVEditorList::FindList(panel, F_R_INGREDIENTS) != nullptr;
    if (kind.listFirst && !hasList)
        return true;
    const int beerType = recipe.GetInt(F_R_BEER_TYPE);
    QDb* db = recipe.GetDb();
    QData receiving(db, db->New(type));
    if (!receiving.IsValid())
        return true;
    Preset(receiving, recipe);
    const int chosen =
        QVEditorChoosers::RunChooser(command, panel, recipe, receiving.GetId(), /*named=*/true);
    if (chosen <= 0)
        return true;
    if (type != RT_MISC && !QVEditorList::FindList(panel, F_R_INGREDIENTS))
    {
        QData(recipe.GetDb(), chosen).Free();  // no list to take it: it would be lost
        return true;
    }
    QVEditorChoosers::QuickAddNewIngredient(recipe, chosen, panel);
    if (type == RT_YEAST)
    {
        QVRecipe::UpdateYeastPitch(recipe, beerType);
        if (auto* page = dynamic_cast<VPanel*>(&panel))
            page->RefreshCalc(F_R_YEAST_FORM);
    }
    return true;
}
}  // namespace

QVEditorChoosers::Links& QVEditorChoosers::GetLinks()
{
    static Links links;
    return links;
}

void QVEditorChoosers::QuickAddNewIngredient(QData& recipe, int itemId, wxWindow& panel)
{
    QData(recipe.GetDb(), recipe.GetObject(F_R_INGREDIENTS)).TAdd(itemId);
    VListCtrl* list = QVEditorList::FindList(panel, F_R_INGREDIENTS);
    if (!list)
        return;
    auto record = std::make_unique<QVRecipeUndo>(M_R_DUPLICATE, recipe.GetDb());
    record->m_items->TSetOwnData(false);  // the item stays in the recipe
    record->m_items->TAdd(itemId);
    record->m_savedRow = int(list->GetFirstSelectedIndex());
    if (QVRecipeUndoList::AddToUndoList(recipe, panel, record.get()))
        record.release();
    QVEditorList::UpdateIngredientList(&panel, recipe);
    list->SelectKey(itemId, /*exclusive=*/true);
    if (auto* page = dynamic_cast<VPanel*>(&panel))
        page->SetNextFocus(F_R_INGREDIENTS);
}

bool QVEditorChoosers::AddRecipeHops(int command, wxWindow& panel, QData& recipe)
{
    return AddThroughChooser(RT_HOPS, command, panel, recipe);
}

bool QVEditorChoosers::AddRecipeGrain(int command, wxWindow& panel, QData& recipe)
{
    return AddThroughChooser(RT_GRAIN, command, panel, recipe);
}

bool QVEditorChoosers::AddRecipeMisc(int command, wxWindow& panel, QData& recipe)
{
    return AddThroughChooser(RT_MISC, command, panel, recipe);
}

bool QVEditorChoosers::AddRecipeYeast(int command, wxWindow& panel, QData& recipe)
{
    return AddThroughChooser(RT_YEAST, command, panel, recipe);
}

bool QVEditorChoosers::AddRecipeWater(int command, wxWindow& panel, QData& recipe)
{
    return AddThroughChooser(RT_WATER, command, panel, recipe);
}

bool QVEditorChoosers::QuickAddIngredient(int, wxWindow& chooser, QData& record)
{
    if (auto* page = dynamic_cast<VPanel*>(&chooser))
        page->UpdateData(true);  // what is typed into the chooser counts
    QData* recipe = QVRecipe::CurrentRecipe();
    wxWindow* window = QVRecipe::CurrentRecipeWindow();
    if (!recipe || !recipe->IsValid() || !window)
        return true;  // a chooser opened by a substitution names no recipe
    const int clone = record.Clone(recipe->GetDb());
    QuickAddNewIngredient(*recipe, clone, *window);
    return true;
}

bool QVEditorChoosers::AddNewIngredient(int, wxWindow& chooser, QData& record)
{
    QDb* db = record.GetDb();
    const int itemId = QVTableFrame::EditNewItem(db, record.GetType(), chooser);
    if (!itemId)
        return true;
    if (!GetLinks().doUndoable.IsSet())
    {
        QData(db, itemId).Free();  // nowhere to store it
        return true;
    }
    // Into the table the list shows: the local one, or the cloud one while the cloud box is on.
    auto* list = dynamic_cast<VListCtrl*>(chooser.FindWindow(VListCtrl::CHOOSER_LIST_ID));
    const int table = list ? list->GetSrcTableId() : db->GetTopTable(record.GetType());
    QData item(db, itemId);
    if (GetLinks().doUndoable(item, QUndoOp::NewInsert(db, table, itemId)))
        QVTableFrame::ShowInChooser(chooser, itemId);
    return true;
}

int QVEditorChoosers::RunChooser(int command, wxWindow& panel, QData& recipe, int receivingId,
                                 bool named)
{
    QDb* db = recipe.GetDb();
    QData receiving(db, receivingId);
    const ChooserKind& kind = KindOf(receiving.GetType());
    BindChooserButtons(receiving, kind);
    QData table(db, db->GetTopTable(kind.type));
    QData cloud(db, db->GetTopTable(kind.cloudTable));
    const double batch =
        kind.type == RT_MISC ? recipe.GetDouble(F_R_BATCH_SIZE_SHOWN) : DEFAULT_BATCH;
    wxString title;
    QGetRes()->GetShortMenuName(kind.command, title);
    if (named)
        QVRecipe::SetCurrentRecipe(&recipe, &panel);
    const int chosen =
        VPanel::DoChooseDialog(&panel, table, kind.type, kind.command, title, receivingId, batch,
                               FilterOf(command), true, cloud.IsValid() ? &cloud : nullptr);
    QVRecipe::SetCurrentRecipe(nullptr, nullptr);
    return chosen;
}

int QVEditorChoosers::GetChooserRecipeType()
{
    QData* recipe = QVRecipe::CurrentRecipe();
    if (!recipe || !QVRecipe::CurrentRecipeWindow() || !recipe->IsValid())
        return 2;
    return recipe->GetInt(F_R_TYPE);
}

bool QVEditorChoosers::MiscWaterAgentFilter(QData& item, void*)
{
    if (item.GetType() != RT_MISC)
        return false;
    const int kind = item.GetInt(F_M_WATYPE);
    return kind >= FIRST_SALT && kind <= LAST_SALT;
}
