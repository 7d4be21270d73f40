// The cloud search: the record types of a result row and of the settings, the settings panel,
// the search request and its reply, the rating and colour texts of a row, and the local copy of
// a hit.
#include "Cloud/CloudSearch.h"

#include "Cloud/QVCloudJson.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudService.h"
#include "Cloud/QVCloudSync.h"
#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"
#include "VView.h"

#include <rapidjson/document.h>
#include <wx/button.h>

#include <algorithm>
#include <initializer_list>

namespace
{
// Queues recipe searches and turns their replies into result rows. The Go button or the term field
// runs CloudSearchStart, which saves the panel, stores the settings and lets DoCloudSearch queue
// the request; CloudSearchCallback later parses the rows and TakeRows copies them into the top
// results table. The page number and the more flag are kept in the panel's settings: a full reply
// advances them, and a changed term, type or order resets them. The id of the stored settings item
// travels with the request so that the reply finds its panel. GetCloudSearchRecipe, apart from
// this, waits for its download.
const int g_cloudSearchFieldIds[] = {F_CS_TERM, F_CS_TYPE, F_CS_SORT, F_CS_NOTE,
                                     F_CS_MORE, F_CS_PAGE, 0};

// One form for the whole program, built on first use. The schema is given its address, so it must
// not be a temporary.
VDialogTemplate& CloudSearchTemplate()
{
    static VDialogTemplate form(RT_CLOUD_SEARCH_SETTINGS);
    return form;
}

// The texts come out in the order of the ids, so a text's index is its position in the call. The
// callers below keep the result in a static: the texts are read once, at first use, when the
// resources must already be loaded.
wxArrayString TextList(std::initializer_list<int> ids)
{
    wxArrayString list;
    for (int id : ids)
        list.Add(QGetRes()->GetString(id));
    return list;
}

// The recipe types of a result row: the recipe model's codes 0 to 6, then one only the service's
// rows carry.
const wxArrayString& RTypes()
{
    static const wxArrayString list = TextList(
        {S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN, S_RECIPE_TYPE_CIDER, S_RECIPE_TYPE_MEAD,
         S_RECIPE_TYPE_WINE, S_RECIPE_TYPE_SELTZER, S_RECIPE_TYPE_OTHER});
    return list;
}

// Index 0 every type; index k asks for the recipe type code k - 1.
const wxArrayString& SearchTypes()
{
    // Built from RTypes so that the two lists keep step: the all-grain type has code 2 there and
    // index 3 here. A type added to RTypes appears here as well.
    static const wxArrayString list = []
    {
        wxArrayString types = TextList({S_CS_ANY_TYPE});
        for (const wxString& type : RTypes())
            types.Add(type);
        return types;
    }();
    return list;
}

// The orders the service sorts by; the index is sent as it is.
const wxArrayString& CSortTypes()
{
    static const wxArrayString list = TextList(
        {S_CS_SORT_BEST, S_CS_SORT_NAME, S_CS_SORT_STYLE, S_CS_SORT_RATING, S_CS_SORT_NEWEST,
         S_CS_SORT_OLDEST, S_CS_SORT_BREWER, S_CS_SORT_COMMENTS, S_CS_SORT_ABV, S_CS_SORT_IBU});
    return list;
}

wxString ResName(int id)
{
    wxString name;
    QGetRes()->GetResName(id, name);
    return name;
}

// Sets the width alone, in characters; wxDefaultCoord leaves the height to the control.
void Wide(QSchema& type, int field, int characters)
{
    type.SetFieldCtrlSize(field, wxSize(characters * G_CharSize.GetWidth(), wxDefaultCoord));
}

// A text field named for the key of the service's row objects, 27 characters wide.
void AddRowText(QSchema& row, int field, const wchar_t* key)
{
    row.AddVText(field, key, L"");
    Wide(row, field, 27);
}

// Declares one result row. A field is tied to the key of the service's row objects either by its
// own name or, where the field is declared without that key, by a name alias. A key renamed here
// no longer matches the reply.
void DeclareResultRow(QDb& db)
{
    QSchema* row = new QSchema(db, RT_CLOUD_SEARCH, L"SearchCloud");
    row->AddVText(F_RECIPE_NAME, L"name", QGetRes()->GetString(S_RECIPE_DEFAULT_NAME).wc_str());
    Wide(*row, F_RECIPE_NAME, 27);
    row->AddVText(F_CS_FOLDER_NAME, L"");
    AddRowText(*row, F_R_STYLE_NAME, L"stylename");
    row->AddList(F_R_TYPE, ResName(F_R_TYPE).wc_str(), RTypes(), 0);
    row->AddNameAlias(L"type", F_R_TYPE);
    AddRowText(*row, F_R_BREWER, L"brewer");
    row->AddInt(F_R_PRIVATE, L"private", 1, QFMT_BOOL);
    row->AddVolume(F_R_BATCH_SIZE_SHOWN, 640.0, O_UNIT_VOLUME);
    row->AddNameAlias(L"batchsize", F_R_BATCH_SIZE_SHOWN);
    row->AddVolume(F_R_BOIL_SIZE, 640.0, O_UNIT_VOLUME);
    row->AddNameAlias(L"boilsize", F_R_BOIL_SIZE);
    row->AddSG(F_R_EST_OG, 1.046, O_UNIT_GRAVITY);
    row->AddNameAlias(L"estog", F_R_EST_OG);
    row->AddSG(F_R_EST_FG, 1.046, O_UNIT_GRAVITY);
    row->AddNameAlias(L"estfg", F_R_EST_FG);
    row->AddDouble(F_R_TASTE_RATING, L"tasterating", 30.0, 0);
    row->AddDouble(F_R_BOIL_TIME, L"boiltime", 60.0, 0);
    row->SetPrecision(F_R_BOIL_TIME, 0);
    row->AddDouble(F_R_IBU, L"ibu", 30.0, 0);
    row->SetPrecision(F_R_IBU, 1);
    row->AddColor(F_R_EST_COLOR, 10.0, O_UNIT_COLOR);
    row->AddNameAlias(L"color", F_R_EST_COLOR);
    // Computed from F_R_EST_COLOR when it is read, so it needs no key and nothing has to store it.
    row->AddTextFunc(F_R_DISPCOLOR, L"DISP_COLOR", &CloudSearch::DisplayColorFunc, 0);
    AddRowText(*row, F_R_STYLE_GUIDE, L"styleguide");
    AddRowText(*row, F_R_AGE_NAME, L"fermentname");
    AddRowText(*row, F_R_EQUIPMENT_NAME, L"equipname");
    AddRowText(*row, F_R_MASH_NAME, L"mashname");
    AddRowText(*row, F_R_CARB_NAME, L"carbname");
    row->AddFixedText(F_R_STYLE_DISPLAY_NUMBER, L"stylenum", 12, L"");
    row->AddPercent(F_R_EFFICIENCY, 72.0);
    row->AddNameAlias(L"efficiency", F_R_EFFICIENCY);
    row->AddPercent(F_R_EST_ABV, 10.0);
    row->AddNameAlias(L"abv", F_R_EST_ABV);
    row->AddInt(F_R_ISFOLDER, L"isfolder", 0, QFMT_BOOL);
    row->AddInt(F_CS_FOLDER_ID, L"folderid", 0, 0);
    row->AddInt(F_R_COMMENTCOUNT, L"commentcount", 0, 0);
    // A text and not a number: TakeRows puts the finished wording here in place of the service's
    // figure.
    row->AddFixedText(F_R_RATING, L"rating", 20, QGetRes()->GetString(S_CS_UNRATED).wc_str());
    row->AddFixedText(F_CS_USER, L"user", 60, L"");
    row->AddInt(F_CS_UID, L"uid", 0, 0);
    row->SetIconFunc(&CloudSearch::CloudSearchIconFunc);
}

// Declares the settings and their form. The page and the more flag are fields of the record,
// though the sizer gives them no control: they carry the paging from one search to the next.
void DeclareSettings(QDb& db)
{
    QSchema* settings = new QSchema(db, RT_CLOUD_SEARCH_SETTINGS, L"CloudSearchSettings");
    settings->AddVText(F_CS_TERM, L"");
    Wide(*settings, F_CS_TERM, 80);
    settings->AddInt(F_CS_PAGE, 0);
    settings->AddInt(F_CS_MORE, 0);
    settings->AddList(F_CS_TYPE, ResName(F_CS_TYPE).wc_str(), SearchTypes(), 0);
    settings->AddVText(F_CS_NOTE, L"");
    settings->SetFieldFmt(F_CS_NOTE, QFMT_READONLY);
    Wide(*settings, F_CS_NOTE, 50);
    settings->AddList(F_CS_SORT, ResName(F_CS_SORT).wc_str(), CSortTypes(), 0);
    VDialogTemplate& form = CloudSearchTemplate();
    form.SetFieldIds(g_cloudSearchFieldIds);
    form.SetSizerFunc(&CloudSearch::CloudSearchSizerFunc);
    form.SetRefreshCalcFunc(&CloudSearch::RefreshCloudSearch);
    // The button and the term field share one handler, so both start the same search.
    form.AddHandler(M_CLOUD_SEARCH_GO, &CloudSearch::CloudSearchStart);
    form.AddHandler(F_CS_TERM, &CloudSearch::CloudSearchStart);
    settings->AddDialogTemplate(&form);
}

// The highest wine swatch: 6 whites, 12 reds, then 15 beer colours.
constexpr int LAST_SWATCH = 32;

// The colour code of a wine, mead or cider summary (colour 1000 and more, held to the last
// swatch); -1 for a beer colour.
int ColourCode(double colour)
{
    // The limit is applied while the value is still a double, so a huge colour cannot overflow the
    // cast. 1000 gives 0, 1650 gives 6.5 and so 6, and 9999 is held to 32. A value that is not a
    // number fails the comparison and gives -1.
    return colour >= 1000.0 ? int(std::min((colour - 1000.0) / 100.0, double(LAST_SWATCH))) : -1;
}

// The search panel of the open search view, when it edits the stored settings item `stored`.
VPanel* OpenSearchPanel(QDocument* document, int stored)
{
    // The reply may come after the view was closed or its panel was given other settings; in both
    // cases the result is null and no paging is touched. The panel edits its own record, so it is
    // recognised by the source item behind that record.
    VView* view = document ? document->FindView(RT_CLOUD_SEARCH, 0) : nullptr;
    VPanel* panel = view ? view->GetSearchDialog() : nullptr;
    if (!panel || !panel->GetEditData().IsValid() || panel->GetSourceData().GetId() != stored)
        return nullptr;
    return panel;
}

// Steps 4 and 5 of the reply: the more flag and page of the panel's settings, then the results.
void TakeRows(QDocument* document, QData& rows, int stored)
{
    QDb* db = document->GetDb();
    if (VPanel* panel = OpenSearchPanel(document, stored))
    {
        QData& settings = panel->GetEditData();
        const int page = settings.GetInt(F_CS_PAGE);
        // The reply is expected to hold the rows of all pages so far, not just the newest:
        // PAGE_ROWS rows for page 0, twice as many for page 1. Reaching that number means there
        // may be more, so the page moves on for the next request; a shorter reply ends the paging
        // and leaves the page as it is.
        const bool full = rows.TGetSize() == CloudSearch::PAGE_ROWS * (page + 1);
        settings.SetInt(F_CS_MORE, full ? 1 : 0);
        if (full)
            settings.SetInt(F_CS_PAGE, page + 1);
    }
    // The results are taken even when no panel was found; only the paging depends on it.
    QData results(db, db->GetTopTable(RT_CLOUD_SEARCH));
    if (!results.IsValid())
        return;
    results.Copy(rows);
    for (int i = 0; i < results.TGetSize() && i < rows.TGetSize(); ++i)
    {
        QData row(db, rows.TGetItem(i));
        QData copy(db, results.TGetItem(i));
        // Row i of the results is the copy of row i of the reply. The cloud id is set on it
        // explicitly, as GetCloudSearchRecipe needs it to fetch the hit.
        copy.SetInt(F_CLOUDID, row.GetInt(F_CLOUDID));
        wxString rating;
        CloudSearch::ConvertRating(row.GetString(F_R_RATING), rating);
        copy.SetString(F_R_RATING, rating);
    }
}
}  // namespace

