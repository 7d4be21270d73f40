// The cloud client's hooks into the document.
#include "Cloud/QVCloudModule.h"

#include "Cloud/Addon.h"
#include "Cloud/CloudSearch.h"
#include "Cloud/LocalSearch.h"
#include "Cloud/QVCloudComplete.h"
#include "Cloud/QVCloudNews.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudSync.h"
#include "Cloud/QVCloudTypes.h"
#include "DbOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"

// Connects the cloud client to the rest of the program by handing its functions to slots that the
// document and the data operations own. Nothing is requested or shown here: the functions run
// later, when the owner of a slot calls through it. The slots fall into four groups: the
// document's hooks, its record schemas, its edit and navigation commands, and one hook of DbOp.
void QVCloudModule::Register()
{
    // Bound by reference, so the calls below fill the document's own hook table and not a local
    // copy.
    QVDocumentHooks& hooks = QVDocument::Hooks();
    hooks.loginDialogSizer.Set(&QVCloudLogin::LoginDialogSizer);
    hooks.doCloudSync.Set(&QVCloudSync::DoCloudSync);
    hooks.cloudSyncDialog.Set(&QVCloudSync::CloudSyncDialog);
    hooks.checkSync.Set(&QVCloudSync::CheckSync);
    hooks.cloudDeleteCheck.Set(&QVCloudSync::CloudDeleteCheck);
    hooks.syncType.Set(&QVCloudSync::SyncType);
    hooks.startCloudSync.Set(&QVCloudSync::StartCloudSync);
    hooks.dbInsertCallback.Set(&QVCloudComplete::DbInsertCallback);
    hooks.cloudBaseType.Set(&QVCloudTypes::CloudBaseType);
    hooks.baseToCloudType.Set(&QVCloudTypes::BaseToCloudType);
    hooks.dbOpCallback.Set(&QVCloudComplete::DbOpCallback);
    hooks.startLogin.Set(&QVCloudLogin::StartLogin);
    hooks.getCloudMod.Set(&QVCloudSync::GetCloudMod);
    hooks.doGetNews.Set(&QVCloudNews::DoGetNews);
    hooks.doCheckUpdates.Set(&QVCloudNews::DoCheckUpdates);
    hooks.doAddons.Set(&Addon::DoAddons);
    hooks.getCloudSearchRecipe.Set(&CloudSearch::GetCloudSearchRecipe);
    QVDocument::Schemas().addons.Set(&Addon::InitAddonSchema);
    QVDocument::Schemas().cloudSearch.Set(&CloudSearch::InitCloudSearchSchema);
    QVDocument::Schemas().localSearch.Set(&LocalSearch::InitSearchSchema);
    QVDocument::EditCommands().Set(M_CLOUD_SHARE, &CloudSearch::DoCloudShare);
    QVDocument::EditCommands().Set(M_CLOUD_RATE, &CloudSearch::DoCloudRate);
    // The command goes through a wrapper that passes asked as true, so a reply of "Ok" still
    // brings up a box. The doCheckUpdates hook above leaves that choice to its caller.
    QVDocument::NavCommands().Set(M_CHECK_UPDATES, &QVCloudNews::CheckUpdatesCommand);
    QVDocument::EditCommands().Set(M_CHANGE_USER, &QVCloudLogin::DoChangeUser);
    DbOp::OnlineTypeHook().Set(&OnlineType);
}
