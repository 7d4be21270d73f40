// The hop chooser of a recipe opened in the editor, with the program's modules and a stand-in
// cloud service: a new hop made through the chooser's new-item button while its cloud box is on
// goes into the cloud hops and is uploaded, and the chooser shows it selected.
#include "ControlTestSupport.h"
#include "DbOp.h"
#include "Editor/QVEditorChoosers.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QVFakeService.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "VCurl.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The names of a table's items, in order.
std::vector<wxString> Names(QDb* db, int tableId)
{
    std::vector<int> ids;
    QData(db, db->GetTopTable(tableId)).TGetItems(ids);
    std::vector<wxString> names;
    for (int id : ids)
        names.push_back(QData(db, id).GetString(F_H_NAME));
    return names;
}

// The uploads of new items ("dataid" 0) of a server type whose JSON names `name`.
size_t Uploads(const QVFakeCloud& cloud, int serverType, const std::string& name)
{
    size_t count = 0;
    for (const QVFakeCloud::Request& request : cloud.Requests())
        if (request.path == "/DNewPutData.php" && request.Field("dataid") == "0" &&
            request.Field("type") == std::to_string(serverType) &&
            request.Field("json").find(name) != std::string::npos)
            ++count;
    return count;
}

TEST(QVEditorNewItemCloudTest, ANewHopWithTheCloudBoxOnIsUploadedToTheCloudHops)
{
    QVFakeCloud cloud;
    ASSERT_TRUE(cloud.IsListening());
    QVFakeService service(cloud);
    service.AddUser("brewer", "hops", 250);
    EditorGuiWorld world;
    QVDocument& doc = world.Document();
    VCurl::SetBaseAddress(cloud.BaseAddress());
    VCurl* client = doc.GetCurl();
    client->SetLogin(wxT("brewer"), wxT("hops"));
    client->SetConnected(true);
    client->SetLoggedIn(true);
    VView* view = world.Open(world.AddRecipe(wxT("Cloud Pale"), QVEditorRules::ALL_GRAIN));
    ASSERT_NE(view, nullptr);
    VPanel* design = world.Page(view, S_R_FORM_DESIGN);
    ASSERT_NE(design, nullptr);
    QData& recipe = world.EditPanel(view)->GetEditData();
    QDb* db = recipe.GetDb();
    const std::vector<wxString> localBefore = Names(db, RT_HOPS);
    const size_t ingredientsBefore = QVRecipe::IngredientIds(recipe).size();

    wxString selected;
    bool listsCloud = false;
    wxTheApp->CallAfter(
        [&]
        {
            VPanel* chooser = VPanel::GetOpenChooserDialog();
            ASSERT_NE(chooser, nullptr);
            auto* box = dynamic_cast<wxCheckBox*>(chooser->FindWindow(VID_CHOOSER_CLOUD));
            ASSERT_NE(box, nullptr);
            box->SetValue(true);
            wxCommandEvent toggle(wxEVT_CHECKBOX, VID_CHOOSER_CLOUD);
            toggle.SetEventObject(box);
            toggle.SetInt(1);
            box->GetEventHandler()->ProcessEvent(toggle);
            VListCtrl* list = chooser->GetChooserList();
            ASSERT_NE(list, nullptr);
            listsCloud = list->GetSrcTableId() == db->GetTopTable(T_CLOUD_HOPS);
            // The hop's own form, opened by the new-item button: a name, then OK.
            wxTheApp->CallAfter(
                []
                {
                    wxDialog* form = TopDialog();
                    ASSERT_NE(form, nullptr);
                    auto* name = dynamic_cast<wxTextCtrl*>(form->FindWindow(F_H_NAME));
                    ASSERT_NE(name, nullptr);
                    name->ChangeValue(wxT("Nelson Sauvin"));
                    ClickButton(form, VID_OK);
                });
            ClickButton(chooser, M_CHOOSER_NEW_HOP);
            selected = QData(db, list->GetFirstSelectedKey()).GetString(F_H_NAME);
            ClickButton(chooser, VID_CANCEL);
        });
    {
        QVAllowModal allow;
        EXPECT_TRUE(QVEditorChoosers::AddRecipeHops(M_RECIPE_ADD_HOPS, *design, recipe));
    }
    EXPECT_TRUE(listsCloud);
    EXPECT_EQ(selected, wxT("Nelson Sauvin"));
    EXPECT_EQ(Names(db, T_CLOUD_HOPS), std::vector<wxString>{wxT("Nelson Sauvin")});
    EXPECT_EQ(Names(db, RT_HOPS), localBefore);  // the local table is left alone
    EXPECT_EQ(QVRecipe::IngredientIds(recipe).size(), ingredientsBefore);  // the chooser cancelled
    const int hops = DbOp::OnlineType(RT_HOPS);
    EXPECT_TRUE(PumpUntil([&] { return Uploads(cloud, hops, "Nelson Sauvin") > 0; }));
    EXPECT_EQ(Uploads(cloud, hops, "Nelson Sauvin"), 1u);
}
}  // namespace
