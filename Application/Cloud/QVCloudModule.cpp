// The cloud client's hooks into the document.
#include "Cloud/QVCloudModule.h"

#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudSync.h"
#include "Cloud/QVCloudTypes.h"
#include "DbOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"

void QVCloudModule::Register()
{
    QVDocumentHooks& hooks = QVDocument::Hooks();
    hooks.loginDialogSizer.Set(&QVCloudLogin::LoginDialogSizer);
    hooks.doCloudSync.Set(&QVCloudSync::DoCloudSync);
    hooks.cloudSyncDialog.Set(&QVCloudSync::CloudSyncDialog);
    QVDocument::EditCommands().Set(M_CHANGE_USER, &QVCloudLogin::DoChangeUser);
    DbOp::SetOnlineTypeFunc(&OnlineType);
}