void CloudSearch::InitCloudSearchSchema(QDb& db)
{
    // Each type is checked on its own, so one that is already declared does not keep the other
    // from being declared.
    if (!db.HasSchema(RT_CLOUD_SEARCH))
        DeclareResultRow(db);
    if (!db.HasSchema(RT_CLOUD_SEARCH_SETTINGS))
        DeclareSettings(db);
    DeclareShareTypes(db);
}

VSizer* CloudSearch::CloudSearchSizerFunc(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    if (VSizer* term = factory.GetField(F_CS_TERM, QFMT_SEARCH | QFMT_CHECK_LIST))
        box->Add(term, 0, true, 2);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(factory.GetHorzGroup({F_CS_TYPE, F_CS_SORT}, nullptr), 0, false, 1);
    row->Add(factory.GetButtonGroup({M_CLOUD_SEARCH_GO}, VButtonLine::Row, 0, VButtonLook::Icon), 0,
             false, 1);
    box->Add(row, 0, false, 2);
    return box;
}

void CloudSearch::RefreshCloudSearch(wxWindow* panel, QData* record, int changedField)
{
    if (!record)
        return;
    // The page belongs to one query. Without this reset a new term would be asked for at the page
    // the old one had reached. It comes before the button is looked up, so it also happens when
    // there is no button.
    if (changedField == F_CS_TERM || changedField == F_CS_TYPE || changedField == F_CS_SORT)
    {
        record->SetInt(F_CS_MORE, 0);
        record->SetInt(F_CS_PAGE, 0);
    }
    wxButton* button =
        panel ? dynamic_cast<wxButton*>(panel->FindWindow(M_CLOUD_SEARCH_GO)) : nullptr;
    if (!button)
        return;
    // One button serves both purposes: it offers more rows while the flag is set and a new search
    // otherwise.
    wxString label;
    if (record->GetInt(F_CS_MORE) != 0)
        label = QGetRes()->GetString(S_CS_MORE);
    else
        QGetRes()->GetShortMenuName(M_CLOUD_SEARCH_GO, label);
    if (button->GetLabel() != label)
        button->SetLabel(label);
}

