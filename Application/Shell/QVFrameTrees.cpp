// The two navigation trees of the main frame: the shortcut tree of tables, tools, unit converters
// and help, grouped local and cloud (the brewer's choice on top), and the folder tree of recipes.
#include "Shell/QVFrame.h"

#include "QOpts.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VGlobals.h"
#include "VTreeView.h"

namespace
{
const int LOCAL_ITEMS[] = {T_RECIPES, T_RECIPE_SEARCH, T_ARCHIVE, 0};
const int LOCAL_PROFILES[] = {T_STYLE, T_EQUIPMENT, T_MASH, T_CARBONATION, T_AGE, 0};
const int LOCAL_INGREDIENTS[] = {T_HOPS, T_GRAIN, T_YEAST, T_MISC, T_WATER, 0};
const int LOCAL_LAST[] = {T_SHOPPING, T_INVENTORY, M_CALENDAR, T_NOTES, 0};
const int CLOUD_ITEMS[] = {T_CLOUD_RECIPES, T_CLOUD_SEARCH, 0};
const int CLOUD_PROFILES[] = {T_CLOUD_STYLE,       T_CLOUD_EQUIPMENT, T_CLOUD_MASH,
                              T_CLOUD_CARBONATION, T_CLOUD_AGE,       0};
const int CLOUD_INGREDIENTS[] = {T_CLOUD_HOPS, T_CLOUD_GRAIN, T_CLOUD_YEAST,
                                 T_CLOUD_MISC, T_CLOUD_WATER, 0};
const int CLOUD_LAST[] = {T_CLOUD_SHOPPING, T_CLOUD_INVENTORY, 0};
const int TOOL_ITEMS[] = {T_TOOL_WATER_PROFILE,  T_TOOL_INFUSION,
                          T_TOOL_DECOCTION,      T_TOOL_MASH_ADJUST,
                          T_TOOL_MASH_PH,        T_TOOL_PARTI_GYLE,
                          T_TOOL_YEAST_STARTER,  T_TOOL_HYDROMETER,
                          T_TOOL_REFRACTOMETER,  T_TOOL_ATTENUATION,
                          T_TOOL_BITTERNESS,     T_TOOL_HOP_AGE,
                          T_TOOL_MEAD,           T_TOOL_BACKSWEETEN,
                          T_TOOL_SULFITE,        T_TOOL_BOIL_OFF,
                          T_TOOL_WATER_NEEDED,   T_TOOL_DILUTION,
                          T_TOOL_GRAVITY_ADJUST, T_TOOL_WEIGHT_VOLUME,
                          T_TOOL_CARBONATION,    0};
const int UNIT_ITEMS[] = {T_TOOL_TEMPERATURE, T_TOOL_GRAVITY,  T_TOOL_COLOR,
                          T_TOOL_CARB_UNITS,  T_TOOL_PRESSURE, T_TOOL_WEIGHT,
                          T_TOOL_VOLUME,      T_TOOL_HOP_RATE, 0};
const int HELP_ITEMS[] = {M_CHECK_UPDATES, M_SUPPORT, M_VIDEO, M_FORUM, M_ABOUT, 0};

// A group of the shortcut tree: its first items, the profile and ingredient sub-groups, then its
// last items.
void AddTableGroup(VTreeView* tree, int groupId, const int* first, const int* profiles,
                   const int* ingredients, const int* last, bool expand)
{
    tree->SetRefreshing(true);
    wxTreeItemId group = tree->AddGroup(groupId, first, /*expand=*/false);
    tree->AddSubgroup(group, M_GROUP_PROFILES, profiles);
    tree->AddSubgroup(group, M_GROUP_INGREDIENTS, ingredients);
    tree->AppendItemsToGroup(group, last);
    if (expand)
        tree->Expand(group);
    tree->SetRefreshing(false);
}
}  // namespace

void QVFrame::InitShortcutTree()
{
    if (IsSingleView() || !m_shortcutTree)
        return;
    VTreeView* tree = m_shortcutTree;
    tree->DeleteAllItems();
    wxTreeItemId root = tree->DoAddRoot(M_APP);
    bool cloudFirst = QGetOpt()->GetInt(O_CLOUD_RECIPES) != 0;
    for (bool cloud : {cloudFirst, !cloudFirst})
    {
        if (cloud)
            AddTableGroup(tree, M_GROUP_CLOUD, CLOUD_ITEMS, CLOUD_PROFILES, CLOUD_INGREDIENTS,
                          CLOUD_LAST, /*expand=*/cloudFirst);
        else
            AddTableGroup(tree, M_GROUP_LOCAL, LOCAL_ITEMS, LOCAL_PROFILES, LOCAL_INGREDIENTS,
                          LOCAL_LAST, /*expand=*/!cloudFirst);
    }
    tree->AddGroup(M_GROUP_TOOLS, TOOL_ITEMS, /*expand=*/false);
    tree->AddGroup(M_GROUP_UNITS, UNIT_ITEMS, /*expand=*/false);
    tree->AddGroup(M_GROUP_HELP, HELP_ITEMS, /*expand=*/false);
    tree->Expand(root);
}

void QVFrame::InitFileTree()
{
    if (IsSingleView() || !m_folderTree || !m_document)
        return;
    m_folderTree->DeleteAllItems();
    m_folderTree->DoAddRoot(M_APP);
    m_document->AttachRecipeDropTarget(nullptr, m_folderTree);
    // The brewer's own kind of recipes makes the upper branch.
    bool cloudFirst = QGetOpt()->GetInt(O_CLOUD_RECIPES) != 0;
    m_document->UpdateTreeFolders(/*cloud=*/cloudFirst, /*create=*/true);
    m_document->UpdateTreeFolders(/*cloud=*/!cloudFirst, /*create=*/true);
}

void QVFrame::AppendTreeIds(std::vector<int>& ids)
{
    ids.insert(ids.end(),
               {M_APP, M_GROUP_LOCAL, M_GROUP_CLOUD, M_GROUP_PROFILES, M_GROUP_INGREDIENTS,
                M_GROUP_TOOLS, M_GROUP_UNITS, M_GROUP_HELP, T_RECIPES, T_CLOUD_RECIPES});
    for (const int* list :
         {LOCAL_ITEMS, LOCAL_PROFILES, LOCAL_INGREDIENTS, LOCAL_LAST, CLOUD_ITEMS, CLOUD_PROFILES,
          CLOUD_INGREDIENTS, CLOUD_LAST, TOOL_ITEMS, UNIT_ITEMS, HELP_ITEMS})
        for (; *list; ++list)
            ids.push_back(*list);
}
