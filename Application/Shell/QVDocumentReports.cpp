// The program's own content of two library registries: the built-in report templates of every
// record type, and the default column set of every list (which "Cols.txt" then overrides), with
// the migrations of layouts saved by older versions.
#include "Shell/QVDocument.h"

#include "QReports.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VListColumns.h"

namespace
{
struct QVReportRow
{
    const wchar_t* name;
    const wchar_t* type;  // record type name
    int kind;             // 1 HTML, 0 plain text
    const wchar_t* file;  // template, found on the report folders
    int subtype;          // 0 the main report; n the variant for recipe type n
};

const QVReportRow SYSTEM_REPORTS[] = {
    {L"Recipe", L"Recipe", 1, L"Extract.htm", 0},
    {L"Classic Notes", L"Notes", 1, L"Notes.htm", 0},
    {L"Plain Text", L"Notes", 0, L"notetxt.txt", 0},
    {L"Classic Hops", L"Hops", 1, L"Hops.htm", 0},
    {L"Plain Text", L"Hops", 0, L"hoptxt.txt", 0},
    {L"Classic Grain", L"Grain", 1, L"Grain.htm", 0},
    {L"Plain Text", L"Grain", 0, L"graintxt.txt", 0},
    {L"Classic Misc", L"Misc", 1, L"Misc.htm", 0},
    {L"Plain Text", L"Misc", 0, L"misctxt.txt", 0},
    {L"Classic Yeast", L"Yeast", 1, L"Yeast.htm", 0},
    {L"Plain Text", L"Yeast", 0, L"yeasttxt.txt", 0},
    {L"Classic Water", L"Water", 1, L"Water.htm", 0},
    {L"Plain Text", L"Water", 0, L"watertxt.txt", 0},
    {L"Classic Style", L"Style", 1, L"Style.htm", 0},
    {L"Plain Text", L"Style", 0, L"styletxt.txt", 0},
    {L"Classic Equip", L"Equipment", 1, L"Equipment.htm", 0},
    {L"Plain Text", L"Equipment", 0, L"equiptxt.txt", 0},
    {L"Classic Mash", L"Mash", 1, L"Mash.htm", 0},
    {L"Plain Text", L"Mash", 0, L"mashtxt.txt", 0},
    {L"Brew Steps", L"Recipe", 1, L"ExtractBrewsheet.htm", 0},
    {L"Plain Text", L"Recipe", 0, L"recipetxt.txt", 0},
    {L"Brew Process TXT", L"Recipe", 0, L"BrewProcess.txt", 0},
    {L"Competition", L"Recipe", 1, L"Competition.htm", 0},
    {L"Classic Recipe", L"Recipe", 1, L"Recipe.htm", 0},
    {L"Classic Brewsheet", L"Recipe", 1, L"Brewsheet.htm", 0},
    {L"Classic Carbonation", L"Carbonation", 1, L"Carbonation.htm", 0},
    {L"Plain Text", L"Carbonation", 0, L"carbtxt.txt", 0},
    {L"Classic Fermentation", L"Age", 1, L"Fermentation.htm", 0},
    {L"Plain Text", L"Age", 0, L"fermtxt.txt", 0},
    {L"Shopping Item", L"NewShop", 1, L"Shop.htm", 0},
    {L"Plain Text", L"NewShop", 0, L"shoptxt.txt", 0},
    {L"Recipe", L"Recipe", 1, L"NewRecipe.htm", 1},
    {L"Recipe", L"Recipe", 1, L"NewRecipe.htm", 2},
    {L"Recipe", L"Recipe", 1, L"Mead.htm", 3},
    {L"Recipe", L"Recipe", 1, L"Mead.htm", 4},
    {L"Recipe", L"Recipe", 1, L"Mead.htm", 5},
    {L"Recipe", L"Recipe", 1, L"Mead.htm", 6},
    {L"Recipe", L"Recipe", 1, L"NewRecipe.htm", 7},
    {L"Brew Steps", L"Recipe", 1, L"NewBrewsheet.htm", 1},
    {L"Brew Steps", L"Recipe", 1, L"NewBrewsheet.htm", 2},
    {L"Brew Steps", L"Recipe", 1, L"CiderBrewsheet.htm", 3},
    {L"Brew Steps", L"Recipe", 1, L"MeadBrewsheet.htm", 4},
    {L"Brew Steps", L"Recipe", 1, L"CiderBrewsheet.htm", 5},
    {L"Brew Steps", L"Recipe", 1, L"CiderBrewsheet.htm", 6},
    {L"Brew Steps", L"Recipe", 1, L"NewBrewsheet.htm", 7},
};

// List ids of the default sets that the start-up migrations change.
const int LIST_AGE_DATA = RT_AGE_DATA, LIST_MISC_AGENTS = 9681, LIST_YEAST_STARTER = S_R_FORM_YEAST;

// The default column sets by list id. Each column is "field:width" in characters, with "/sort"
// when it sorts by another field. The fields belong to the table modules that declare them; a
// module that names its fields in the resources writes its names here in place of the numbers.
struct QVColumnSet
{
    int listId;
    const char* columns;
};

const QVColumnSet DEFAULT_COLUMNS[] = {
    {RT_NOTES, "6852:25, 6854:10, 6855:10, 6857:12, 6853:15"},
    {RT_HOPS, "6859:25, 10331:9, 6860:14, 6863:10, 6861:10, 6866:10"},
    {RT_GRAIN, "6873:25, 10337:7, 6875:11, 6880:14, 6878:11, 6891:11, 6886:11, 6890:11"},
    {RT_MISC, "6977:25, 10320:9, 6978:12, 6979:15, 6985:10, 6986:12"},
    {RT_WATER, "6989:25, 10317:9, 6990:10, 6991:10, 6992:10, 6993:10, 6994:10, 6995:10, "
               "6996:10, 9182:10"},
    {9669, "7005:11, 6989:25, 6991:10, 6992:10, 6993:10, 6994:10, 6995:10, 6996:10, 9182:10"},
    {LIST_MISC_AGENTS, "6980:11, 6977:25, 6985:11, 9675:10, 9676:10, 9677:10, 9678:10, 9679:10, "
                       "9680:10"},
    {9716, "7236:11, 7238:40"},
    {RT_YEAST, "7007:25, 10334:7, 7008:12, 7009:10, 7010:10, 7011:10, 7015:10"},
    {LIST_YEAST_STARTER, "7007:24, 7008:15, 7010:8, 8145:10, 8148:10, 8147:10, 10746:10"},
    {RT_STYLE, "7051:25, 7053:13, 10359:7, 7242:6, 7052:16, 7074:14, 7075:14, 7079:14, "
               "7076:14, 7078:13"},
    {RT_EQUIPMENT, "7086:30, 10362:7, 9821:10, 7100:12, 7092:11, 7102:12"},
    {RT_MASH_STEP, "7123:20/7128, 7127:34, 7128:10/7123, 7129:10"},
    {RT_MASH, "7143:40, 10349:9, 7161:9"},
    {RT_RECIPE, "7174:25, 7218:14, 7193:11, 7195:10, 7178:16"},
    {VListColDb::INGREDIENT_LIST_ID, "7236:12, 7238:43, 7237:10, 8410:6, 7239:8, 9515:10, "
                                     "8175:11"},
    {10196, "7235:30, 3504:10, 3513:10"},
    {10225, "7235:30, 3504:10"},
    {VListColDb::INGREDIENT_DISPLAY_ID, "7236:12/8410, 7238:43/7237, 7237:10/7236, 8410:7/7235, "
                                        "7239:10, 9515:10"},
    {LIST_AGE_DATA, "9354:25, 9471:15, 9472:13, 10909:13, 9533:11"},
    {RT_REC_FILE, "11005:30, 9415:20"},
    {RT_SHOPPING, "7243:25, 10561:12, 7244:10, 10537:10, 7252:10, 7246:20"},
    {RT_INVENTORY, "7243:25, 10561:12, 7244:10, 10537:10, 7252:10, 10538:10"},
    {RT_CARBONATION, "7295:25, 10345:9, 7297:10, 7300:12, 7298:12"},
    {RT_AGE, "7306:25, 10346:9, 7307:11, 7314:10"},
    {T_CLOUD_RECIPES, "7174:25, 7193:10, 7218:20, 7195:10, 9809:8, 8784:8, 7178:16"},
    {RT_RECIPE_SEARCH, "7174:25, 8900:50, 7193:10, 7218:20, 7195:10"},
    {RT_CLOUD_SEARCH, "7174:25, 7193:10, 7218:20, 7195:10, 8917:12, 8916:10, 8784:10"},
    {RT_ARCHIVE, "9059:18, 9058:25, 9061:14, 9062:26"},
    {RT_REPORTS, "8315:22, 8317:12, 8318:20"},
};
const size_t N_COLUMN_SETS = sizeof(DEFAULT_COLUMNS) / sizeof(DEFAULT_COLUMNS[0]);

// Check-list dialog fields, each registered after the set of the first list id: table type, the
// field of the tick, the field of the text.
const int CHECK_LIST_FIELDS[][4] = {
    {RT_REC_FILE, RT_REC_FILE, F_REC_TICKED, F_REC_TITLE},
    {RT_REC_FILE, M_ADDONS, F_ADDON_TICKED, F_ADDON_LONG_NAME},
    {RT_SHOPPING, RT_SHOPPING, F_SHOP_SELECTED, F_SHOP_LIST_NAME},
    {RT_INVENTORY, RT_INVENTORY, F_SHOP_SELECTED, F_SHOP_LIST_NAME}};

// The thirty sets live as long as the program; the registry does not own them.
VListColumns* ColumnSets()
{
    static VListColumns sets[N_COLUMN_SETS];
    return sets;
}

void FillColumns(VListColumns& set, const char* columns)
{
    set.Empty();
    wxArrayString parts;
    ExplodeString(wxString(columns), ',', parts);
    for (const wxString& part : parts)
    {
        long field = 0, width = 0, sort = 0;
        wxString text = part;
        text.Trim(false).Trim(true);
        text.BeforeFirst(':').ToLong(&field);
        text.AfterFirst(':').BeforeFirst('/').ToLong(&width);
        text.AfterFirst('/').ToLong(&sort);
        set.Add(int(field), int(width), int(sort), nullptr);
    }
}

// The ingredient display list always sorts on its fourth column, whatever was saved.
void SortOnFourthColumn(VListColumns& set)
{
    set.m_sortCol = 3;
    set.RefreshSortList();
}

void AddMissingColumn(VListColumns* set, int field, int width)
{
    if (set && set->Find(field) < 0)
        set->Add(field, width, 0, nullptr);
}
}  // namespace