bool CloudSearch::CloudSearchStart(int command, wxWindow& panel, QData& record)
{
    DLog(wxT("CloudSearchStart called!"));
    // Without the term control this is not the search form: the command counts as handled and no
    // search starts.
    if (!panel.FindWindow(F_CS_TERM))
        return true;
    // What was typed must reach the record first, because both the stored settings and the request
    // are read from it.
    if (VPanel* form = dynamic_cast<VPanel*>(&panel))
        form->UpdateData(/*save=*/true);
    SaveCloudSearchSettings(record.GetDb()->GetDocument(), record);
    DoCloudSearch(record);
    return true;
}

void CloudSearch::SaveCloudSearchSettings(QDocument* document, QData& settings)
{
    StoreSettings(settings, RT_CLOUD_SEARCH_SETTINGS);
}

// Puts a copy of `settings` in place of the first item of the top table `tableId`. Nothing happens
// when the table is missing or empty, or when `settings` is that item itself.
void CloudSearch::StoreSettings(QData& settings, int tableId)
{
    QDb* db = settings.GetDb();
    QData table(db, db->GetTopTable(tableId));
    if (!table.IsValid() || table.TGetSize() == 0 || table.TGetItem(0) == settings.GetId())
        return;
    // The edit gets a clone, so the caller's record stays separate and the panel can go on editing
    // it.
    QUndoOp* edit = QUndoOp::NewEdit(db, table.GetId(), table.TGetItem(0), settings.Clone(db));
    edit->Do();
    // The search's own record, not the brewer's change: never on the undo stack.
    if (QDocument* document = db->GetDocument())
        document->DiscardStep(edit);
    else
        delete edit;
}

