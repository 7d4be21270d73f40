// The frame of the table modules: code lists, the declarations every table repeats, tooltip and
// HTML card, the details button, the chooser's take-over of a selection, the profile choosers'
// new-item and add-on buttons, and the links to the modules above the tables.
#include "Tables/QVTableFrame.h"

#include "QData.h"
#include "QDb.h"
#include "QDocument.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Tables/QVPhase.h"
#include "Tables/QVShop.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/dialog.h>

#include <algorithm>
#include <unordered_map>

// ---- Code lists ---------------------------------------------------------------------------------

QVCodeList::QVCodeList(std::initializer_list<int> captionIds,
                       std::initializer_list<const wchar_t*> words)
    : m_captionIds(captionIds)
{
    for (const wchar_t* word : words)
        m_words.Add(word);
}

// Captions handed in ready-made count as filled from the start. There are no caption ids here, so
// a pass through the loop in Captions() would clear them and leave the list empty.
QVCodeList::QVCodeList(const wxArrayString& captions) : m_captions(captions), m_filled(true) {}

const wxArrayString& QVCodeList::Captions()
{
    // Filled once: a later declaration (the default-recipe database, a file opened in a tab) gets
    // the same choices, not a second copy of them. A declaration made while the resource store
    // lacks the texts (before it is loaded) gets empty captions, and the list is read again next
    // time rather than keeping them for the rest of the run.
    if (!m_filled)
    {
        // Drops what an incomplete earlier attempt left behind; without this the captions would be
        // appended a second time.
        m_captions.clear();
        bool found = true;
        for (int id : m_captionIds)
        {
            wxString caption;
            // GetString stands left of the && so that it still runs after an earlier id has
            // failed. A missing text adds an empty caption, which keeps the later captions at
            // their index.
            found = QGetRes()->GetString(id, caption) && found;
            m_captions.Add(caption);
        }
        m_filled = found;
    }
    return m_captions;
}

void QVCodeList::Declare(QSchema& schema, int fieldId, const wchar_t* name, int def)
{
    schema.AddList(fieldId, name, Captions(), def);
    // A list built without words gets no XML list, so the field is declared with its captions
    // alone.
    if (!m_words.empty())
        schema.SetXMLList(fieldId, m_words);
}

void QVCodeList::Declare(QSchema& schema, int fieldId, int def)
{
    wxString name;
    // The decimal id stands in for a name the resources don't have: field 7056 would be declared
    // as "7056", not with an empty name.
    if (!QGetResName(fieldId, name) || name.empty())
        name = wxString::Format(wxT("%d"), fieldId);
    Declare(schema, fieldId, name.wc_str(), def);
}

// Returns the index of the first word that matches, ignoring case, or -1. A negative count
// searches the whole list, and a count beyond the end is cut to its size: with five words, a count
// of 3 looks at indices 0 to 2 and a count of 9 at all five.
int QVCodeList::FindWord(const wxString& word, int count) const
{
    const int n = count < 0 ? int(m_words.size()) : std::min(count, int(m_words.size()));
    for (int i = 0; i < n; ++i)
        if (word.CmpNoCase(m_words[size_t(i)]) == 0)
            return i;
    return -1;
}

// ---- Telling records of one type apart ----------------------------------------------------------

namespace
{
std::unordered_map<int, std::vector<int>>& MatchKeys()
{
    // A static inside the function is built on the first call, so a caller that runs during static
    // initialisation finds a usable map too.
    static std::unordered_map<int, std::vector<int>> keys;  // record type -> its key fields
    return keys;
}

// Compares one key of two records that MatchesByKeys has already found valid and of the same type,
// which is why only the first is asked whether it has the field. A key the record lacks counts as
// a difference.
bool KeyEqual(QData& a, QData& b, int key)
{
    // MATCH_NAME is a marker and not looked up as a field, so it has to be handled before
    // HasField.
    if (key == QVTableFrame::MATCH_NAME)
        return a.GetName() == b.GetName();
    if (!a.HasField(key))
        return false;
    switch (a.GetFieldType(key))
    {
    case QFIELD_INT:
        return a.GetInt(key) == b.GetInt(key);
    case QFIELD_DOUBLE:
        // The difference goes through IsZero instead of ==, which leaves it to that function how
        // much rounding is ignored.
        return IsZero(a.GetDouble(key) - b.GetDouble(key));
    case QFIELD_TEXT:
    case QFIELD_FIXED_TEXT:
        return a.GetString(key) == b.GetString(key);
    default:
        return false;  // dates, blobs and sub-records are no keys
    }
}
}  // namespace

