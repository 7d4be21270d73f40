// The frame every table module is built on: code lists filled once for all databases, the fields
// that every table or ingredient declares alike, the tooltip and the HTML card, the short form's
// details button, a chooser taking over the selected item, the new-item and add-on buttons of
// profile choosers, and the links to work of other modules that the tables call.
#pragma once

#include "QField.h"
#include "QSchema.h"
#include "QVHook.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>

#include <initializer_list>
#include <vector>

class QDb;
class QData;
class QDocument;
class QStream;
class VDialogTemplate;
class VPanel;
class VSizer;
class wxBitmap;
class wxWindow;

typedef VSizer* (*QVLayoutFunc)(wxWindow* parent, QData* record, int flags);
typedef void (*QVRefreshFunc)(wxWindow* panel, QData* record, int changedFieldId);

// The choices of a list field in code order: captions from resource strings and, for lists that
// BeerXML knows, the words of the same codes. Filled from the resource store on first use, so that
// every database declaring the field gets the same choices, each once.
class QVCodeList
{
public:
    // `captionIds`: resource strings in code order; `words`: BeerXML words of the same codes, or
    // none. Both are copied.
    QVCodeList(std::initializer_list<int> captionIds, std::initializer_list<const wchar_t*> words);
    // A list of given texts (unit labels, a literal "Items") instead of resource strings.
    explicit QVCodeList(const wxArrayString& captions);

    const wxArrayString& Captions();  // filled once the resource store has every caption
    const wxArrayString& Words() const { return m_words; }
    // Declares `fieldId` as a list over the captions with the words as its XML texts.
    void Declare(QSchema& schema, int fieldId, const wchar_t* name, int def);
    void Declare(QSchema& schema, int fieldId, int def);
    // The code of a word compared without case among the first `count` codes (all when -1);
    // -1 when no word matches.
    int FindWord(const wxString& word, int count = -1) const;

private:
    std::vector<int> m_captionIds;
    wxArrayString m_captions;
    wxArrayString m_words;
    bool m_filled = false;  // true once every caption was found in the resource store
};

// One block of an HTML card: a column of fields under its title, a single row, or the pieces
// some cards add between them.
struct QVHtmlBlock
{
    enum Kind
    {
        COLUMN = 0,     // a column floated beside the others
        ROW = 1,        // the fields on one line
        CLEAR = 2,      // the columns before end here
        NOTES = 3,      // the notes of the one field under the title
        PARAGRAPH = 4,  // an empty paragraph
        FIELD = 5,      // the one field with its label
        TABLE = 6       // the sub-table of the one field, below the columns before it
    };
    int kind;
    int titleId;  // resource string of the title; 0 for none
    std::vector<int> fields;
};

class QVTableFrame
{
public:
    // ---- Work of other modules ---------------------------------------------------------------
    // Functions of the recipe, the recipe editor, the brewing tools, the files and the document
    // that table records and forms call. The program's module list sets them at start-up; until
    // then each gives its neutral answer. GUI thread only.
    struct Links
    {
        // The recipe type of the recipe whose editor opened the chooser; 2 (all grain) while
        // unset or when no recipe is edited.
        QVHook<int()> getChooserRecipeType{L"QVTableFrame::getChooserRecipeType"};
        // The recipe being edited while a chooser is open, null when none: the choosers show
        // their add buttons only while there is one.
        QVHook<QData*()> getCurRecipe{L"QVTableFrame::getCurRecipe"};
        // Opens the add-on pack dialog of a table for the document; nothing while unset.
        QVHook<void(QDocument& document, int tableId)> showPluginDialog{
            L"QVTableFrame::showPluginDialog"};
        // A water-to-grain ratio in fluid ounces per ounce in the unit the brewer reads mash
        // water in, with its label and decimals (the brewing tools' converter). While unset the
        // ratio stays in fl oz per oz, without a label, with 3 decimals.
        QVHook<double(double ratio, wxString& label, int& precision)> scaleWaterGrain{
            L"QVTableFrame::scaleWaterGrain"};
        // Writes a table into a report as the document's table exports do (titled with the
        // resource label `labelId`); nothing is written while unset.
        QVHook<void(QDocument& document, QStream& stream, int labelId, QData& table)>
            exportAnyTable{L"QVTableFrame::exportAnyTable"};
        // The glass pictures of a beer colour (SRM) and of a wine swatch value (swatch x 100),
        // at quarter scale when `large`; null while unset or when there is no picture. Not
        // owned.
        QVHook<wxBitmap*(double srm, bool large)> getBeerGlass{L"QVTableFrame::getBeerGlass"};
        QVHook<wxBitmap*(int swatch, bool large)> getWineGlass{L"QVTableFrame::getWineGlass"};
        // The colour chooser of wines and meads (the recipe's fermentation-log entry and its
        // swatch dialog): asks for a swatch value starting from `swatch`; true with the chosen
        // one in `swatch`, false when cancelled. Unset until the recipe module is there: the
        // style form's glass button then only logs.
        QVHook<bool(wxWindow& parent, int& swatch)> chooseWineSwatch{
            L"QVTableFrame::chooseWineSwatch"};
    };
    static Links& GetLinks();
    static int GetChooserRecipeType();
    static bool IsRecipeEdited();
    static double ScaleWaterGrain(double ratio, wxString& label, int& precision);
    // An option the tables read: the option store's value when the store holds it, else the
    // shipped default `fallback` (so that table records compute without a store).
    static double GetOption(int optionId, double fallback);

