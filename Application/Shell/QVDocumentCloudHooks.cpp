// The document's members that stand for the cloud client's work: each calls the hook of its
// name, which the cloud module fills at start-up.
#include "Shell/QVDocument.h"

#include "VGlobals.h"

bool QVDocument::CheckSync(QData& table, QData& item, int isPrivate)
{
    return Hooks().checkSync(*this, table, item, isPrivate);
}

int QVDocument::GetCloudSearchRecipe(QData& table, QData& hit)
{
    return Hooks().getCloudSearchRecipe(*this, table, hit);
}

bool QVDocument::CloudDeleteCheck(wxArrayInt& ids)
{
    // Without a cloud module nothing is preloaded: deleting goes on.
    return !Hooks().cloudDeleteCheck.IsSet() || Hooks().cloudDeleteCheck(*this, ids);
}

void QVDocument::SyncType(QDb* db, int tableId)
{
    Hooks().syncType(*this, db, tableId);
}

void QVDocument::StartCloudSync(QData& table, int itemType, int tableId, int serverType)
{
    Hooks().startCloudSync(*this, table, itemType, tableId, serverType);
}

bool QVDocument::DbInsertCallback(QDocument* document, VCurlRequest* request)
{
    return Hooks().dbInsertCallback(document, request);
}

int QVDocument::CloudBaseType(int id)
{
    return Hooks().cloudBaseType.IsSet() ? Hooks().cloudBaseType(id) : id;
}

int QVDocument::BaseToCloudType(int id)
{
    return Hooks().baseToCloudType.IsSet() ? Hooks().baseToCloudType(id) : id;
}
