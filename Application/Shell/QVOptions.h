// The settings record: record types "Opts" and "Reports" that the options and first-run dialogs
// edit, the exchange that moves every setting between that record and the option store with the
// side effects a confirmed dialog has, and the options dialog: a notebook of nine pages.
#pragma once

#include "QVResIds.h"

#include <wx/string.h>

#include <vector>

class QData;
class QDb;
class QReports;
class QSchema;
class QVDocument;
class VDialogTemplate;
class VSizer;
class wxWindow;

// The record types of the settings record and of one custom report in it. The settings record
// shares its id with the options command.
constexpr int RT_OPTS = M_OPTIONS;

// The options dialog's notebook window, which has no resource row. Each page's template shares its
// id with its tab title.
enum QVOptionsWindowId
{
    OPTS_NOTEBOOK = 10593,
    ABOUT_PAGE = 10594  // the about box's web view
};

// One setting moved between a field of the settings record and an option.
struct QVOptionPair
{
    enum Kind
    {
        INT,        // ints, bools and list indexes
        DOUBLE,     // doubles as stored
        STRING,     // texts
        UNITS,      // a unit id shown as a choice of the unit labels of one unit type
        INCREMENT,  // an amount kept in ounces, shown in the unit held by `unitOption`
    };
    int field;
    int option;
    Kind kind;
    int unitOption;  // INCREMENT: the option holding the display unit; 0 otherwise
};

// The controller of the settings record. The document makes one over its main database and keeps
// it for its whole life; it owns the record. Its choice lists are filled once per run however many
// controllers are made (tests make several). GUI thread only.
class QVOptions
{
public:
    explicit QVOptions(QDb* db);
    ~QVOptions();
    QVOptions(const QVOptions&) = delete;
    QVOptions& operator=(const QVOptions&) = delete;

    QData& GetRecord() { return *m_record; }
    QDb* GetDb() const { return m_db; }

    // ---- The first-run dialog (QVOptionsStartup.cpp) -------------------------------------------
    // Loads the settings and asks over `parent` where recipes are kept and which units are used.
    // Confirmed: stores the settings, updates every view of `doc` (may be null), and rebuilds the
    // main frame's trees when the storage changed. True when confirmed; a cancel stores nothing.
    bool DoStartupOpts(wxWindow* parent, QVDocument* doc);
    // Layout of the first-run template: title bar, texts and the two pairs of toggles.
    static VSizer* StartupOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    // Sets the four toggles from the record's storage and volume unit.
    static void RefreshStartup(wxWindow* page, QData* record, int fieldId);
    // Sets the toggle button `id` below `parent` without an event; any other window is left.
    static void ToggleButton(wxWindow* parent, int id, bool on);
    // The storage toggles: local or cloud recipes; any other id only refreshes the toggles.
    static bool OnSetStorage(int commandId, wxWindow& page, QData& record);

    // ---- Unit presets (QVOptionsPresets.cpp) ---------------------------------------------------
    // Metric, US and imperial presets of the options and first-run dialogs: display units, the
    // amounts of new hops and grain, and the hop price switch; any other id sets nothing. The
    // page then shows the record again. Always true.
    static bool OnSetUnits(int commandId, wxWindow& page, QData& record);
    // Shows unit `unitId` in a unit-list field; a unit its list does not offer shows the first.
    static void SetUnits(QData& record, int fieldId, int unitId);
    // The unit id a unit-list field shows; 0 when it shows none.
    static int UnitShown(QData& record, int fieldId);
    // The amounts of the Units page are written in the unit of their row (the amount step, and
    // the amount new hops and grain start at) and follow it: NoteAmountUnits takes the units
    // they are written in when the settings are loaded; ConvertAmounts converts the amounts of
    // every unit list that now shows another unit (0.25 lb becomes 0.113 kg) and takes the new
    // units. One settings record is edited at a time (the dialogs are modal).
    static void NoteAmountUnits(QData& record);
    static void ConvertAmounts(QData& record);
    // Refresh of the Units page: a unit chosen converts the amounts written in it.
    static void RefreshUnitOpts(wxWindow* page, QData* record, int fieldId);
    // The amounts written in the unit a unit-list field shows, as the Units page lays them out.
    static std::vector<int> AmountsShownIn(int unitFieldId);

