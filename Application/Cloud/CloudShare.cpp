// Sharing and rating a cloud recipe: the records behind the two dialogs, the share edit of the
// recipe's two flags (an ordinary undoable edit that the cloud operations upload), the copy
// buttons and the rating request.
#include "Cloud/CloudSearch.h"

#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudService.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVCommandMap.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VView.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/hyperlink.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace
{
const int g_shareFieldIds[] = {F_R_F_C_SHARE_STATE, F_R_F_C_LINK, F_SHARE_ID_TEXT, 0};
const int g_ratingFieldIds[] = {F_R_RATING, F_RATE_TITLE, F_RATE_COMMENT, 0};

// Share states, by choice index: the flags 8713 and 8714 each stands for.
const int SHARE_PUBLIC = 2;
const int SHARE_SHARED = 1;

VDialogTemplate& ShareTemplate()
{
    static VDialogTemplate form(M_CLOUD_SHARE);
    return form;
}

VDialogTemplate& RateTemplate()
{
    static VDialogTemplate form(M_CLOUD_RATE);
    return form;
}

wxArrayString& TextList(wxArrayString& list, std::initializer_list<int> ids)
{
    if (list.empty())
        for (int id : ids)
            list.Add(QGetRes()->GetString(id));
    return list;
}

wxArrayString& ShareList()
{
    static wxArrayString list;
    return TextList(list, {S_SHARE_PRIVATE, S_SHARE_SHARED, S_SHARE_PUBLIC});
}

wxArrayString& RatingTypes()
{
    static wxArrayString list;
    return TextList(list, {S_RATE_1, S_RATE_2, S_RATE_3, S_RATE_4, S_RATE_5});
}

void DeclareShare(QDb& db)
{
    QSchema* share = new QSchema(db, M_CLOUD_SHARE, L"CloudShare");
    share->AddList(F_R_F_C_SHARE_STATE, L"ShareState", ShareList(), 0);
    share->AddVText(F_R_F_C_LINK, L"");
    share->AddVText(F_SHARE_ID_TEXT, L"");
    share->SetFieldFmt(F_SHARE_ID_TEXT, QFMT_READONLY);
    ShareTemplate().SetFieldIds(g_shareFieldIds);
    ShareTemplate().SetSizerFunc(&CloudSearch::CloudShareSizerFunc);
    ShareTemplate().AddHandler(M_COPY_CLOUD_ID, &CloudSearch::CopyCloudID);
    ShareTemplate().AddHandler(M_COPY_CLOUD_LINK, &CloudSearch::CopyCloudURL);
    share->AddDialogTemplate(&ShareTemplate());
}

void DeclareRating(QDb& db)
{
    QSchema* rating = new QSchema(db, M_CLOUD_RATE, L"CloudRating");
    rating->AddFixedText(F_RATE_TITLE, 60, L"");
    wxString starsName;
    QGetRes()->GetResName(F_R_TASTE_RATING, starsName);
    rating->AddList(F_R_RATING, starsName.wc_str(), RatingTypes(), 3);
    rating->AddVText(F_RATE_COMMENT, L"");
    rating->SetFieldCtrlSize(F_RATE_COMMENT,
                             wxSize(50 * G_CharSize.GetWidth(), 6 * G_CharSize.GetHeight()));
    rating->SetUserFields(g_ratingFieldIds);
    rating->SetIconId(RT_RECIPE);
    RateTemplate().SetFieldIds(g_ratingFieldIds);
    RateTemplate().SetSizerFunc(&CloudSearch::CloudRateSizerFunc);
    rating->AddDialogTemplate(&RateTemplate());
}

// The one selected record of a cloud list view; invalid otherwise.
QData SelectedCloudRecipe(VView* view)
{
    wxArrayInt keys;
    if (!view || !view->IsCloudView() || !view->GetList() ||
        !view->GetList()->GetSelectedItems(keys) || keys.size() != 1)
        return QData();
    return QData(view->GetDb(), keys[0]);
}

wxWindow* DialogParent(QVDocument& document, VView* view)
{
    if (view->GetMainWindow())
        return view->GetMainWindow();
    return document.GetQVFrame();
}

// The display text of a field of the dialog's record as plain text on the desktop clipboard.
void CopyField(QData& record, int field)
{
    wxString text;
    record.GetField(field, text, 0);
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Flush();  // stays after the program ends
    wxTheClipboard->Close();
}
}  // namespace

void CloudSearch::DeclareShareTypes(QDb& db)
{
    if (!db.HasSchema(M_CLOUD_SHARE))
        DeclareShare(db);
    if (!db.HasSchema(M_CLOUD_RATE))
        DeclareRating(db);
}

