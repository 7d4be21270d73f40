// The option store of QOpts: the "sysopts" table kept in "Opts.sqlite", its defaults and upgrades
// from the resource store, typed reads and writes by option id, the password pair with its key
// file, the record of older versions' options, the option readers it gives the floors below, and
// the library's global option store.
#include "QOpts.h"

#include "QDataFolder.h"
#include "QResource.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QUntilWriteCache.h"
#include "VCrypt.h"
#include "VCurl.h"
#include "VFiles.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QOpts::QOpts()
{
    Init();
}

QOpts::~QOpts()
{
    // The library's option readers must not reach a store that is gone.
    if (QGetOpt() == this)
        SetOpts(nullptr);
}

void QOpts::Init()
{
    m_name = wxT("QuillVane4");
    InitOptsSchema();
}

void QOpts::InitOptsSchema()
{
    QSchema* type = new QSchema(*this, OPTS_TYPE, wxT("sysopts"));
    type->AddInt(R_RID, wxT("R_RID"), 0, 0);
    type->AddVText(R_NAME, wxT("R_NAME"), wxT(""));
    type->AddVText(R_VALUE, wxT("R_VALUE"), wxT(""));
    type->AddVText(R_OPTNAME, wxT("R_OPTNAME"), wxT(""));
    type->AddInt(R_TYPE, wxT("R_TYPE"), 0, 0);
    AddTopTable(NewTable(OPTS_TYPE, OPTS_TYPE, wxT("sysopts"), /*ownData=*/true, 32), OPTS_TYPE);
}

bool QOpts::LoadOpts(QResource* resources)
{
    QResource* res = resources ? resources : QGetRes();
    wxString path = GetAppDataDir(false) + wxT("Opts.sqlite");
    DLog(wxT("QOpts::LoadOpts - Loading opts file %s"), path);
    bool existed = wxFileName::FileExists(path);
    if (!OpenOptsFile(path, existed, *res))
        return false;
    // The file holds the enciphered cloud password: no one but its owner reads it. A file its
    // owner made read-only stays so.
    if (!VMakePrivate(path))
        DLog(wxT("QOpts::LoadOpts - cannot restrict %s"), path);
    SayRefusedWritesOnce(*res, path);
    if (existed)
    {
        GetSql()->CreateLoadTopTable(this, OPTS_TYPE, OPTS_TYPE);
        MapOpts();
        UpgradeOpts(res);
        DLog(wxT("QOpts::LoadOpts - Loaded %d option entries"),
             QData(this, GetTopTable(OPTS_TYPE)).TGetSize());
    }
    else
    {
        wxString name(wxT("sysopts"));
        GetSql()->CreateTable(this, OPTS_TYPE, &name);
        QData resourceOptions(res, res->GetTopTable(QResource::RES_OPTION));
        LoadDefaultOpts(resourceOptions);
        MapOpts();
    }
    // The wait was for the start. A settings write comes with a window moved or a sash dragged:
    // waiting there would freeze the window at each one, for a lock that a database browser with
    // a query open keeps for as long as it likes.
    GetSql()->SetBusyWait(0);
    InstallReaders();
    return true;
}

bool QOpts::OpenOptsFile(const wxString& path, bool& existed, QResource& texts)
{
    if (!GetSql()->Open(path, /*readOnly=*/existed && IsReadOnlyForItsOwner(path)))
    {
        VMessageBox(wxT("LoadOpts::Can't open resource database file"), wxT("Message"), wxOK);
        return false;
    }
    GetSql()->SetBusyWait(BUSY_WAIT_MS);
    if (!existed)
        return true;
    // Every statement on a file that is no database would fail with a box of its own. The file
    // is small enough for every page to be read. A file another program holds, or one the disk
    // fails to give, is no damage: it is neither moved nor written, and the start ends rather
    // than run on settings it could not save.
    const QSqlDb::FileCheck check = GetSql()->CheckFile(/*everyPage=*/true, /*forWrites=*/true);
    if (check == QSqlDb::FILE_SOUND)
        return true;
    GetSql()->Close();
    if (check != QSqlDb::FILE_DAMAGED)
    {
        ShowOptsFileBox(texts, check == QSqlDb::FILE_IN_USE ? S_OPTS_IN_USE : S_OPTS_NOT_READ,
                        path);
        return false;
    }
    const wxString kept = QDataFolder::KeepDamaged(path);
    if (kept.empty())
    {
        VMessageBox(wxString::Format(texts.GetString(S_DATA_NOT_OPENED), path), wxT("Message"),
                    wxOK);
        return false;
    }
    // The options are settings, not the brewer's data: they start again from their defaults,
    // and the damaged file stays for the brewer.
    ShowOptsFileBox(texts, S_OPTS_KEPT_ASIDE, kept);
    existed = false;
    return OpenOptsFile(path, existed, texts);
}