    // ---- Declarations ------------------------------------------------------------------------
    // A control size in character cells of the global character size; 0 lines: one line.
    static wxSize CharCells(int width, int lines = 0);
    // True when `db` has the record type already: an initialiser asked twice for one database
    // declares nothing the second time.
    static bool IsDeclared(QDb& db, int typeId);
    // What the first step of an initialiser sets on a new record type.
    struct TypeSettings
    {
        int tableId;                // the type's and its top table's id
        const wchar_t* name;        // the type's name
        const wchar_t* xmlElement;  // its record element in BeerXML files; null for none
        QXMLImportFunc importFunc;  // the BeerXML import function, or null
        const int* scoreFieldIds;   // match weights (zero-terminated), or null
        const int* scoreWeights;
        int scoreThreshold;
        const int* userFieldIds;  // list columns and field choosers (zero-terminated)
    };
    // The record type made on `db` (which owns it) with those settings and 8543 as its tip field.
    // Match weights whose two lists differ in length are not set (asserted): a weight would be
    // read past its list's end.
    static QSchema* NewType(QDb& db, const TypeSettings& settings);
    // 8543 "TipText" over `func`, made the type's tip field.
    static void AddTipText(QSchema& schema, QTextFunc func);
    // 3510 "_CLOUD_STATE_" (0: an item that came with the program or an add-on pack).
    static void AddCloudState(QSchema& schema);
    // A status column under the table's own id: "Local", "Cloud" or "Addon".
    static void AddStatus(QSchema& schema, int statusId);
    // 8409 "Phase" over the table's phase function, read-only.
    static void AddPhase(QSchema& schema, QIntFunc func);
    // 8992 "PhaseString": the name of the phase.
    static void AddPhaseString(QSchema& schema);
    // 8179 "F_CUR_INVENTORY": the amount of the same item in the inventory.
    static void AddCurInventory(QSchema& schema);
    // Computed texts that show "-", for the generic keys a table has no field for.
    static void AddBlankTexts(QSchema& schema,
                              std::initializer_list<std::pair<int, const wchar_t*>> idsAndNames);
    // Generic keys (7235 name, 7236 amount ...) read as the table's own fields.
    static void AddKeyAliases(QSchema& schema,
                              std::initializer_list<std::pair<int, int>> keysAndFields);
    // Lower-case names under which files, SQL columns and report tags find the fields.
    static void AddNameAliases(QSchema& schema,
                               std::initializer_list<std::pair<const wchar_t*, int>> namesAndIds);
    // Report flags: int fields worked out at each read, which a report template's "$if_" tests
    // to leave out what a record does not have. HasValue is 1 when the record's `field` holds a
    // value: a number that is not 0, otherwise a text of more than blanks.
    struct ReportFlag
    {
        int id;
        const wchar_t* name;  // the tag, "has_..."
        QIntFunc func;
    };
    static void AddReportFlags(QSchema& schema, std::initializer_list<ReportFlag> flags);
    static int HasValue(QData& record, int field);
    template <int Field> static int HasValueFunc(QData& record) { return HasValue(record, Field); }
    // Fills a dialog template and registers it on the record type.
    static void AddTemplate(QSchema& schema, VDialogTemplate& form, const int* fieldIds,
                            QVLayoutFunc layout, QVRefreshFunc refresh);