void QVTableFrame::SetMatchKeys(int typeId, std::initializer_list<int> keys)
{
    // A second call for the same type replaces its keys. An empty list still registers the type,
    // and MatchesByKeys then takes two valid records of it as equal, since there is no key left to
    // differ.
    MatchKeys()[typeId] = std::vector<int>(keys);
}

bool QVTableFrame::HasMatchKeys(int typeId)
{
    return MatchKeys().count(typeId) != 0;
}

// Every registered key has to agree. A type without registered keys gives false, so callers that
// need to tell "different" from "no keys known" ask HasMatchKeys first.
bool QVTableFrame::MatchesByKeys(QData& a, QData& b)
{
    if (!a.IsValid() || !b.IsValid() || a.GetType() != b.GetType())
        return false;
    auto found = MatchKeys().find(a.GetType());
    if (found == MatchKeys().end())
        return false;
    for (int key : found->second)
        if (!KeyEqual(a, b, key))
            return false;
    return true;
}

// ---- Links --------------------------------------------------------------------------------------

QVTableFrame::Links& QVTableFrame::GetLinks()
{
    // One shared object, returned by reference: a hook set through one call is what later callers
    // find.
    static Links links;
    return links;
}

int QVTableFrame::GetChooserRecipeType()
{
    // With no hook set, the recipe type falls back to 2.
    const QVHook<int()>& recipeType = GetLinks().getChooserRecipeType;
    return recipeType.IsSet() ? recipeType() : 2;
}

bool QVTableFrame::IsRecipeEdited()
{
    return GetLinks().getCurRecipe() != nullptr;
}

double QVTableFrame::ScaleWaterGrain(double ratio, wxString& label, int& precision)
{
    if (GetLinks().scaleWaterGrain.IsSet())
        return GetLinks().scaleWaterGrain(ratio, label, precision);
    // Without the hook both output parameters are still filled, so the caller can format the
    // unchanged ratio with no label and a precision of 3.
    label.clear();
    precision = 3;
    return ratio;
}

double QVTableFrame::GetOption(int optionId, double fallback)
{
    // The fallback covers both a missing options object and an option that isn't in it. The
    // pointer is tested first because FindOpt is called through it.
    QOpts* opts = QGetOpt();
    return opts && opts->FindOpt(optionId) ? opts->GetDouble(optionId) : fallback;
}

// ---- Declarations -------------------------------------------------------------------------------

wxSize QVTableFrame::CharCells(int width, int lines)
{
    // Turns a size in characters into pixels: with characters of 8 by 16, a width of 20 and 3
    // lines give 160 by 48. Zero or fewer lines leave the height at wxDefaultCoord, so it isn't
    // fixed here.
    return wxSize(width * G_CharSize.GetWidth(),
                  lines > 0 ? lines * G_CharSize.GetHeight() : wxDefaultCoord);
}

bool QVTableFrame::IsDeclared(QDb& db, int typeId)
{
    return db.HasSchema(typeId);
}

// Both arrays end at their first 0, so a weight of 0 in the middle cuts the list short: ids {5, 6,
// 0} with weights {10, 0} count 2 against 1 and give false. Null weights count as length 0; ids
// must not be null.
bool QVTableFrame::SameLength(const int* ids, const int* weights)
{
    size_t n = 0, m = 0;
    while (ids[n] != 0)
        ++n;
    while (weights && weights[m] != 0)
        ++m;
    QV_ASSERT(n == m, wxT("QVTableFrame"));
    return n == m;
}

QSchema* QVTableFrame::NewType(QDb& db, const TypeSettings& settings)
{
    QSchema* type = new QSchema(db, settings.tableId, settings.name);
    if (settings.xmlElement)
        db.AddSchemaAlias(*type, settings.xmlElement);
    if (settings.importFunc)
        type->SetXMLImportFunc(settings.importFunc);
    // The null test comes first because SameLength reads the ids unchecked. When the lengths
    // differ, the type is still created, but without scores.
    if (settings.scoreFieldIds && SameLength(settings.scoreFieldIds, settings.scoreWeights))
        type->SetFieldScores(settings.scoreFieldIds, settings.scoreWeights,
                             settings.scoreThreshold);
    type->SetUserFields(settings.userFieldIds);
    // This names the tip field by its id; the text function behind it is declared by AddTipText.
    type->SetTipField(F_TIP_TEXT);
    return type;
}

