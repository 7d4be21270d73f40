// The brew-log dialog: the name a recipe's copy takes in the brew log, whether it goes among the
// cloud recipes, and, from a recipe list, the next version of the recipe. The document's brew-log
// copies show it before they copy.
#include "Editor/QVBrewSession.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/app.h>

int QVBrewSession::NewBrewLogRecord(QData& recipe, bool offerVersion, bool cloud)
{
    QDb* db = recipe.GetDb();
    QData dialog(db, db ? db->New(M_ADD_BREWLOG) : 0);
    if (!dialog.IsValid())
        return 0;
    // The copy is named as the brewer sees the recipe: its name and its version as shown.
    wxString version;
    recipe.GetField(F_R_VERSION, version, 0);
    dialog.SetString(F_BL_NAME, recipe.GetName() + wxT(" ") + version);
    dialog.SetInt(F_BL_FIRST_OPTION, cloud ? 1 : 0);
    dialog.SetInt(F_BL_SECOND_OPTION, offerVersion ? 1 : 0);
    dialog.SetDouble(F_R_VERSION, recipe.GetDouble(F_R_VERSION) + 0.1);
    return dialog.GetId();
}

int QVBrewSession::ShowBrewLogDialog(wxWindow* parent, QData& recipe, bool offerVersion, bool cloud)
{
    if (!parent && wxTheApp)
        parent = wxTheApp->GetTopWindow();
    if (!parent)
    {
        DLog(wxT("QVBrewSession::ShowBrewLogDialog: no window to show the dialog over"));
        return 0;
    }
    QData dialog(recipe.GetDb(), NewBrewLogRecord(recipe, offerVersion, cloud));
    if (!dialog.IsValid())
        return 0;
    wxString title;
    QGetRes()->GetMenuName(M_ADD_BREWLOG, title);
    if (dialog.DoModalEdit(parent, M_ADD_BREWLOG, title, nullptr, /*closeOnly=*/false))
        return dialog.GetId();
    dialog.Free();
    return 0;
}

VSizer* QVBrewSession::BrewLogSizer(wxWindow* parent, QData* dialog, int)
{
    const bool offerVersion = dialog->GetInt(F_BL_SECOND_OPTION) != 0;
    // A copy from the editor never changes the recipe's version: the session sets it itself.
    if (!offerVersion)
        dialog->SetInt(F_NEW_VERSION, 0);
    VSizerFactory f(parent, *dialog);
    VSizer* column = VSizer::NewBoxSizer(0);
    column->Add(f.GetGroup({F_BL_NAME, F_BL_FIRST_OPTION}, nullptr), 0, true, 1);
    if (offerVersion)
        column->Add(f.GetHorzGroup({F_NEW_VERSION, F_R_VERSION}, nullptr), 0, true, 1);
    return column;
}