    // ---- Telling records of one type apart ---------------------------------------------------
    // The key fields by which a record of an add-on pack finds the local record it became, in the
    // order they are compared; MATCH_NAME stands for the record's name (QData::GetName). Ints
    // and texts must be equal (texts with case), doubles within 0.0001 (IsZero). Each table
    // module sets the keys of its type where it declares the type (setting them again replaces
    // them); records of a type without keys never match. GUI thread only.
    static constexpr int MATCH_NAME = -1;
    static void SetMatchKeys(int typeId, std::initializer_list<int> keys);
    static bool HasMatchKeys(int typeId);
    // True when both records are of one type that has keys, and every key is equal; a key field
    // the type does not declare counts as unequal.
    static bool MatchesByKeys(QData& a, QData& b);

    // ---- Phases ------------------------------------------------------------------------------
    // A timed addition in the boil (base 5000) or whirlpool (base 6000): the base plus the
    // minutes left of a 999-minute span, so that later additions sort after longer ones. The
    // time is truncated; a negative one counts as 0, one of 998 or more gives base + 1.
    static int TimedPhase(int base, double minutes);

    // ---- Texts -------------------------------------------------------------------------------
    // The tooltip of every table: "%s (%s)\n" of the name and the key field's text with its
    // unit, then the notes wrapped at 50 characters, at most four lines.
    static void TipText(QData& record, int keyFieldId, int notesFieldId, wxString& text);
    // The same with the key's text given, for a key whose field holds no text a brewer reads.
    static void TipText(QData& record, const wxString& key, int notesFieldId, wxString& text);
    // The HTML card: the name (as text, whatever it holds), the blocks, then the notes (none for
    // field 0).
    static wxString HtmlCard(QData& record, const std::vector<QVHtmlBlock>& blocks,
                             int notesFieldId);
    static wxString HtmlBlock(QData& record, const QVHtmlBlock& block);

    // ---- Forms -------------------------------------------------------------------------------
    // The layout flag that makes a field's control fill its cell (multi-line notes).
    static constexpr int FILL_CELL = 0x800000;
    // The details button of a short edit form: the panel's values go into the record, the full
    // form of the record's own type opens on it, and the short form ends as the full form did
    // (5100 confirmed, 5101 cancelled). Always true.
    static bool EditDetails(int command, wxWindow& panel, QData& record);
    // A chooser's selection changed: the chosen item (the panel's source record, which the
    // chooser has just set to the selection) is copied into `record`, the listed fields keeping
    // the values typed before. Returns the panel, or null (nothing done) when `window` is none;
    // the caller applies its table's rules, then shows the record again (UpdateData(false)).
    static VPanel* TakeChosen(wxWindow* window, QData& record, std::initializer_list<int> kept);
    // The row of a profile chooser below its list: a stretch, then the new-item button of
    // `newItemCommand` with its icon (none for 0).
    static VSizer* ProfileChooserRow(wxWindow* parent, QData& record, int newItemCommand);
    // The refresh of a profile chooser: when the list's selection changed (3540), the chosen
    // profile is copied whole into `record` and the panel shows it; other changes do nothing.
    static void RefreshProfileChooser(wxWindow* panel, QData* record, int changedFieldId);
    // The new-item button of a profile chooser: a new record of `tableId` edited in the table's
    // full form; confirmed, it joins the database's top table, and the chooser's list shows and
    // selects it; cancelled, it is freed. Always true.
    static bool ChooserCreate(int tableId, wxWindow& panel, QData& record);
    // Its two halves: a new record of `type` in `db` edited in the type's full form over `parent`
    // (its id when confirmed; 0, the record freed, when cancelled), and the chooser's list rebuilt
    // with `itemId` selected and in view.
    static int EditNewItem(QDb* db, int type, wxWindow& parent);
    static void ShowInChooser(wxWindow& chooser, int itemId);
    // The add-on button of a profile chooser: the add-on dialog of the record's table, then the
    // chooser's list again. Always true.
    static bool ChooserPlugin(int command, wxWindow& panel, QData& record);

private:
    // Two zero-terminated lists of equal length (asserted when not).
    static bool SameLength(const int* ids, const int* weights);
};