void QVTableFrame::AddTipText(QSchema& schema, QTextFunc func)
{
    schema.AddTextFunc(F_TIP_TEXT, L"TipText", func, 0);
    schema.SetTipField(F_TIP_TEXT);
}

void QVTableFrame::AddCloudState(QSchema& schema)
{
    schema.AddInt(F_CLOUD_STATE, L"_CLOUD_STATE_", 0, 0);
}

void QVTableFrame::AddStatus(QSchema& schema, int statusId)
{
    wxString name;
    QGetResName(statusId, name);
    schema.AddTextFunc(statusId, name.wc_str(), QData::CloudCustomField, 0);
}

void QVTableFrame::AddPhase(QSchema& schema, QIntFunc func)
{
    schema.AddIntFunc(F_PHASE, L"Phase", func, QFMT_READONLY);
}

void QVTableFrame::AddPhaseString(QSchema& schema)
{
    schema.AddTextFunc(F_PHASE_STRING, L"PhaseString", QVPhase::PhaseStringFunc, 0);
}

void QVTableFrame::AddCurInventory(QSchema& schema)
{
    schema.AddTextFunc(F_CUR_INVENTORY, L"F_CUR_INVENTORY", QVShop::GetCurInventory, 0);
}

void QVTableFrame::AddBlankTexts(QSchema& schema,
                                 std::initializer_list<std::pair<int, const wchar_t*>> idsAndNames)
{
    for (const auto& blank : idsAndNames)
        schema.AddTextFunc(blank.first, blank.second, BlankFieldFunc, 0);
}

void QVTableFrame::AddReportFlags(QSchema& schema, std::initializer_list<ReportFlag> flags)
{
    for (const ReportFlag& flag : flags)
        schema.AddIntFunc(flag.id, flag.name, flag.func, QFMT_READONLY);
}

// Answers 1 or 0 for a field of any type; a record without a schema, or a schema without the
// field, gives 0. Negative numbers count as a value.
int QVTableFrame::HasValue(QData& record, int field)
{
    const QField* f = record.GetSchema() ? record.GetSchema()->FindField(field) : nullptr;
    if (!f)
        return 0;
    switch (f->GetType())
    {
    case QFIELD_INT:
        return record.GetInt(field) != 0;
    case QFIELD_DOUBLE:
        return !IsZero(record.GetDouble(field));
    default:
    {
        // Other types are judged by their formatted text, trimmed at both ends, so a field holding
        // just blanks counts as empty.
        wxString text;
        record.GetField(field, text, 0);
        return !text.Trim().Trim(false).empty();
    }
    }
}

void QVTableFrame::AddKeyAliases(QSchema& schema,
                                 std::initializer_list<std::pair<int, int>> keysAndFields)
{
    for (const auto& key : keysAndFields)
        schema.AddKeyAlias(key.first, key.second);
}

void QVTableFrame::AddNameAliases(QSchema& schema,
                                  std::initializer_list<std::pair<const wchar_t*, int>> namesAndIds)
{
    for (const auto& alias : namesAndIds)
        schema.AddNameAlias(alias.first, alias.second);
}

void QVTableFrame::AddTemplate(QSchema& schema, VDialogTemplate& form, const int* fieldIds,
                               QVLayoutFunc layout, QVRefreshFunc refresh)
{
    form.SetFieldIds(fieldIds);
    form.SetSizerFunc(layout);
    form.SetRefreshCalcFunc(refresh);
    schema.AddDialogTemplate(&form);
}

// ---- Phases -------------------------------------------------------------------------------------

int QVTableFrame::TimedPhase(int base, double minutes)
{
    // The minutes are limited while still a double, because converting one that is too large for
    // an int is undefined. The conversion then cuts fractions: 59.9 becomes 59.
    const int t = int(std::max(std::min(minutes, 1e6), -1e6));
    // Longer times get lower numbers, so they sort first: 60 minutes give base + 939, 15 give base
    // + 984. Zero and negative times give base + 999, and from 998 minutes on the result stays at
    // base + 1, so it keeps within base + 1 to base + 999.
    return base + std::max(1, 999 - std::max(t, 0));
}

// ---- Texts --------------------------------------------------------------------------------------

