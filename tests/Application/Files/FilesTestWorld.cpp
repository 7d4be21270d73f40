// The files module's test world.
#include "FilesTestWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVFilesModule.h"
#include "Files/QVFolder.h"
#include "QData.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VDialogTemplate.h"
#include "VListCtrl.h"
#include "VSizer.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <algorithm>

namespace
{
const int g_hopFields[] = {HOP_NAME, 0};
const int g_filesRecipeFields[] = {F_RECIPE_NAME, 0};

wxString HopHtml(QData* hop, int)
{
    return wxT("<p>") + hop->GetName() + wxT("</p>");
}

// A type of the tests' own (null when declared already): its name as the first field, an item
// uid, and a form over the name.
QSchema* NamedType(QDb& db, int id, const wchar_t* name, int nameField, VDialogTemplate& form,
                   const int* formFields)
{
    if (db.HasSchema(id))
        return nullptr;
    QSchema* type = new QSchema(db, id, name);
    type->AddVText(nameField, L"Name", L"");
    type->AddInt(F_CLOUD_STATE, L"_CLOUD_STATE_", 0, 0);
    form.SetFieldIds(formFields);
    type->AddDialogTemplate(&form);
    return type;
}
// Answers the modal dialog titled `title` once it is up, however many events run before it shows
// (a dialog opened by another dialog's OK waits for that one to go). A timer looks, so that the
// looking never keeps an event loop busy.
class DialogWaiter : public wxTimer
{
public:
    DialogWaiter(const wxString& title, int button, const std::function<void(wxDialog*)>& edit)
        : m_title(title), m_button(button), m_edit(edit)
    {
        Start(20);
    }

    void Notify() override
    {
        wxDialog* top = TopDialog();
        const bool up = top && top->GetTitle() == m_title;
        if (!up && --m_triesLeft > 0)
            return;
        Stop();
        EXPECT_TRUE(up) << m_title;
        if (up)
            AnswerNextDialog(m_button, m_edit);
        wxTheApp->CallAfter([this] { delete this; });
    }

private:
    wxString m_title;
    int m_button;
    std::function<void(wxDialog*)> m_edit;
    int m_triesLeft = 500;
};

}  // namespace

void FilesTestTypes::Hops(QDb& db)
{
    static VDialogTemplate form(RT_HOPS);
    if (QSchema* hops = NamedType(db, RT_HOPS, L"Hops", HOP_NAME, form, g_hopFields))
    {
        hops->AddDouble(HOP_ALPHA, L"Alpha", 5.0, 0);
        hops->SetHtmlFunc(&HopHtml);
    }
}

void FilesTestTypes::Recipes(QDb& db)
{
    static VDialogTemplate editor(RT_RECIPE);
    // Named apart from the program's recipe type ("Recipe"), so that the installed BeerXML
    // template of real recipes is not expanded for this one-field type; its XML element is
    // "TestRecipe".
    if (QSchema* recipe =
            NamedType(db, RT_RECIPE, L"TestRecipe", F_RECIPE_NAME, editor, g_filesRecipeFields))
    {
        recipe->AddInt(F_FOLDER_ID, L"FolderId", 0, 0);
        recipe->AddDate(F_R_DATE, L"BrewDate", 0, 0);
    }
}

void FilesTestTypes::All(QDb& db)
{
    Hops(db);
    Recipes(db);
    CloudTestTypes::All(db);
}

FilesWorld::FilesWorld()
{
    // The test types are not the installation's: an empty main database, not the seed rows.
    wxFFile(shell.DataFile(wxT("QuillVane.sqlite")), wxT("w")).Close();
    shell.StandIns() = &FilesTestTypes::All;
    QVFilesModule::Register();  // the folder slot too
    shell.Opts().SetInt(O_ALWAYS_CONFIRM_DELETE, 0);
    shell.Opts().SetInt(O_CONFIRM_COUNT, 0);
}

int FilesWorld::AddFolder(int tableId, const wxString& name, int parent, int cloudId)
{
    return AddRecipe(tableId, name, parent, cloudId);
}

