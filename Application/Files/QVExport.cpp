// Writing items to files: native table files with their folders as nested tables, BeerXML
// through one template per record type, and the CSV text of a list. Every file is written beside
// its target and renamed over it only when it is whole, so a failed or cut write never destroys
// the file a tab came from; a writer's failure is reported to the caller as one.
#include "Files/QVExport.h"

#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/filename.h>
#include <wx/progdlg.h>

#include <map>

namespace
{
constexpr int EXPORT_TABLE_ID = 1;  // the table id of the tables an export makes

// BeerXML group elements by item type; no other type can be written as BeerXML.
struct BeerXmlGroup
{
    int type;
    const wchar_t* tag;
};
const BeerXmlGroup BEERXML_GROUPS[] = {{RT_RECIPE, L"RECIPES"},       {RT_HOPS, L"HOPS"},
                                       {RT_GRAIN, L"FERMENTABLES"},   {RT_MISC, L"MISCS"},
                                       {RT_WATER, L"WATERS"},         {RT_YEAST, L"YEASTS"},
                                       {RT_STYLE, L"STYLES"},         {RT_EQUIPMENT, L"EQUIPMENTS"},
                                       {RT_MASH_STEP, L"MASH_STEPS"}, {RT_MASH, L"MASHS"}};

const wchar_t* BeerXmlGroupOf(int type)
{
    for (const BeerXmlGroup& group : BEERXML_GROUPS)
        if (group.type == type)
            return group.tag;
    return nullptr;
}

void ShowError(int textId)
{
    VLibError(QGetRes()->GetString(textId).wc_str(), nullptr);
}

void ShowPlain(const wchar_t* text)
{
    VMessageBox(QTrans(text), wxT("Message"), wxOK);
}

// The state of one BeerXML export. Its templates are read from their files once: a recipe alone
// writes eight or nine groups (style, equipment, every ingredient kind, mash and steps) through
// them. Only the exported table's own records move the progress window: the groups inside a
// recipe are tables of a few items each, whose counts would move it back and forth (and give the
// event loop a turn) several times for every recipe. Exports run on the GUI thread only, so one
// export's state is the current one at a time; a run made while another is current serves its own
// export and then gives the outer one back.
class ExportRun
{
public:
    explicit ExportRun(int table) : m_outer(s_current), m_table(table) { s_current = this; }
    ~ExportRun() { s_current = m_outer; }
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // True for the table whose records move the progress: the current export's own, or any
    // table written outside an export (a report's).
    static bool MovesProgress(int table) { return !s_current || s_current->m_table == table; }

    // Opens `templ` on the text of the template `name` found in `folders`, read as its file
    // reads; the current export's copy once one has read it. False when no such file opens.
    static bool Open(const wxArrayString& folders, const wxString& name, QStream& templ)
    {
        ExportRun* run = s_current;
        if (run)
        {
            auto known = run->m_texts.find(name);
            if (known != run->m_texts.end())
            {
                templ.OpenInputString(known->second, QSTREAM_HTML);
                return true;
            }
        }
        wxString text;
        if (!ReadTemplate(folders, name, text))
            return false;
        templ.OpenInputString(text, QSTREAM_HTML);
        if (run)
            run->m_texts.emplace(name, std::move(text));
        return true;
    }

private:
    // The template's characters exactly as the template stream gives them from the file (UTF-8
    // decoded where it is well formed, any other byte as itself).
    static bool ReadTemplate(const wxArrayString& folders, const wxString& name, wxString& text)
    {
        wxString found;
        QStream file;
        if (!SearchPaths(folders, name, found) || !file.OpenFile(found, QSTREAM_READ, QSTREAM_HTML))
            return false;
        for (wchar_t c = file.GetChar(); c != QStream::END_CHAR; c = file.GetChar())
            text += c;
        return true;
    }

    static ExportRun* s_current;
    ExportRun* m_outer;                    // the export this one is nested in, if any
    int m_table;                           // the exported table
    std::map<wxString, wxString> m_texts;  // by file name
};
ExportRun* ExportRun::s_current = nullptr;

// The side file a writer fills before it takes the target's place.
wxString SideFile(const wxString& path)
{
    return path + wxT(".tmp");
}
// Closes a side file and puts it in the target's place when the writer wrote all it meant to
// (`content`). A full disk or a failed rename is told here; a writer that stopped has told why.
bool EndWrite(QStream& out, const wxString& side, const wxString& path, bool content,
              const wchar_t* caller)
{
    const bool whole = out.Close(/*syncToDisk=*/true) && content;
    const bool replaced = QReplaceWithNewFile(side, path, whole, caller);
    if (content && !replaced)
        ShowPlain(L"Error writing file");
    return replaced;
}
}  // namespace

// ---- Export commands --------------------------------------------------------------------------

QVExport::QVExport(QVDocument& document) : m_doc(document) {}