bool CloudSearch::DoCloudShare(QVDocument& document, const QVCommand& command)
{
    QData recipe = SelectedCloudRecipe(command.view);
    if (!recipe.IsValid())
        return true;
    QDb* db = recipe.GetDb();
    wxString state, link;
    recipe.GetField(F_R_F_C_SHARE_STATE, state, 0);
    recipe.GetField(F_R_F_C_LINK, link, 0);
    QData share(db, db->New(M_CLOUD_SHARE));
    share.SetField(F_R_F_C_SHARE_STATE, state, 0);
    share.SetString(F_R_F_C_LINK, link);
    share.SetString(F_SHARE_ID_TEXT, wxString::Format(wxT("ID_%d"), recipe.GetInt(F_CLOUDID)));
    // The dialog runs the event loop, in which a synchronisation's reply may take the recipe
    // away: it is asked for again, and the sharing ends when it has gone. (The list is the
    // dialog's parent: it cannot close while the dialog is up.)
    const int recipeId = recipe.GetId(), type = recipe.GetType();
    if (share.DoModalEdit(DialogParent(document, command.view), M_CLOUD_SHARE, wxT("QuillVane"),
                          nullptr, /*closeOnly=*/false) &&
        QVDocument::FindRecordAgain(recipe, db, recipeId, type, L"CloudSearch::DoCloudShare"))
    {
        const int index = share.GetInt(F_R_F_C_SHARE_STATE);
        QData clone(db, recipe.Clone(db));
        clone.SetInt(F_R_PRIVATE, index == SHARE_PUBLIC ? 0 : 1);
        clone.SetInt(F_R_ISFOLDER, index == SHARE_SHARED ? 1 : 0);
        document.Do(QUndoOp::NewEdit(db, command.view->GetList()->GetSrcTableId(), recipeId,
                                     clone.GetId()));
    }
    share.Free();
    return true;
}

bool CloudSearch::DoCloudRate(QVDocument& document, const QVCommand& command)
{
    QData recipe = SelectedCloudRecipe(command.view);
    if (!recipe.IsValid())
        return true;
    QDb* db = recipe.GetDb();
    // The service knows the recipe by its cloud id, read now: the dialog runs the event loop, in
    // which a synchronisation's reply may take the local record away.
    const int cloudId = recipe.GetInt(F_CLOUDID);
    QData rating(db, db->New(M_CLOUD_RATE));
    if (rating.DoModalEdit(DialogParent(document, command.view), M_CLOUD_RATE, wxT("QuillVane"),
                           nullptr, /*closeOnly=*/false))
        DoRateRecipe(document, cloudId, rating);
    rating.Free();
    return true;
}

int CloudSearch::DoRateRecipe(QVDocument& document, int cloudId, QData& rating)
{
    wxString reply;
    if (document.GetCurl() &&
        QVCloudService::Rate(cloudId, rating.GetInt(F_R_RATING) + 1, rating.GetString(F_RATE_TITLE),
                             rating.GetString(F_RATE_COMMENT))
                .SendNow(*document.GetCurl(), reply, /*checkSuccess=*/true) == 0)
    {
        VMessageBox(QGetRes()->GetString(S_RATE_THANKS), wxT("Message"), wxOK);
        return 0;
    }
    if (CancelledByBrewer(document, wxT("DoRateRecipe")))
        return 1;
    // The error text comes from the service or the network: shown as text, never as markup.
    VHtmlMessageBox(
        wxT("<h2>Recipe Rate Error</h2>There was a problem rating the recipe<p>Error:") +
            VEscapeHtml(reply),
        wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
    return 1;
}

VSizer* CloudSearch::CloudShareSizerFunc(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(factory.GetSingleLabeled(F_R_F_C_SHARE_STATE, S_SHARE_STATE_BOX, 0, false), 0, true,
             2);
    box->AsSizer()->AddSpacer(5);
    box->Add(new wxStaticText(parent, wxID_ANY, QGetRes()->GetString(S_SHARE_LINK_NOTE)), 0, false,
             2);
    // The toolkit refuses a link without an address: a recipe that has none shows none.
    const wxString link = record->GetString(F_R_F_C_LINK);
    if (!link.empty())
        box->Add(new wxHyperlinkCtrl(parent, F_R_F_C_LINK, link, link), 0, false, 2);
    box->Add(factory.GetButtonGroup({M_COPY_CLOUD_LINK}, VButtonLine::Row, 0, VButtonLook::Icon), 0,
             false, 2);
    box->Add(new wxStaticLine(parent, wxID_ANY), 0, true, 2);
    box->Add(new wxStaticText(parent, wxID_ANY, QGetRes()->GetString(S_SHARE_ID_NOTE)), 0, false,
             2);
    box->Add(factory.GetField(F_SHARE_ID_TEXT, 0), 0, false, 2);
    box->Add(factory.GetButtonGroup({M_COPY_CLOUD_ID}, VButtonLine::Row, 0, VButtonLook::Icon), 0,
             false, 2);
    return box;
}

VSizer* CloudSearch::CloudRateSizerFunc(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(factory.GetGroup({F_RATE_TITLE, F_R_RATING, F_RATE_COMMENT}, nullptr), 1, true, 2);
    return box;
}

bool CloudSearch::CopyCloudURL(int command, wxWindow& window, QData& record)
{
    CopyField(record, F_R_F_C_LINK);
    return true;
}

bool CloudSearch::CopyCloudID(int command, wxWindow& window, QData& record)
{
    CopyField(record, F_SHARE_ID_TEXT);
    return true;
}