int FilesWorld::AddRecipe(int tableId, const wxString& name, int parent, int cloudId)
{
    QDb* db = Db();
    QData table = Table(tableId);
    QData record(db, db->New(table.TGetType()));
    record.SetName(name);
    record.SetParentFolderId(parent);
    if (cloudId)
    {
        // As the cloud service gave it: stored without a request.
        record.SetInt(F_CLOUDID, cloudId);
        if (record.HasField(F_CLOUD_STATE))
            record.SetInt(F_CLOUD_STATE, 7);
        table.BaseTAdd(record.GetId());
        db->GetSql()->Insert(table, record);
        return record.GetId();
    }
    QUndoOp* insert = QUndoOp::NewInsert(db, table.GetId(), record.GetId());
    EXPECT_TRUE(insert->Do());
    Doc().DiscardStep(insert);
    return record.GetId();
}

int FilesWorld::Key(int recordId)
{
    return QData(Db(), recordId).GetFolderId();
}

VView* FilesWorld::OpenList(int tableId)
{
    Frame();
    VView* view = Doc().LaunchList(Db(), tableId, /*singleView=*/false);
    EXPECT_NE(view, nullptr);
    if (view && view->GetList())
        Doc().NavFolder(view, 0, -1);
    PumpFor(20);
    return view;
}

void FilesWorld::Select(VView* view, const std::vector<int>& ids)
{
    VListCtrl* list = view->GetList();
    list->UpdateList();
    list->DeSelectAll();
    for (int id : ids)
        list->SelectKey(id, /*exclusive=*/false);
    EXPECT_EQ(list->GetNSelected(), int(ids.size()));
}

std::vector<wxString> FilesWorld::NamesIn(int tableId, int parent)
{
    std::vector<wxString> names;
    QData table = Table(tableId);
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData record(Db(), table.TGetItem(i));
        // Records that live in no folder are all at the top level.
        bool inFolders = record.IsFolder() || record.HasField(F_FOLDER_ID);
        if ((inFolders ? record.GetParentFolderId() : 0) == parent)
            names.push_back(record.GetName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<int, wxString>> FilesWorld::PathButtons(VView* view)
{
    std::vector<std::pair<int, wxString>> buttons;
    PumpFor(20);  // the buttons are made once the command that moved the view is over
    wxSizer* sizer = view->GetTitleButtonSizer()->AsSizer();
    for (wxSizerItem* item : sizer->GetChildren())
        if (wxWindow* window = item->GetWindow())
            buttons.emplace_back(window->GetId(), window->GetLabel());
    return buttons;
}

void FilesWorld::ForceClose(int viewKey)
{
    if (VView* view = Doc().FindViewByKey(viewKey))
        Doc().DoCloseCurTab(M_CLOSE, view, Doc().GetNotebook(), /*force=*/true);
}

std::map<wxString, std::string> FilesWorld::LiveDataBytes()
{
    std::map<wxString, std::string> bytes;
    for (const wchar_t* name : DATA_FILES)
        bytes[name] = QVReadFileBytes(shell.DataFolder() + name);
    return bytes;
}

void AnswerNextDialog(int id, const std::function<void(wxDialog*)>& edit)
{
    wxTheApp->CallAfter(
        [id, edit]
        {
            wxDialog* top = TopDialog();
            ASSERT_NE(top, nullptr);
            if (edit)
                edit(top);
            wxWindow* button = top->FindWindow(id);
            ASSERT_NE(button, nullptr) << id;
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        });
}

void AnswerDialogTitled(const wxString& title, int button,
                        const std::function<void(wxDialog*)>& edit)
{
    new DialogWaiter(title, button, edit);
}

FileDialogScript* FileDialogScript::s_current = nullptr;

FileDialogScript::FileDialogScript()
{
    s_current = this;
    m_previous = VSetFileDialogAnswerer(&Answer);
}

FileDialogScript::~FileDialogScript()
{
    VSetFileDialogAnswerer(m_previous);
    s_current = nullptr;
}

bool FileDialogScript::Answer(const VFileDialogRequest& request, VFileDialogAnswer& answer)
{
    FileDialogScript* self = s_current;
    self->m_requests.push_back(request);
    QVRunBeforeAnswer(self->m_beforeAnswer);
    Reply reply = {wxString(), 0, request.folder};
    if (!self->m_replies.empty())
    {
        reply = self->m_replies.front();
        self->m_replies.pop_front();
    }
    answer.path = reply.path;
    answer.filterIndex = reply.filterIndex;
    answer.folder = reply.folder;
    return !reply.path.empty();
}