bool QVExport::DoExport(VView* view, bool all)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list || list->GetRowCount() == 0 || (!all && list->GetNSelected() == 0))
        return false;
    // The file dialog runs the event loop, in which the list may close: it is asked for again,
    // and nothing is written for a list closed meanwhile.
    const int viewKey = m_doc.GetViewKey(view);
    VFileDialogAnswer answer;
    if (!QVFileTabs::AskFile(all ? M_EXPORT_ALL : M_EXPORT_SELECTED,
                             QGetRes()->GetString(S_EXPORT_WILDCARD),
                             /*save=*/true, view->GetMainWindow(), answer) ||
        !(view = m_doc.FindViewAgain(viewKey, L"QVExport::DoExport")))
        return true;
    const bool beerXml = answer.filterIndex == 1;
    wxString path = ExportPath(answer.path, beerXml);
    SaveItems(view, path, all, beerXml);
    return true;
}

wxString QVExport::ExportPath(const wxString& path, bool beerXml)
{
    const wxString extension = beerXml ? wxT(".xml") : wxT(".qvmx");
    // A path holding the extension anywhere is left for the writer to judge by its real one.
    if (path.length() > 4 && path.Find(extension) == wxNOT_FOUND &&
        path.Right(extension.length()).Lower() != extension)
        return path + extension;
    return path;
}

bool QVExport::SaveItems(VView* view, wxString& path, bool all, bool beerXml)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list || list->GetRowCount() == 0)
        return false;
    wxArrayInt ids;
    if (!(all ? list->GetAllItems(ids) : list->GetSelectedItems(ids)))
        return false;
    QData source(view->GetDb(), list->GetSrcTableId());
    return m_doc.BaseSaveItems(view->GetDb(), ids, list->GetFolderTableId(), list->GetSrcTableId(),
                               path, source.TGetType() == RT_RECIPE, beerXml);
}

bool QVExport::DoSaveReportCSV()
{
    VView* view = m_doc.GetCurView(m_doc.GetQVFrame());
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return true;
    // Titled as the export of every item, as the CSV file holds every row. The file dialog runs
    // the event loop, in which the list may close: it is asked for again after it.
    const int viewKey = m_doc.GetViewKey(view);
    VFileDialogAnswer answer;
    if (QVFileTabs::AskFile(M_EXPORT_ALL, QGetRes()->GetString(S_CSV_WILDCARD), /*save=*/true,
                            m_doc.GetQVFrame(), answer) &&
        (view = m_doc.FindViewAgain(viewKey, L"QVExport::DoSaveReportCSV")))
        WriteCSVFile(view->GetDb(), view->GetList(), answer.path);
    return true;
}

// ---- Writing a set of items -------------------------------------------------------------------

bool QVExport::DoBaseSaveItems(QDb* db, wxArrayInt& ids, int folderTableId, int sourceTableId,
                               wxString& path, bool flat)
{
    QData source(db, sourceTableId);
    QData selections(db, db->NewTable(EXPORT_TABLE_ID, source.TGetType(), wxT("Selections"),
                                      /*ownData=*/false, 32));
    wxArrayInt made;
    for (int id : ids)
    {
        QData record(db, id);
        if (record.IsFolder())
            ExpandFolderForExport(record, folderTableId, sourceTableId, selections, made, flat);
        else
            selections.TAdd(id);
    }
    const bool written = SaveTableToPath(selections, path);
    selections.Free();  // not owning: its records stay where they are
    for (int table : made)
        QData(db, table).Free();
    return written;
}

void QVExport::ExpandFolderForExport(QData& folder, int folderTableId, int sourceTableId,
                                     QData& dest, wxArrayInt& made, bool flat)
{
    QDb* db = folder.GetDb();
    QData table(db, db->NewTable(EXPORT_TABLE_ID, RT_RECIPE, folder.GetString(F_F_NAME).wc_str(),
                                 /*ownData=*/false, 32));
    made.Add(table.GetId());
    if (!flat)
        dest.TAdd(table.GetId());
    QData& into = flat ? dest : table;
    const int key = folder.GetFolderId();
    std::vector<int> children;
    if (folderTableId)
        QData(db, folderTableId).TGetItems(children);
    for (int id : children)
    {
        QData child(db, id);
        // A folder that names itself as its parent would be expanded without end.
        if (child.GetParentFolderId() == key && id != folder.GetId())
            ExpandFolderForExport(child, folderTableId, sourceTableId, into, made, flat);
    }
    std::vector<int> items;
    QData(db, sourceTableId).TGetItems(items);
    for (int id : items)
        if (QData(db, id).GetParentFolderId() == key)
            into.TAdd(id);
}

// ---- Writers by extension ---------------------------------------------------------------------

