// The fuzz targets of the application's readers, on the program's own record types (every module
// registered as at start-up, the installed resources and options): whole BeerXML files of any
// roots, native recipe files, the ZIP restore's entries, the fermentation-log imports, the cloud
// service's JSON replies, add-on catalogues and packs, and the HTML of notices. What a target read
// is shown as the lists, forms and brew day show it, and freed.
#include "QVFuzzTargets.h"

#include "Cloud/Addon.h"
#include "Cloud/CloudSearch.h"
#include "Cloud/QVCloudJson.h"
#include "Cloud/QVHtmlAllowList.h"
#include "Editor/QVFermImport.h"
#include "Files/QVBackup.h"
#include "Files/QVFileTabs.h"
#include "Main/QVModules.h"
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVDocument.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <rapidjson/document.h>

#include <sys/stat.h>

#include <cmath>
#include <map>
#include <memory>

namespace
{
constexpr int FILE_TABLE_ID = 100;  // as the file tabs' tables
constexpr int MOST_ROOTS = 64;      // roots of one BeerXML file read before the target stops
constexpr int SHOW_DEPTH = 4;       // levels of sub-records and table items shown
const wchar_t* const SERVICE = L"https://cloud.quillvane.example";

// The program's record types in one database, made once: the resources and options of the
// staged installation (QV_INSTALL_DIR), every module registered.
QDb& AppDb()
{
    static QDb* db = []
    {
        wxString folder;
        QGetResourceDir(folder);
        QVFuzzCheck(QGetRes()->InitResources(folder) &&
                        QGetRes()->GetString(S_CANCEL_BUTTON) != wxEmptyString,
                    "no installed resources (set QV_INSTALL_DIR to the staged installation)");
        static QOpts opts;
        QVFuzzCheck(opts.LoadOpts(QGetRes()), "the options cannot be made");
        SetOpts(&opts);
        QVRegisterModules();
        QDb* made = new QDb;
        QVDocument::InitSchemas(*made);
        return made;
    }();
    return *db;
}

int NewFileTable(QDb& db, int itemType)
{
    return db.NewTable(FILE_TABLE_ID, itemType, wxT("Folder"), /*ownData=*/true, 32);
}

// Every record made while reading an input has been freed with what holds it.
struct BlocksKept
{
    QDb& db;
    const int before = db.GetBlockCount();
    ~BlocksKept() { QVFuzzCheck(db.GetBlockCount() == before, "a record read outlived its table"); }
};

void ShowRecord(QData& record, int depth);

void ShowTable(QData& table, int depth)
{
    for (int i = 0; depth > 0 && i < table.TGetSize(); ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        if (item.IsTable())
            ShowTable(item, depth - 1);
        else if (item.IsValid())
            ShowRecord(item, depth - 1);
    }
}

// The brew day and the fermentation schedule of a recipe: every alarm of the Timers tab fits the
// stopwatch's seconds (ten years at most either way), and each stage date is a date.
void ShowRecipe(QData& recipe)
{
    for (int page = 0; page < 3; ++page)
    {
        wxArrayInt alarms;
        QVRecipe::GetTimerTimes(recipe, alarms, page);
        for (int seconds : alarms)
            QVFuzzCheck(std::abs(double(seconds)) <= QV_LONGEST_MINUTES * 60,
                        "an alarm lies beyond ten years");
    }
    for (int field : {F_R_SECONDARY_DATE, F_R_TERTIARY_DATE, F_R_BULK_AGE_DATE, F_R_BOTTLING_DATE,
                      F_R_END_DATE})
    {
        wxDateTime date;
        recipe.GetDate(field, date);
        QVFuzzCheck(date.IsValid(), "a stage date is no date");
    }
    wxString text;
    for (int field :
         {F_R_RGB_COLOR, F_R_DISPCOLOR, F_R_CLOUD_COLOR, F_R_EST_COLOR, F_R_IBU, F_R_EST_ABV})
        recipe.GetField(field, text, QV_TEXT_UNITS);
}

// A record as lists and forms show it: each stored field's text in the display unit, its icon,
// and the same of its sub-records and tables. No stored number may be none or infinite.
void ShowRecord(QData& record, int depth)
{
    QSchema* type = record.GetSchema();
    wxString text;
    for (int i = 0; i < type->GetNFields(); ++i)
    {
        const QField* f = type->GetFieldNum(i);
        const int id = f->GetFieldId();
        if (f->IsVirtual())
            continue;
        if (f->IsObject())
        {
            QData sub(record.GetDb(), record.GetInt(id));
            if (sub.IsTable())
                ShowTable(sub, depth);
            else if (sub.IsValid() && depth > 0)
                ShowRecord(sub, depth - 1);
            continue;
        }
        record.GetField(id, text, QV_TEXT_UNITS);
        if (f->GetType() == QFIELD_DOUBLE)
            QVFuzzCheck(std::isfinite(record.GetDouble(id)), "a number read is none or infinite");
    }
    record.GetIconIndex();
    if (record.GetType() == RT_RECIPE)
        ShowRecipe(record);
}

// ---- Files ------------------------------------------------------------------------------------

// A BeerXML file as another program writes it: every root one after another into a table of its
// own; the recipe lists as their tabs take them.
int FuzzBeerXmlFile(const uint8_t* data, size_t size)
{
    QDb& db = AppDb();
    BlocksKept kept{db};
    QStream in;
    in.OpenFile(QVFuzzWriteInput(data, size, wxT("input.xml")), QSTREAM_READ, QSTREAM_XML);
    in.SetNonNativeXML(true);
    for (int roots = 0; roots < MOST_ROOTS; ++roots)
    {
        QData table(&db, NewFileTable(db, RT_RECIPE));
        wxString root;
        const bool read = table.ReadTable(in, root);
        if (read && root == wxT("RECIPES"))
            QVFileTabs::SetSubTableIds(table);
        if (read)
            ShowTable(table, SHOW_DEPTH);
        table.Free();
        if (!read)
            break;
    }
    return 0;
}

// A native recipe file as the Open command reads it, folders and all.
int FuzzRecipeFile(const uint8_t* data, size_t size)
{
    QDb& db = AppDb();
    BlocksKept kept{db};
    QData table(&db, NewFileTable(db, RT_RECIPE));
    if (table.LoadTable(QVFuzzWriteInput(data, size, wxT("input.qvmx")), nullptr, false))
    {
        if (table.TGetType() == RT_RECIPE)
            QVFileTabs::SetSubTableIds(table);
        ShowTable(table, SHOW_DEPTH);
    }
    table.Free();
    return 0;
}

// The entries of a backup ZIP as a restore reads them: only the files of a backup, under their
// bare names, each at most its declared size, into a fresh folder that afterwards holds nothing
// else.
int FuzzZipRestore(const uint8_t* data, size_t size)
{
    const wxString path = QVFuzzWriteInput(data, size, wxT("input.zip"));
    const wxString folder = QVBackup::MakeFreshFolder(QVFuzzFolder(), L"zip-");
    QVFuzzCheck(!folder.empty(), "no fresh folder");
    const wxArrayString& names = QVBackup::ZipEntryNames();
    // The sizes the ZIP declares, read apart from the restore, which writes no more than these.
    std::map<wxString, long long> declared;
    {
        wxLogNull quiet;
        wxFFileInputStream in(path, wxT("rb"));
        wxZipInputStream zip(in, wxConvUTF8);
        for (std::unique_ptr<wxZipEntry> entry(in.IsOk() ? zip.GetNextEntry() : nullptr); entry;
             entry.reset(zip.GetNextEntry()))
            if (!declared.count(entry->GetInternalName()))
                declared[entry->GetInternalName()] = entry->GetSize();
    }
    wxArrayString written, leftOut;
    wxString why;
    QVBackup::ExtractZip(path, folder, names, written, why, leftOut, nullptr);
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    wxDir dir(folder);
    wxString other;
    QVFuzzCheck(!dir.GetFirst(&other, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN),
                "a restore made a folder");
    for (const wxString& file : files)
    {
        const wxString name = wxFileName(file).GetFullName();
        struct stat info;
        QVFuzzCheck(names.Index(name) != wxNOT_FOUND, "a restore wrote a file of another name");
        QVFuzzCheck(lstat(file.fn_str(), &info) == 0 && S_ISREG(info.st_mode),
                    "a restore wrote something other than a plain file");
        QVFuzzCheck(declared[name] < 0 || info.st_size <= declared[name],
                    "a restore wrote more than an entry declares");
        wxRemoveFile(file);
    }
    QVFuzzCheck(wxRmdir(folder), "the restore folder holds more than the files it wrote");
    return 0;
}

// ---- The fermentation log ---------------------------------------------------------------------

// Every reading an import kept is one the log can hold: a date of the calendar, and plausible
// temperatures, gravities and pH.
void CheckLog(QData& recipe)
{
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    for (int i = 0; log.IsTable() && i < log.TGetSize(); ++i)
    {
        QData row(recipe.GetDb(), log.TGetItem(i));
        wxDateTime when;
        row.GetDate(F_AD_TIME, when);
        QVFuzzCheck(when.IsValid() && QData::IsDateInRange(when.GetTicks()), "a reading's date");
        const double temp = row.GetDouble(F_AD_TEMP), gravity = row.GetDouble(F_AD_GRAVITY);
        const double ph = row.GetDouble(F_AD_PH);
        QVFuzzCheck(!row.GetInt(F_AD_TEMP_VALID) || (temp >= -25 && temp <= 212),
                    "an implausible temperature was kept");
        QVFuzzCheck(!row.GetInt(F_AD_GRAVITY_VALID) || (gravity >= 0.05 && gravity <= 1.4),
                    "an implausible gravity was kept");
        QVFuzzCheck(!row.GetInt(F_AD_PH_VALID) || (ph > 0 && ph <= 14),
                    "an implausible pH was kept");
    }
}

// A CSV file through the generic import and the Tilt import.
int FuzzFermentationCsv(const uint8_t* data, size_t size)
{
    QDb& db = AppDb();
    BlocksKept kept{db};
    const wxString path = QVFuzzWriteInput(data, size, wxT("input.csv"));
    for (int mode : {QVFermImport::GENERIC_CSV, QVFermImport::TILT_CSV})
    {
        QData recipe(&db, db.New(RT_RECIPE));
        recipe.SetInt(F_R_TILT_COLOR, mode == QVFermImport::TILT_CSV ? 1 : 0);
        QVFermImport::ImportCSVAgeData(path, recipe, mode);
        CheckLog(recipe);
        QVFermImport::CheckAgeDates(recipe);
        recipe.Free();
    }
    return 0;
}

// The spreadsheet service's reply of the Tilt's sheet, decoded as every reply is.
int FuzzTiltSheet(const uint8_t* data, size_t size)
{
    QDb& db = AppDb();
    BlocksKept kept{db};
    QData recipe(&db, db.New(RT_RECIPE));
    QVFermImport::ImportTiltJSON(
        VCurl::Decode(std::string(reinterpret_cast<const char*>(data), size)), recipe);
    CheckLog(recipe);
    recipe.Free();
    return 0;
}

// ---- Cloud replies ----------------------------------------------------------------------------

wxString ReplyText(const uint8_t* data, size_t size)
{
    return VCurl::Decode(std::string(reinterpret_cast<const char*>(data), size));
}

// A payload of the cloud service as the reply to each kind of item the client asks for: the
// cloud tables, folders, the synchronisation list, search rows and the add-on catalogue; as an
// array and as its first item; and a mash's steps.
int FuzzCloudReply(const uint8_t* data, size_t size)
{
    QDb& db = AppDb();
    BlocksKept kept{db};
    const wxString text = ReplyText(data, size);
    rapidjson::Document json;
    if (QVCloudJson::Parse(text, json))
    {
        for (int type :
             {RT_RECIPE, RT_HOPS, RT_GRAIN, RT_YEAST, RT_MISC, RT_WATER, RT_STYLE, RT_EQUIPMENT,
              RT_MASH, RT_CARBONATION, RT_AGE, RT_FOLDER, M_CLOUD_SYNC, RT_CLOUD_SEARCH, M_ADDONS})
        {
            QData table(&db, QVCloudJson::JSONParseArray(json, &db, type));
            ShowTable(table, SHOW_DEPTH);
            for (int i = 0; type == RT_CLOUD_SEARCH && i < table.TGetSize(); ++i)
            {
                wxString rating;
                CloudSearch::ConvertRating(QData(&db, table.TGetItem(i)).GetString(F_R_RATING),
                                           rating);
            }
            table.Free();
            QData first(&db, QVCloudJson::JSONParseItemFromArray(json, &db, type));
            if (first.IsValid())
            {
                ShowRecord(first, SHOW_DEPTH);
                first.Free();
            }
        }
    }
    QData mash(&db, db.New(RT_MASH));
    QVCloudJson::JSONParseMashSteps(mash, text);
    ShowRecord(mash, SHOW_DEPTH);
    mash.Free();
    return 0;
}

// An add-on catalogue (the group list, a line feed, the groups as JSON) with the ticks a brewer
// on a computer or in the cloud starts from, and the records of a pack matched against each other
// as the merge matches them.
int FuzzAddonPack(const uint8_t* data, size_t size)
{
    QDb& db = AppDb();
    BlocksKept kept{db};
    const wxString text = ReplyText(data, size);
    const int lineFeed = text.Find('\n');
    const wxString groups = lineFeed == wxNOT_FOUND ? wxString() : text.Left(size_t(lineFeed));
    rapidjson::Document json;
    if (!QVCloudJson::Parse(lineFeed == wxNOT_FOUND ? text : text.Mid(size_t(lineFeed) + 1), json))
        return 0;
    QData list(&db, QVCloudJson::JSONParseArray(json, &db, M_ADDONS));
    for (bool cloud : {false, true})
    {
        Addon::SetAddonList(list, groups, cloud, /*reset=*/true);
        wxArrayInt added, removed;
        Addon::GetAddonChanges(list, added, removed);
        wxString chosen;
        Addon::BuildGroupList(list, chosen);
    }
    ShowTable(list, SHOW_DEPTH);
    list.Free();
    for (const int* type = Addon::PluginTypes(); *type; ++type)
    {
        QData pack(&db, QVCloudJson::JSONParseArray(json, &db, *type));
        for (int i = 0; i < pack.TGetSize(); ++i)
        {
            QData record(&db, pack.TGetItem(i));
            Addon::FindItemMatching(pack, record);
        }
        ShowTable(pack, SHOW_DEPTH);
        pack.Free();
    }
    return 0;
}

// Whether `html` holds only markup a notice may keep: the plain elements, a link with one quoted
// address, an image with a quoted address and alt text; no other "<".
bool OnlyAllowedMarkup(const wxString& html)
{
    static const wxString plain[] = {wxT("p"),  wxT("b"),  wxT("i"),  wxT("em"), wxT("strong"),
                                     wxT("ul"), wxT("ol"), wxT("li"), wxT("h1"), wxT("h2"),
                                     wxT("h3"), wxT("h4"), wxT("br"), wxT("a")};
    for (size_t at = html.find('<'); at != wxString::npos; at = html.find('<', at + 1))
    {
        const size_t end = html.find('>', at);
        if (end == wxString::npos)
            return false;
        wxString tag = html.Mid(at + 1, end - at - 1);
        if (tag.StartsWith(wxT("a href=\"")) || tag.StartsWith(wxT("img src=\"")))
        {
            // Quoted values hold no quote and no "<" of their own.
            const int quotes = int(tag.Freq('"'));
            if (tag.Last() != '"' || (quotes != 2 && quotes != 4) || tag.Contains(wxT("<")))
                return false;
            continue;
        }
        tag.StartsWith(wxT("/"), &tag);
        bool allowed = false;
        for (const wxString& name : plain)
            allowed = allowed || tag == name;
        if (!allowed)
            return false;
    }
    return true;
}

// A news or update notice cut down by the allow list: only allowed markup stays, and a notice
// already cut down comes back the same.
int FuzzNotice(const uint8_t* data, size_t size)
{
    const wxString cleaned = QVHtmlAllowList::Clean(ReplyText(data, size), SERVICE);
    QVFuzzCheck(OnlyAllowedMarkup(cleaned), "a notice kept markup that is not allowed");
    QVFuzzCheck(QVHtmlAllowList::Clean(cleaned, SERVICE) == cleaned,
                "a cleaned notice changes when cleaned again");
    return 0;
}

const QVFuzzTarget kQVFuzzAppTargets[] = {
    {"bxfile", FuzzBeerXmlFile},      {"qvmx", FuzzRecipeFile}, {"zip", FuzzZipRestore},
    {"fermcsv", FuzzFermentationCsv}, {"tilt", FuzzTiltSheet},  {"cloud", FuzzCloudReply},
    {"addon", FuzzAddonPack},         {"notice", FuzzNotice},   {nullptr, nullptr},
};
}  // namespace

const QVFuzzTarget* QVFuzzAppTargets()
{
    return kQVFuzzAppTargets;
}