// Queues the search and returns without waiting for the reply. The result is true even when there
// is no document or connection and nothing was queued.
bool CloudSearch::DoCloudSearch(QData& settings)
{
    QDb* db = settings.GetDb();
    QDocument* document = db->GetDocument();
    if (!document || !document->GetCurl())
        return true;
    // The reply finds its settings again by the stored item, which lives as long as the program.
    QData table(db, db->GetTopTable(RT_CLOUD_SEARCH_SETTINGS));
    // 0 stands for no stored item, for instance when the settings table is missing.
    const int stored = table.IsValid() ? table.TGetItem(0) : 0;
    QVCloudService::Search(settings.GetString(F_CS_TERM), settings.GetInt(F_CS_TYPE),
                           settings.GetInt(F_CS_SORT), settings.GetInt(F_CS_PAGE))
        .Extras(stored, 0, 0)
        .Queue(*document->GetCurl(), &CloudSearch::CloudSearchCallback);
    return true;
}

// Takes the reply in steps: the success check, the JSON, the array test, then the rows. A failure
// in one of the first three is reported and returns false before the results table is touched, so
// the earlier hits stay.
bool CloudSearch::CloudSearchCallback(QDocument* document, VCurlRequest* request)
{
    if (!document || !request)
        return false;
    wxString text;
    if (VCurl::ProcessSuccess(request, text) != 0)
    {
        NetworkError(wxT("CloudSearchCallback:ProcessSuccess"), text);
        return false;
    }
    rapidjson::Document json;
    if (!QVCloudJson::Parse(text, json))
    {
        DLog(wxT("CloudSearchCallback: %s"), text);
        NetworkError(wxT("CloudSearchCallback:HasParseError"), text);
        return false;
    }
    if (!json.IsArray())
    {
        DLog(wxT("CloudSearchCallback: %s"), text);
        NetworkError(wxT("CloudSearchCallback:IsArray"), text);
        return false;
    }
    QDb* db = document->GetDb();
    QData rows(db, QVCloudJson::JSONParseArray(json, db, RT_CLOUD_SEARCH));
    // The settings id that DoCloudSearch attached; a request without post data gives 0.
    const int stored = request->GetPostData() ? request->GetPostData()->GetExtra() : 0;
    TakeRows(document, rows, stored);
    // TakeRows has copied what is needed, so the temporary table goes before the views are
    // refreshed; they show the top table, not this one.
    rows.Free();
    document->UpdateAllViews(RT_CLOUD_SEARCH, -1, nullptr);
    return true;
}