void QVDocument::InitReports()
{
    for (const QVReportRow& row : SYSTEM_REPORTS)
        GetReports()->AddReport(row.name, row.type, row.kind, row.file, /*system=*/true,
                                row.subtype);
    GetReports()->LoadCustomReports();
}

void QVDocument::InitListColumns()
{
    VListColDb* registry = VGetColDb();
    // 1. The defaults, with the check-list fields of their tables.
    for (size_t i = 0; i < N_COLUMN_SETS; ++i)
    {
        VListColumns& set = ColumnSets()[i];
        int listId = DEFAULT_COLUMNS[i].listId;
        FillColumns(set, DEFAULT_COLUMNS[i].columns);
        if (listId == VListColDb::INGREDIENT_DISPLAY_ID)
            SortOnFourthColumn(set);
        if (listId == RT_ARCHIVE)
        {
            set.ReverseSort();  // newest first
            set.RefreshSortList();
        }
        registry->AddListColumns(listId, &set);
        for (const auto& check : CHECK_LIST_FIELDS)
            if (check[0] == listId)
                registry->SetCheckListFields(check[1], check[2], check[3]);
    }
    // 2. The brewer's layouts over them.
    if (!registry->ReadFile(VListColDb::GetFilePath()))
        DLog(wxT("InitListColumns: Problems loading column data - using default columns "
                 "instead"));
    // 3. Layouts saved by older versions.
    if (VListColumns* recipes = registry->GetListColumns(RT_RECIPE))
        recipes->Replace(F_R_EST_COLOR, F_R_DISPCOLOR);
    if (VListColumns* display = registry->GetListColumns(VListColDb::INGREDIENT_DISPLAY_ID))
    {
        AddMissingColumn(display, F_ING_VOLUME, 8);
        SortOnFourthColumn(*display);
    }
    if (VListColumns* ageData = registry->GetListColumns(LIST_AGE_DATA))
    {
        ageData->Replace(F_AD_TEMP, F_AD_TEMP_COL);
        ageData->Replace(F_AD_GRAVITY, F_AD_GRAVITY_COL);
        ageData->Replace(F_AD_PH, F_AD_PH_COL);
        AddMissingColumn(ageData, F_AD_DAYS, 5);
    }
    AddMissingColumn(registry->GetListColumns(LIST_MISC_AGENTS), F_M_USE, 11);
    AddMissingColumn(registry->GetListColumns(LIST_YEAST_STARTER), F_Y_AMOUNT, 10);
}