    // Declares "Reports" and "Opts" in `db` (nothing when already declared). The equipment object
    // of the default recipe is declared only when the database knows "Equipment".
    static void InitOptionsSchema(QDb* db);

    // With `save` false copies every setting from the option store into `record`; with `save`
    // true copies `record` into the store (each setter writes only a change) and applies the side
    // effects of the new settings. A missing option store does nothing.
    void ExchangeData(bool save, QData& record);

    // One pair in one direction.
    static void ExInt(QData& record, int fieldId, int optionId, bool save);
    static void ExDouble(QData& record, int fieldId, int optionId, bool save);
    static void ExString(QData& record, int fieldId, int optionId, bool save);
    static void ExUnits(QData& record, int fieldId, int optionId, bool save);
    static void ExIncrement(QData& record, int fieldId, int optionId, int unitOptionId, bool save);
    static void Exchange(QData& record, const QVOptionPair& pair, bool save);

    // The refractometer's wort correction factor: (wort reading - water reading) / true Plato of
    // the calibration gravity, the Plato held at 0.001 or above so it never divides by zero.
    static double BrixCorrection(QData& record);

    // The unit type of a unit-list field of the settings record; 0 for any other field.
    static int GetUnitFieldType(int fieldId);

    // Every pair the exchange moves, in the order it moves them, ending with a zero field; for
    // tests and for the dialogs that list them.
    static const QVOptionPair* GetPairs();

    // ---- The options dialog (QVOptionsDialog.cpp, QVOptionsPages.cpp) --------------------------
    // Loads the settings into the record and edits it modally over `parent` on the page whose
    // template id is `page` (0: the first). Confirmed, stores the settings, hands the cloud login
    // to the document's HTTP client and updates every view's units and values (`doc` may be null:
    // then only the settings are stored). True when confirmed.
    bool DoOptions(wxWindow* parent, QVDocument* doc, int page);
    // Layout of the dialog (template RT_OPTS): the notebook with the nine pages, each a data panel
    // on the dialog's own edit copy; the page of `m_show_page` is selected.
    static VSizer* OptionsSizerFunc(wxWindow* parent, QData* record, int flags);
    // Before the edit copy goes back: the page shown stores its controls.
    static void SaveCurTab(wxWindow* parent, QData* record);
    // The page templates, for the handlers other modules register on them (the Theme page's
    // language and alarm buttons, the Reports page's report buttons). Null for any other id.
    static VDialogTemplate* GetPageTemplate(int templateId);

    // Page layouts.
    static VSizer* BrewingOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* UnitOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* HopsOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* YeastOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* RefOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* CloudOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* ThemeOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* ReportOptsSizerFunc(wxWindow* parent, QData* record, int flags);
    static VSizer* AdvOptsSizerFunc(wxWindow* parent, QData* record, int flags);

    // Page commands (the Units page's presets are OnSetUnits). The equipment button: the equipment
    // chooser; a choice goes into the record's equipment.
    static bool ChooseEquipment(int commandId, wxWindow& page, QData& record);
    // The record's equipment edited in its own form; false when the record has none.
    static bool EditEquip(int commandId, wxWindow& page, QData& record);

    // Stores a new cloud password (empty: none) in the option pair. One that cannot be stored (a
    // full disk) is told to the brewer, since the old one would be used from the next start on;
    // false then.
    static bool StoreCloudPassword(const wxString& password);