void CloudSearch::ConvertRating(const wxString& in, wxString& out)
{
    // The service writes its numbers with ".", whatever the brewer's decimal mark.
    wxString number = in;
    // "4.5" becomes the figure with one decimal and the word for stars. The negated test below
    // sends 0, negative values and a value that is not a number to the unrated text.
    const double rating = QStringToDouble(number, QV_TEXT_STORAGE);
    if (!(rating > 0.0))
        out = QGetRes()->GetString(S_CS_UNRATED);
    else
        out = QFormatDouble(rating, 1, /*width=*/5) + wxT(" ") + QGetRes()->GetString(S_CS_STARS);
}

// The shown colour in three kinds. 1300 has code 3 and reads "White3"; 1900 has code 9 and reads
// "Red4". From code 18 on the swatch stands for a beer colour, and below 1000 the colour field is
// formatted as it is.
void CloudSearch::DisplayColorFunc(QData& row, wxString& text)
{
    const double colour = row.GetDouble(F_R_EST_COLOR);
    const int code = ColourCode(colour);
    if (code < 0)
        row.GetField(F_R_EST_COLOR, text, 1);
    else if (code <= 5)
        text = wxString::Format(wxT("White%d"), code);
    else if (code <= 17)
        text = wxString::Format(wxT("Red%d"), code - 5);
    else
    {
        const int unit = QGetOpt() ? QGetOpt()->GetInt(O_UNIT_COLOR) : QU_SRM;
        // Each step is 2 SRM wide and its middle is shown: code 18 gives 1 SRM, code 20 gives 5
        // and code 32 gives 29, converted to the brewer's unit.
        const double shown = QConvertUnits(2.0 * (code - 18) + 1.0, QU_SRM, unit);
        QStringFromDouble(shown, text, 0, 0);
        text += wxT(" ") + QGetUnitLabel(unit);
    }
}