void QOpts::ShowOptsFileBox(QResource& texts, int textId, const wxString& path)
{
    ShowOptsBox(wxString::Format(texts.GetString(textId), VEscapeHtml(path)),
                texts.GetString(S_PROGRAM_CAPTION));
}

void QOpts::ShowOptsBox(const wxString& html, const wxString& caption)
{
    VHtmlMessageBox(html, caption, wxOK, nullptr, VTextCellSize(60, 18));
}

bool QOpts::IsReadOnlyForItsOwner(const wxString& path)
{
    struct stat info;
    return stat(path.fn_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

void QOpts::SayRefusedWritesOnce(QResource& texts, const wxString& path)
{
    const wxString caption = texts.GetString(S_PROGRAM_CAPTION);
    const wxString file = VEscapeHtml(path);
    // Every later write meets the same lock, or the same file: once told is enough.
    auto tellOnce = [this, caption](const wxString& told)
    {
        return [this, caption, told]
        {
            if (m_refusedWrites++ == 0)
                ShowOptsBox(told, caption);
        };
    };
    GetSql()->SetOnInUse(tellOnce(wxString::Format(texts.GetString(S_OPTS_NOT_STORED), file)));
    GetSql()->SetOnReadOnly(tellOnce(wxString::Format(texts.GetString(S_OPTS_READ_ONLY), file)));
}

QData QOpts::NewOptRow(QData& resourceRow)
{
    QData row(*this, *GetSchema(OPTS_TYPE));
    row.SetInt(R_RID, resourceRow.GetInt(QResource::RES_RID));
    row.SetString(R_NAME, resourceRow.GetString(QResource::RES_NAME));
    row.SetString(R_VALUE, resourceRow.GetString(QResource::RES_DEFAULT));
    row.SetString(R_OPTNAME, resourceRow.GetString(QResource::RES_OPTION_NAME));
    row.SetInt(R_TYPE, resourceRow.GetInt(QResource::RES_TYPE));
    return row;
}

void QOpts::LoadDefaultOpts(QData& resourceOptions)
{
    QData table(this, GetTopTable(OPTS_TYPE));
    for (int i = 0; resourceOptions.IsValid() && i < resourceOptions.TGetSize(); ++i)
    {
        QData resourceRow(resourceOptions.GetDb(), resourceOptions.TGetItem(i));
        if (resourceRow.IsValid())
            table.TAdd(NewOptRow(resourceRow).GetId());
    }
    GetSql()->InsertTopTable(this, OPTS_TYPE, /*emptyFirst=*/false);
    GetSql()->LoadTopTable(this, OPTS_TYPE, /*emptyFirst=*/true);
}

void QOpts::UpgradeOpts(QResource* resources)
{
    QResource* res = resources ? resources : QGetRes();
    QData resourceOptions(res, res->GetTopTable(QResource::RES_OPTION));
    bool added = false;
    for (int i = 0; resourceOptions.IsValid() && i < resourceOptions.TGetSize(); ++i)
    {
        QData resourceRow(res, resourceOptions.TGetItem(i));
        if (!resourceRow.IsValid() || m_optMap.count(resourceRow.GetInt(QResource::RES_RID)))
            continue;
        const int refused = m_refusedWrites;
        // A row the file refused (said once) still gives the option its default for the run.
        if (!InsertNow(GetTopTable(OPTS_TYPE), NewOptRow(resourceRow).GetId()) &&
            m_refusedWrites != refused)
            QData(this, GetTopTable(OPTS_TYPE)).TAdd(NewOptRow(resourceRow).GetId());
        added = true;
    }
    if (added)
        MapOpts();
}

void QOpts::MapOpts()
{
    m_optMap.clear();
    QData table(this, GetTopTable(OPTS_TYPE));
    for (int i = 0; table.IsValid() && i < table.TGetSize(); ++i)
    {
        QData row(this, table.TGetItem(i));
        if (row.IsValid())
            m_optMap[row.GetInt(R_RID)] = row.GetId();  // a later row of one id wins
    }
}

int QOpts::FindOpt(int id) const
{
    QMapInt::const_iterator it = m_optMap.find(id);
    return it == m_optMap.end() ? 0 : it->second;
}

wxString QOpts::GetOptValue(int id)
{
    int recordId = FindOpt(id);
    return recordId ? QData(this, recordId).GetString(R_VALUE) : wxString();
}

int QOpts::GetInt(int id)
{
    return ToInt(GetOptValue(id));
}

double QOpts::GetDouble(int id)
{
    wxString text = GetOptValue(id);
    return text.empty() ? 0 : QStringToDouble(text, 0);
}

void QOpts::GetDate(int id, wxDateTime& date)
{
    wxString text = GetOptValue(id);
    if (text.empty() || !date.ParseISODate(text))
        date = wxDateTime(QNow());
}

bool QOpts::SetOptValue(int id, const wxString& text)
{
    int recordId = FindOpt(id);
    if (!recordId)
        return false;
    QData values(this, QData(this, recordId).Clone());
    values.SetString(R_VALUE, text);
    // A write that fails is shown by the SQL layer (or, for another program's lock or a file
    // only to be read, by the functions SayRefusedWritesOnce gave it) and leaves the value in
    // memory as it was.
    return EditNow(GetTopTable(OPTS_TYPE), recordId, values.GetId());
}

void QOpts::SetSetting(int id, const wxString& text)
{
    const int refused = m_refusedWrites;
    if (SetOptValue(id, text) || m_refusedWrites == refused)
        return;
    // The row is found again: the box the refusal showed ran an event loop.
    QData row(this, FindOpt(id));
    if (row.IsValid())
        row.SetString(R_VALUE, text);
}

void QOpts::SetInt(int id, int value)
{
    if (FindOpt(id) && GetInt(id) != value)
        SetSetting(id, QIntToString(value));
}

void QOpts::SetString(int id, const wxString& text)
{
    if (FindOpt(id) && GetOptValue(id) != text)
        SetSetting(id, text);
}

void QOpts::SetDouble(int id, double value)
{
    if (!FindOpt(id) || IsZero(GetDouble(id) - value))
        return;
    wxString text;
    QStringFromDouble(value, text, 8, /*flags=*/2);  // "." whatever the locale
    SetSetting(id, text);
}

void QOpts::SetDate(int id, const wxDateTime& date)
{
    SetSetting(id, date.FormatISODate());
}

// ---- The password pair -----------------------------------------------------------------------

wxString QOpts::GetKeyFilePath(int keyOption)
{
    return GetAppDataDir(false) + wxString::Format(wxT("Opts-%d.key"), keyOption);
}

bool QOpts::WriteKeyFile(const wxString& path, const wxString& key)
{
    // Created for its owner only, and fchmod covers a leftover file of another mode.
    int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    wxScopedCharBuffer bytes = key.utf8_str();
    bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
              VWriteFileBytes(fd, bytes.data(), bytes.length()) && VSyncFile(fd) == 0;
    return close(fd) == 0 && ok;
}

bool QOpts::ReadKeyFile(const wxString& path, wxString& key)
{
    key.clear();
    if (!wxFileName::FileExists(path))
        return false;
    wxFFile file(path, wxT("rb"));
    char bytes[64];  // a key is 16 characters; anything longer is not one of ours
    size_t got = file.IsOpened() ? file.Read(bytes, sizeof bytes) : 0;
    key = wxString::FromUTF8(bytes, got).Trim();
    return !key.empty();
}

// A change of the pair touches two places, the option store and the key file, so it keeps a
// journal beside the key: "<key file>.new" holds the new key and the new enciphered text. The
// text stored in the option store decides: when it is the journal's, the change happened and the
// key follows; otherwise it did not, and the old key stays. A start after a crash at any point
// thus finds the old pair or the new one.
wxString QOpts::GetPasswordJournalPath(int keyOption)
{
    return GetKeyFilePath(keyOption) + wxT(".new");
}

void QOpts::FinishPasswordChange(int keyOption, int valueOption)
{
    const wxString journal = GetPasswordJournalPath(keyOption);
    if (!wxFileName::Exists(journal, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        return;
    wxString lines;
    {
        wxFFile file(journal, wxT("rb"));
        char bytes[4200];  // a key and an enciphered text of at most 2048 characters
        size_t got = file.IsOpened() ? file.Read(bytes, sizeof bytes) : 0;
        lines = wxString::FromUTF8(bytes, got);
    }
    const wxString key = lines.BeforeFirst(wxT('\n'));
    const wxString cipher = lines.AfterFirst(wxT('\n')).BeforeFirst(wxT('\n'));
    const wxString keyPath = GetKeyFilePath(keyOption);
    const bool changed = !cipher.empty() && cipher == GetOptValue(valueOption);
    if (changed)
    {
        const wxString fresh = keyPath + wxT(".tmp");
        if (!QReplaceWithNewFile(fresh, keyPath, WriteKeyFile(fresh, key),
                                 wxT("QOpts::FinishPasswordChange")))
            return;  // the journal stays for the next try
        VSyncFolder(GetAppDataDir(false));
    }
    DLog(wxT("QOpts::FinishPasswordChange - the change of option %d %s"), valueOption,
         changed ? wxT("is finished") : wxT("never happened"));
    unlink(journal.fn_str());
}

bool QOpts::SetPassword(int keyOption, int valueOption, wxString& password)
{
    // An earlier change that still cannot be finished keeps its journal: nothing new over it.
    FinishPasswordChange(keyOption, valueOption);
    const wxString journal = GetPasswordJournalPath(keyOption);
    if (wxFileName::Exists(journal, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        return false;
    const wxString keyPath = GetKeyFilePath(keyOption);
    if (password.empty())
    {
        // The text goes first: a key without its text is harmless.
        if (!SetOptValue(valueOption, wxString()))
            return false;
        if (wxFileName::FileExists(keyPath))
            wxRemoveFile(keyPath);
        return true;
    }
    wxString key, cipher;
    if (!GenCryptKey(key) || !CryptPass(key, password, cipher))
    {
        DLog(wxT("QOpts::SetPassword - no key could be made; the old password stays"));
        return false;
    }
    // 1. The journal, synced; 2. the new text stored (the change happens here); 3. the key file
    // replaced by the new key and the journal removed, as a start after a crash would do.
    const wxString oldCipher = GetOptValue(valueOption);
    bool stored = WriteKeyFile(journal, key + wxT("\n") + cipher + wxT("\n")) &&
                  VSyncFolder(GetAppDataDir(false)) == 0 && SetOptValue(valueOption, cipher);
    if (stored)
    {
        FinishPasswordChange(keyOption, valueOption);
        // A key that could not be written: the old text goes back to the old key. Should that
        // fail too, the journal stays and a later start finishes the change.
        stored = !wxFileName::Exists(journal, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
        if (!stored && SetOptValue(valueOption, oldCipher))
            unlink(journal.fn_str());
    }
    else
        unlink(journal.fn_str());
    if (!stored)
        DLog(wxT("QOpts::SetPassword - cannot keep the new key in %s; the old password stays"),
             keyPath);
    return stored;
}

void QOpts::GetPassword(int keyOption, int valueOption, wxString& out)
{
    FinishPasswordChange(keyOption, valueOption);
    out.clear();
    wxString cipher = GetOptValue(valueOption);
    wxString key;
    if (cipher.empty() || !ReadKeyFile(GetKeyFilePath(keyOption), key))
        return;
    if (!DecryptPass(key, cipher, out))
        DLog(wxT("QOpts::GetPassword - the stored password of option %d is unreadable"),
             valueOption);
}

// ---- Options of older versions ---------------------------------------------------------------

void QOpts::InitOldOptsSchema(QData& resourceOptions)
{
    QV_ASSERT(!GetSchema(OLD_OPTS_TYPE), wxT("QOpts"));
    if (GetSchema(OLD_OPTS_TYPE))
        return;
    QSchema* type = new QSchema(*this, OLD_OPTS_TYPE, wxT("Schema.Opts"));
    for (int i = 0; resourceOptions.IsValid() && i < resourceOptions.TGetSize(); ++i)
    {
        QData row(resourceOptions.GetDb(), resourceOptions.TGetItem(i));
        if (!row.IsValid() || row.GetType() != QResource::RES_OPTION)
            continue;
        int id = row.GetInt(QResource::RES_RID);
        wxString def = row.GetString(QResource::RES_DEFAULT);
        switch (row.GetInt(QResource::RES_TYPE))
        {
        case 0:
            type->AddVText(id, def.wc_str());
            break;
        case 1:
            type->AddInt(id, ToInt(def));
            break;
        case 2:
            type->AddDouble(id, QStringToDouble(def, 2), 0);
            break;
        case 3:
            type->AddDate(id);
            break;
        }
    }
    m_oldOpts.Attach(this, New(*type));
}

// ---- Readers of the floors below -------------------------------------------------------------

// Each reads the global store and falls back when there is none or it lacks the option. A list
// reads the same unit and decimals options for every cell, and each read of the store parses the
// option's stored text: the values read are kept until any record is written, options included.
static int QOptsReadInt(int optionId, int fallback)
{
    QOpts* opts = QGetOpt();
    if (!opts)
        return fallback;
    static QUntilWriteCache<std::pair<bool, int>> kept;  // found, value
    const std::pair<bool, int>* value = kept.Find(opts, uint32_t(optionId));
    if (!value)
    {
        const bool found = opts->FindOpt(optionId) != 0;
        value = &kept.Keep(opts, uint32_t(optionId), {found, found ? opts->GetInt(optionId) : 0});
    }
    return value->first ? value->second : fallback;
}

void QOpts::InstallReaders()
{
    QSetIntOptionReader(&QOptsReadInt);
    wxString server = GetString(CLOUD_SERVER_OPTION);
    if (!server.empty())
        VCurl::SetBaseAddress(server);
}

// ---- The library's option store --------------------------------------------------------------

QOpts* G_Opts = nullptr;

void SetOpts(QOpts* opts)
{
    G_Opts = opts;
}

QOpts* QGetOpt()
{
    return G_Opts;
}

void VLibCleanup()
{
    delete G_Opts;  // its destructor clears G_Opts
    G_Opts = nullptr;
    QGetRes()->ClearIcons();
}