    // ---- Custom reports (QVOptionsCustomReports.cpp) ------------------------------------------
    // The Reports page's buttons: a new report edited in its form and appended once its file is
    // in the report folder (false when the record holds no report table); the selected report
    // edited through a clone; the selected report removed (its file stays). Reach the registry
    // only when the dialog is confirmed.
    static bool AddReport(int commandId, wxWindow& page, QData& record);
    static bool EditReport(int commandId, wxWindow& page, QData& record);
    static bool DeleteReport(int commandId, wxWindow& page, QData& record);
    // The report form's buttons: a chosen file copied into the report folder (a name there is
    // replaced only when the brewer says so; a failed copy changes nothing and says so), and the
    // report's file copied to a place the brewer chooses. Always true.
    static bool ChooseReportFunc(int commandId, wxWindow& page, QData& report);
    static bool ExportReportFunc(int commandId, wxWindow& page, QData& report);
    // Layout of the report form: its fields (the file read-only), a text, the choose button and,
    // once a file is set, the export button.
    static VSizer* ReportEditSizerFunc(wxWindow* parent, QData* record, int flags);
    // True when `name` is a bare file name (not empty, no "/" nor "..") of a file in the user
    // report folder: stored names may come from a restored file and are never trusted as paths.
    static bool CheckForFile(wxString& name);
    static bool IsBareFileName(const wxString& name);
    // Copies a chosen file, replacing one there; on failure tells the brewer and returns false.
    static bool CopyChosenFile(wxWindow& page, const wxString& from, const wxString& to);
    // A message box over `page` with an OK button showing the resource string `textId`.
    static void ShowFileMessage(wxWindow& page, int textId, const wxString& title);

    // ---- The Theme page's language and alarm files (QVOptionsTheme.cpp) -----------------------
    // A chosen translation (a resource database, else refused) copied as "Language.sqlite" into
    // the data folder, its name shown and stored at once; removed again. A chosen sound copied as
    // "cust_alarm.wav", its name shown and stored at once; removed again. A failed copy changes
    // neither field nor option. Always true.
    static bool AddLangFile(int commandId, wxWindow& page, QData& record);
    static bool DeleteLangFile(int commandId, wxWindow& page, QData& record);
    static bool ChooseAlarmFile(int commandId, wxWindow& page, QData& record);
    static bool ClearAlarmFile(int commandId, wxWindow& page, QData& record);
    // True when the file is an SQLite database holding the texts table of a resource database.
    static bool IsResourceDatabase(const wxString& path);

    // ---- The about box and the web site (QVOptionsAbout.cpp) ----------------------------------
    // Shows the about box over `parent` with a Close button; nothing is stored. True when shown.
    bool DoAbout(wxWindow* parent);
    // Layout of the about box: the title bar and a web view of the about page.
    static VSizer* AboutSizerFunc(wxWindow* parent, QData* record, int flags);
    // The about page in the dark or light look, naming `dataFolder` as text.
    static wxString AboutHtml(bool dark, const wxString& dataFolder);
    // The forum, support and video pages of the web site option's host (the default site when
    // the option holds no address the program may open) through the browser seam.
    static bool DoForum();
    static bool DoSupport();
    static bool DoVideo();
    static wxString AboutTitle;  // the about box's title, set before each showing

    static int m_show_page;  // template id of the page the next options dialog opens on; 0 first

private:
    static void DeclareReports(QDb& db);
    static void RegisterReportForm(QSchema& reports);
    static void RegisterAboutTemplate(QSchema& s);
    static void RegisterThemeButtons();
    static void DeclareBrewingFields(QDb& db, QSchema& s);
    static void DeclareHopAndAdvancedFields(QSchema& s);
    static void DeclareUnitFields(QSchema& s);
    static void DeclareOtherFields(QSchema& s);
    static void RegisterTemplates(QSchema& s);
    static void RegisterStartupTemplate(QSchema& s);
    static void ApplyConfirmed(QVDocument& doc);
    static void ShowRequestedPage(wxWindow& notebook);
    void ExchangePassword(bool save, QData& record);
    // The brewer, recipe type and equipment of the default recipe; nothing without a recipe type
    // holding a default record.
    void ExchangeDefRecipe(bool save, QData& record);
    // The custom reports between the record's list and the document's report registry; nothing
    // without a document.
    void ExchangeReports(bool save, QData& record);
    void LoadReports(QReports& registry, QData& record);
    // Stores the record's list as the custom reports: "Reports.sqlite" is emptied and written in
    // one transaction, and the registry changes only when it was kept. False, with the stored
    // rows and the registry as before, when it was not.
    bool SaveReports(QReports& registry, QData& record);
    static void ApplyNumberFormats(QDb* db);
    static void ApplyTipSwitches();
    static void ApplyHopPriceUnit(QDb* db);

    QDb* m_db;        // the document's main database; not owned
    QData* m_record;  // handle on the one "Opts" record; handle and record owned
};
