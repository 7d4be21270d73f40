// Build-time tool: writes the installation's "DefRecipe.sqlite", the recipe every new recipe
// starts from, out of its readable native XML source (resources/seed/DefRecipe.qvmx), reading
// and storing it with the program's own XML reader and SQL writer.
//   QVDefRecipeGen <resource folder> <output .sqlite> <source .qvmx>
// A source that does not read, or holds anything but one recipe, fails the build and nothing
// is written.
#include "QData.h"
#include "QDb.h"
#include "QSqlDb.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "QVToolStart.h"
#include "VGlobals.h"

#include <wx/filefn.h>
#include <wx/init.h>

#include <cstdio>

namespace
{
int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "QVDefRecipeGen: %s: %s\n", what, path);
    return 1;
}

// The source's one recipe read into the top table of recipes; false when it does not read.
bool ReadSource(QDb& db, const wxString& path)
{
    QData top(&db, db.GetTopTable(RT_RECIPE));
    QStream in;
    wxString root;
    return top.IsValid() && in.OpenFile(path, QSTREAM_READ, QSTREAM_XML) &&
           top.ReadTable(in, root) && root == wxT("Recipes") && top.TGetSize() == 1 &&
           QData(&db, top.TGetItem(0)).GetType() == RT_RECIPE;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: QVDefRecipeGen <resource folder> <output.sqlite> <source>\n");
        return 2;
    }
    wxInitializer toolkit;
    if (!QVToolLoadResources("QVDefRecipeGen", argv[1]))
        return 1;
    // Written into a fresh file beside the target and renamed over it once all is written.
    const wxString target = wxString::FromUTF8(argv[2]);
    const wxString scratch = QVToolScratchFile(target);
    QDb db;
    QVRecipe::InitRecipeWithItsTypes(db);
    const int tables[] = {RT_RECIPE, -1};
    if (!db.OpenAndLoadSql(scratch, tables, nullptr, nullptr))
        return Fail("cannot be made", argv[2]);
    bool written = ReadSource(db, wxString::FromUTF8(argv[3]));
    if (!written)
        Fail("not one recipe in a \"Recipes\" table", argv[3]);
    written = written && db.GetSql()->InsertTopTable(&db, RT_RECIPE, /*emptyFirst=*/true);
    db.GetSql()->Close();
    if (!written || !wxRenameFile(scratch, target, /*overwrite=*/true))
    {
        wxRemoveFile(scratch);
        return Fail("not written", argv[2]);
    }
    return 0;
}