void QVTableFrame::TipText(QData& record, int keyFieldId, int notesFieldId, wxString& text)
{
    wxString key;
    record.GetField(keyFieldId, key, QV_TEXT_UNITS);
    TipText(record, key, notesFieldId, text);
}

void QVTableFrame::TipText(QData& record, const wxString& key, int notesFieldId, wxString& text)
{
    wxString notes;
    record.GetField(notesFieldId, notes, 0);
    // The notes are wrapped before they are joined to the heading, so the line with the name and
    // key stays whole.
    WrapText(notes, 50, 4);
    text = wxString::Format(wxT("%s (%s)\n"), record.GetName(), key) + notes;
}

// Starts what follows below the floated columns before it.
static const wxChar* const CLEAR_FLOATS = wxT("<span style='display: table; clear: both;'></span>");

wxString QVTableFrame::HtmlCard(QData& record, const std::vector<QVHtmlBlock>& blocks,
                                int notesFieldId)
{
    // The name comes from other people's files, the cloud and add-on packs: it is written as the
    // field values of the blocks are, so that markup in it shows as text.
    QStream html;
    // The stream serves here for its HTML translation of the name; the card itself is collected in
    // the string below.
    html.OpenOutputString(wxEmptyString, QSTREAM_HTML);
    wxString out = wxT("<div style='font: 0.8em sans-serif;'>");
    out += wxString::Format(wxT("<h4>%s</h4>"), html.Trans(record.GetName()));
    for (const QVHtmlBlock& b : blocks)
        out += HtmlBlock(record, b);
    // A notes field id of 0 leaves the notes out; otherwise they close the card, after the blocks
    // in the order given.
    if (notesFieldId)
        out += HtmlBlock(record, {QVHtmlBlock::NOTES, S_NOTES_TITLE, {notesFieldId}});
    out += wxT("</div><p />");
    return out;
}

// Returns the markup of one block. The kinds that read fields[0] test for an empty field list
// first, so such a block adds at most its spacing.
wxString QVTableFrame::HtmlBlock(QData& record, const QVHtmlBlock& b)
{
    wxString block;
    switch (b.kind)
    {
    case QVHtmlBlock::ROW:
        record.GetHtmlRow(b.fields, block, b.titleId, L"margin: 0.4em 1em;");
        break;
    case QVHtmlBlock::CLEAR:
        block = CLEAR_FLOATS;
        break;
    case QVHtmlBlock::TABLE:
        block = CLEAR_FLOATS;
        if (!b.fields.empty())
        {
            QData table(record.GetDb(), record.GetObject(b.fields[0]));
            // The field may hold something other than a table, or nothing; then no rows are asked
            // for.
            if (table.IsTable())
                QData::GetHtmlTable(table, block);
        }
        block += wxT("<p />");
        break;
    case QVHtmlBlock::NOTES:
        if (!b.fields.empty())
            record.GetHtmlNotes(b.fields[0], block, b.titleId);
        break;
    case QVHtmlBlock::PARAGRAPH:
        block = wxT("<p />");
        break;
    case QVHtmlBlock::FIELD:
        if (!b.fields.empty())
            record.GetHtmlField(b.fields[0], block);
        break;
    default:
        // Kinds without a case of their own become columns that float left, so neighbouring ones
        // stand side by side until a CLEAR block puts what follows below them.
        record.GetHtmlCol(b.fields, block, b.titleId, L"float:left; margin: 0.4em 1em;");
    }
    return block;
}

// ---- Forms --------------------------------------------------------------------------------------

bool QVTableFrame::EditDetails(int, wxWindow& window, QData& record)
{
    VPanel* panel = wxDynamicCast(&window, VPanel);
    // Saves what is typed in the panel to the record before the details form opens on the same
    // record; otherwise that form would start from the old values.
    if (panel)
        panel->UpdateData(/*save=*/true);
    wxString title;
    QGetRes()->GetShortMenuName(record.GetType(), title);
    const bool confirmed =
        record.DoModalEdit(&window, record.GetType(), title, nullptr, /*closeOnly=*/false);
    // Inside a modal dialog the details form decides for both: its OK or Cancel also closes the
    // dialog with that result. Elsewhere the panel stays open and reloads its controls from the
    // record.
    wxDialog* dialog = wxDynamicCast(window.GetParent(), wxDialog);
    if (dialog && dialog->IsModal())
        dialog->EndModal(confirmed ? VID_OK : VID_CANCEL);
    else if (panel)
        panel->UpdateData(/*save=*/false);
    return true;
}