bool QVExport::SaveTableToPath(QData& table, wxString& path)
{
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxT("qvmx"))
    {
        wxProgressDialog* dialog = QVFileTabs(m_doc).NewProgress(L"Saving", S_SAVING_FILE);
        // SaveTable writes a side file and renames it over the old one only when it is whole.
        const bool written = table.SaveTable(path, dialog);
        QVFileTabs::CloseProgress(dialog);
        if (!written)
            ShowPlain(L"Error writing file");
        return written;
    }
    if (extension == wxT("xml"))
        return SaveBeerXMLFile(table, path);
    // ".qvm" was passed over in silence, which a brewer would take for a written file.
    ShowPlain(L"Writing files of this type not yet completed");
    return false;
}

bool QVExport::SaveBeerXMLFile(QData& table, const wxString& path)
{
    if (table.TGetSize() == 0)
    {
        ShowError(S_NOTHING_TO_EXPORT);
        return false;
    }
    const wxString side = SideFile(path);
    QStream out;
    if (!out.OpenFile(side, QSTREAM_WRITE, QSTREAM_XML))
    {
        ShowError(S_CANNOT_CREATE_FILE);
        return false;
    }
    out.SetNonNativeXML(true);
    wxProgressDialog* dialog = QVFileTabs(m_doc).NewProgress(L"Saving", S_SAVING_FILE);
    out.SetProgressGauge(dialog, false);
    ExportRun run(table.GetId());
    const bool content = SaveXMLObject(table, out, /*prolog=*/true);
    QVFileTabs::CloseProgress(dialog);
    return EndWrite(out, side, path, content, L"QVExport::SaveTableToPath");
}

bool QVExport::SaveXMLObject(QData& recordOrTable, QStream& out, bool prolog)
{
    const bool isTable = recordOrTable.IsTable();
    const int type = isTable ? recordOrTable.TGetType() : recordOrTable.GetType();
    QSchema* schema = recordOrTable.GetDb()->GetSchema(type);
    QV_ASSERT(schema, wxT("QVDocument"));
    if (!schema)
        return false;
    QStream templ;
    if (!ExportRun::Open(m_doc.GetReportPaths(), schema->GetName() + wxT(".xml"), templ))
    {
        ShowError(S_NO_BEERXML_TEMPLATE);
        return false;
    }
    if (prolog)
        out.Write(wxT("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"));
    if (isTable)
        return ExportBeerXMLTable(recordOrTable, templ, out);
    return recordOrTable.WriteTemplate(templ, out, true);
}

bool QVExport::ExportBeerXMLTable(QData& table, QStream& templ, QStream& out)
{
    const wchar_t* group = BeerXmlGroupOf(table.TGetType());
    if (!group)
    {
        ShowError(S_NO_BEERXML_KIND);
        return false;
    }
    out.StartXMLTag(group);
    out.Write(wxT("\n"));
    const int count = table.TGetSize();
    for (int i = 0; i < count; ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        if (!item.IsValid())
            continue;
        item.WriteTemplate(templ, out, false);
        templ.Rewind();
        if (ExportRun::MovesProgress(table.GetId()))
            out.UpdateProgress(i, count);
    }
    out.EndXMLTag(group);
    return true;
}

// A table inside a report: BeerXML (without prolog) into an XML stream, else a printed table of
// the type's print columns (mash steps keep their order, other tables are sorted).
void QVExport::ExportAnyTable(QStream& out, int captionId, QData& table)
{
    if (table.TGetSize() == 0)
        return;
    if (out.IsXML())
    {
        SaveXMLObject(table, out, /*prolog=*/false);
        return;
    }
    wxString caption;
    if (captionId)
        QGetRes()->GetLabel(captionId, caption);
    QData::WriteTableByType(out, table, caption);
}

// ---- CSV --------------------------------------------------------------------------------------

void QVExport::SaveCSVList(QDb* db, VListCtrl* list, QStream& out)
{
    VListColumns* columns = list->GetColumns();
    const int count = columns ? columns->GetSize() : 0;
    wxString line;
    for (int c = 0; c < count; ++c)
    {
        wxString label;
        columns->GetLabel(c, label);
        line += QStream::CSVCell(label);
    }
    out.Write(line + wxT("\n"));
    for (int row = 0; row < list->GetRowCount(); ++row)
    {
        QData record(db, list->GetRowKey(row));
        line.clear();
        for (int c = 0; c < count; ++c)
        {
            wxString value;
            if (record.IsValid())
                record.GetField(columns->GetId(c), value, 0);
            line += QStream::CSVCell(value);
        }
        out.Write(line + wxT("\n"));
    }
}

bool QVExport::WriteCSVFile(QDb* db, VListCtrl* list, const wxString& path)
{
    return QStream::WriteCSVFile(
        path, [db, list](QStream& out) { SaveCSVList(db, list, out); }, L"QVExport::WriteCSVFile");
}