// The row's icon by the same codes. Code 0 to 32 is added to the first swatch id, so those 33 icon
// ids must be consecutive. A beer colour takes one of 16 icons, two units each: 7 gives icon 3,
// and 30 or more gives icon 15.
int CloudSearch::CloudSearchIconFunc(QData& row)
{
    const double colour = row.GetDouble(F_R_EST_COLOR);
    const int code = ColourCode(colour);
    if (code >= 0)
        return I_STYLE_SWATCH0 + code;
    // A colour below 0, or no number, is the palest.
    return I_STYLE_SRM0 + (colour > 0 ? int(std::min(colour, 30.0) / 2.0) : 0);
}

// Gives the local copy of a hit, fetched once and then reused: a copy with the same cloud id is
// checked against the service, otherwise a new recipe is downloaded. Returns the recipe's id in
// the hits table, or 0 on failure. Both ways may wait on the network, so records held across the
// call can have changed or gone.
int CloudSearch::GetCloudSearchRecipe(QVDocument& document, QData& table, QData& hit)
{
    QDb* db = document.GetDb();
    const int hitsId = db->GetTopTable(T_CLOUD_SEARCH_HITS);
    QData hits(db, hitsId);
    const int cloudId = hit.GetInt(F_CLOUDID);
    // Without a positive cloud id there is nothing to look for or download.
    if (!hits.IsValid() || cloudId <= 0)
        return 0;
    // The check attaches the copy anew after its login and waits: invalid once it has gone.
    if (int found = hits.TFindInt(F_CLOUDID, cloudId))
    {
        QData copy(db, found);
        return document.CheckSync(hits, copy, 0) && copy.IsValid() ? found : 0;
    }
    const int recipeId = db->New(RT_RECIPE);
    QData recipe(db, recipeId);
    // The new recipe holds just its cloud id and joins the hits table before the download, which
    // is given both the table and the record to fill.
    recipe.SetInt(F_CLOUDID, cloudId);
    hits.TAdd(recipeId);
    const bool downloaded = QVCloudSync::UpdateCloudItemNow(document, hits, recipe, 0);
    // The download's wait runs the event loop: the new copy is asked for again after it.
    hits.Attach(db, hitsId);
    // Success needs both: the download worked, and the recipe still exists under its id after the
    // wait. Otherwise the placeholder is removed below.
    if (downloaded && QVDocument::FindRecordAgain(recipe, db, recipeId, RT_RECIPE,
                                                  L"CloudSearch::GetCloudSearchRecipe"))
        return recipeId;
    // An empty recipe must not stay behind to be opened, or found as the copy next time.
    if (hits.IsValid())
        hits.TDeleteId(recipeId);
    return 0;
}