// Overwrites the record with the chooser's selection, except for the kept fields. With no panel or
// no valid selection it returns null and leaves the record as it was; otherwise it returns the
// panel so that the caller can reload its controls.
VPanel* QVTableFrame::TakeChosen(wxWindow* window, QData& record, std::initializer_list<int> kept)
{
    VPanel* panel = wxDynamicCast(window, VPanel);
    if (!panel || !panel->GetSourceData().IsValid())
        return nullptr;
    QDb* db = record.GetDb();
    // The clone has to be taken before Copy, which overwrites the typed values.
    QData typed(db, record.Clone());  // the values typed before, for the kept fields
    record.Copy(panel->GetSourceData());
    for (int field : kept)
        record.CopyField(typed, field);
    // The clone served just to restore the kept fields. The early return above comes before it is
    // made, so that path has nothing to free.
    typed.Free();
    return panel;
}

VSizer* QVTableFrame::ProfileChooserRow(wxWindow* parent, QData& record, int newItemCommand)
{
    VSizer* row = VSizer::NewBoxSizer(1);
    // The spacer comes first and takes up the free width, which pushes the button to the end of
    // the row. A command of 0 gives a row without a button.
    row->AsSizer()->AddStretchSpacer(1);
    if (newItemCommand)
    {
        VSizerFactory f(parent, record);
        row->Add(f.GetButtonGroup({newItemCommand}, VButtonLine::Column, 0, VButtonLook::Icon), 0,
                 false, 1);
    }
    return row;
}

void QVTableFrame::RefreshProfileChooser(wxWindow* panel, QData* record, int changedFieldId)
{
    // Changes to other fields are ignored: they don't alter the selection, and copying it again
    // would overwrite what was just typed.
    if (!record || changedFieldId != VID_CHOOSER_LIST)
        return;
    if (VPanel* chooser = TakeChosen(panel, *record, {}))
        chooser->UpdateData(/*save=*/false);
}

// Returns the id of the confirmed item, or 0 when it could not be created or the form was
// cancelled. The item is not put into a table here; that is left to the caller, as in
// ChooserCreate.
int QVTableFrame::EditNewItem(QDb* db, int type, wxWindow& parent)
{
    QData item(db, db->New(type));
    wxString title;
    QGetRes()->GetShortMenuName(type, title);
    if (!item.IsValid() || !item.DoModalEdit(&parent, type, title, nullptr, false))
    {
        // A cancelled item is freed here, since the caller gets 0 and has no id to reach it by.
        // One that was never created has nothing to free.
        if (item.IsValid())
            item.Free();
        return 0;
    }
    return item.GetId();
}

void QVTableFrame::ShowInChooser(wxWindow& chooser, int itemId)
{
    if (VListCtrl* list = wxDynamicCast(chooser.FindWindow(VID_CHOOSER_LIST), VListCtrl))
    {
        // The list is refilled first, because the new item has to be in it before it can be
        // selected and scrolled into view.
        list->UpdateList();
        list->SelectKey(itemId, /*exclusive=*/true);
        list->EnsureVisibleKey(itemId);
    }
}

// A cancelled form gives id 0, which stops before the insert, so the list and its selection stay
// as they are. The result is true in either case.
bool QVTableFrame::ChooserCreate(int tableId, wxWindow& panel, QData& record)
{
    QDb* db = record.GetDb();
    const int itemId = EditNewItem(db, tableId, panel);
    // Stored at once, as the brewer's tables are: a new item kept only in memory would be gone
    // at the next start. A table that cannot take it frees it.
    if (itemId && db->InsertNow(db->GetTopTable(tableId), itemId))
        ShowInChooser(panel, itemId);
    return true;
}

bool QVTableFrame::ChooserPlugin(int, wxWindow& panel, QData& record)
{
    QDocument* document = record.GetDb() ? record.GetDb()->GetDocument() : nullptr;
    if (document)
        GetLinks().showPluginDialog(*document, record.GetType());
    // Refilled after the dialog returns, so that records it may have added show up. This also
    // happens without a document, when no dialog was opened.
    if (VListCtrl* list = wxDynamicCast(panel.FindWindow(VID_CHOOSER_LIST), VListCtrl))
        list->UpdateList();
    return true;
}
