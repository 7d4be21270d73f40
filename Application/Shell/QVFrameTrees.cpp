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
// Each list ends with 0, because the lists are passed as bare pointers with no length. A walk such
// as the one in AppendTreeIds stops at the first 0, so a list without it would be read past its
// end, and no command id in a list may be 0.
const int LOCAL_ITEMS[] = {RT_RECIPE, RT_RECIPE_SEARCH, RT_ARCHIVE, 0};
const int LOCAL_PROFILES[] = {RT_STYLE, RT_EQUIPMENT, RT_MASH, RT_CARBONATION, RT_AGE, 0};
const int LOCAL_INGREDIENTS[] = {RT_HOPS, RT_GRAIN, RT_YEAST, RT_MISC, RT_WATER, 0};
const int LOCAL_LAST[] = {RT_SHOPPING, RT_INVENTORY, M_CALENDAR, RT_NOTES, 0};
const int CLOUD_ITEMS[] = {T_CLOUD_RECIPES, RT_CLOUD_SEARCH, 0};
const int CLOUD_PROFILES[] = {T_CLOUD_STYLE,       T_CLOUD_EQUIPMENT, T_CLOUD_MASH,
                              T_CLOUD_CARBONATION, T_CLOUD_AGE,       0};
const int CLOUD_INGREDIENTS[] = {T_CLOUD_HOPS, T_CLOUD_GRAIN, T_CLOUD_YEAST,
                                 T_CLOUD_MISC, T_CLOUD_WATER, 0};
const int CLOUD_LAST[] = {T_CLOUD_SHOPPING, T_CLOUD_INVENTORY, 0};
const int TOOL_ITEMS[] = {RT_TOOL_WATER_PROFILE,  RT_TOOL_INFUSION,
                          RT_TOOL_DECOCTION,      RT_TOOL_MASH_ADJUST,
                          RT_TOOL_MASH_PH,        RT_TOOL_PARTI_GYLE,
                          RT_TOOL_YEAST_STARTER,  RT_TOOL_HYDROMETER,
                          RT_TOOL_REFRACTOMETER,  RT_TOOL_ATTENUATION,
                          RT_TOOL_BITTERNESS,     RT_TOOL_HOP_AGE,
                          RT_TOOL_MEAD,           RT_TOOL_BACKSWEETEN,
                          RT_TOOL_SULFITE,        RT_TOOL_BOIL_OFF,
                          RT_TOOL_WATER_NEEDED,   RT_TOOL_DILUTION,
                          RT_TOOL_GRAVITY_ADJUST, RT_TOOL_WEIGHT_VOLUME,
                          RT_TOOL_CARBONATION,    0};
const int UNIT_ITEMS[] = {RT_TOOL_TEMPERATURE, RT_TOOL_GRAVITY,  RT_TOOL_COLOR,
                          RT_TOOL_CARB_UNITS,  RT_TOOL_PRESSURE, RT_TOOL_WEIGHT,
                          RT_TOOL_VOLUME,      RT_TOOL_HOP_RATE, 0};
const int HELP_ITEMS[] = {M_CHECK_UPDATES, M_SUPPORT, M_VIDEO, M_FORUM, M_ABOUT, 0};

// A group of the shortcut tree: its first items, the profile and ingredient sub-groups, then its
// last items.
void AddTableGroup(VTreeView* tree, int groupId, const int* first, const int* profiles,
                   const int* ingredients, const int* last, bool expand)
{
    // The refreshing flag is raised before the first item and lowered after the last. Nothing
    // returns in between, so the tree can't be left in that state.
    tree->SetRefreshing(true);
    // The group is added collapsed and opened only below, once its sub-groups and last items are
    // in. The order of the calls is the order of the entries.
    wxTreeItemId group = tree->AddGroup(groupId, first, /*expand=*/false);
    tree->AddSubgroup(group, M_GROUP_PROFILES, profiles);
    tree->AddSubgroup(group, M_GROUP_INGREDIENTS, ingredients);
    tree->AppendItemsToGroup(group, last);
    if (expand)
        tree->Expand(group);
    tree->SetRefreshing(false);
}
// The toolkit's tree marks its root as selected when it is added; nothing is chosen yet.
void ClearSelection(VTreeView* tree)
{
    // Runs as the last step of both trees, after the root and all branches are in.
    tree->SetRefreshing(true);
    tree->UnselectAll();
    tree->SetRefreshing(false);
}
}  // namespace

void QVFrame::InitShortcutTree()
{
    // Without a shortcut tree there is nothing to fill. Otherwise the tree is emptied first, so a
    // second call rebuilds it instead of doubling the groups.
    if (IsSingleView() || !m_shortcutTree)
        return;
    DLog(wxT("QVFrame::InitShortcutTree"));
    VTreeView* tree = m_shortcutTree;
    tree->DeleteAllItems();
    wxTreeItemId root = tree->DoAddRoot(M_APP);
    bool cloudFirst = QGetOpt()->GetInt(O_CLOUD_RECIPES) != 0;
    // Two passes, the brewer's choice first. With the option at 1 the values are true, false: the
    // cloud group comes first and expanded, then the local one collapsed. At 0 they are false,
    // true, and the local group is the open one. The group on top is thus the expanded one.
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
    ClearSelection(tree);
}

void QVFrame::InitFileTree()
{
    // The document is needed as well as the tree, since it fills the branches below the root.
    if (IsSingleView() || !m_folderTree || !m_document)
        return;
    DLog(wxT("QVFrame::InitFileTree"));
    m_folderTree->DeleteAllItems();
    m_folderTree->DoAddRoot(M_APP);
    m_document->AttachRecipeDropTarget(nullptr, m_folderTree);
    // The brewer's own kind of recipes makes the upper branch.
    bool cloudFirst = QGetOpt()->GetInt(O_CLOUD_RECIPES) != 0;
    // The order of these two calls sets the order of the branches: with the option at 1 the cloud
    // folders are made first, then the local ones. Both need the root added above.
    m_document->UpdateTreeFolders(/*cloud=*/cloudFirst, /*create=*/true);
    m_document->UpdateTreeFolders(/*cloud=*/!cloudFirst, /*create=*/true);
    ClearSelection(m_folderTree);
}

// Adds to what the vector already holds and doesn't clear it. The result has duplicates: RT_RECIPE
// and T_CLOUD_RECIPES are named outright and come again from LOCAL_ITEMS and CLOUD_ITEMS, so a
// caller that needs each id once must filter.
void QVFrame::AppendTreeIds(std::vector<int>& ids)
{
    ids.insert(ids.end(),
               {M_APP, M_GROUP_LOCAL, M_GROUP_CLOUD, M_GROUP_PROFILES, M_GROUP_INGREDIENTS,
                M_GROUP_TOOLS, M_GROUP_UNITS, M_GROUP_HELP, RT_RECIPE, T_CLOUD_RECIPES});
    // A new list must be added here by hand, or its ids are missing from the result. The loop
    // moves its own copy of the pointer up to the closing 0.
    for (const int* list :
         {LOCAL_ITEMS, LOCAL_PROFILES, LOCAL_INGREDIENTS, LOCAL_LAST, CLOUD_ITEMS, CLOUD_PROFILES,
          CLOUD_INGREDIENTS, CLOUD_LAST, TOOL_ITEMS, UNIT_ITEMS, HELP_ITEMS})
        for (; *list; ++list)
            ids.push_back(*list);
}
