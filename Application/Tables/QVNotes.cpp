// The notes table: the declaration of record type "Notes" with its types, priorities, match
// weights and aliases, the tooltip, and the note form whose dates follow the note's type.
#include "Tables/QVNotes.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// The module's globals, shared by every database that declares the type.
QVCodeList NoteTypes({S_NOTE_TYPE_NONE, S_NOTE_TYPE_SPAN, S_NOTE_TYPE_DUE, S_NOTE_TYPE_REMINDER},
                     {});
// Priorities 0 (lowest) to 4 (highest).
QVCodeList NotePriority({S_NOTE_PRIORITY_LOWEST, S_NOTE_PRIORITY_LOW, S_NOTE_PRIORITY_NORMAL,
                         S_NOTE_PRIORITY_HIGH, S_NOTE_PRIORITY_HIGHEST},
                        {});

// The lists here end in 0, as they carry no count. This one goes to the form's template and,
// unlike the user field list below, also holds the tip text.
const int NotesFieldIds[] = {F_NOTE_NAME,     F_NOTE_DESCRIPTION, F_NOTE_TYPE,
                             F_NOTE_PRIORITY, F_NOTE_START,       F_NOTE_END,
                             F_NOTE_TEXT,     F_TIP_TEXT,         0};
const int NotesUserFieldIds[] = {F_NOTE_NAME,  F_NOTE_DESCRIPTION, F_NOTE_TYPE, F_NOTE_PRIORITY,
                                 F_NOTE_START, F_NOTE_END,         F_NOTE_TEXT, 0};
// Two notes alike in name, description, type and text reach the threshold whatever their
// priority and dates.
const int ScoreNoteFieldIds[] = {F_NOTE_NAME,     F_NOTE_DESCRIPTION, F_NOTE_TYPE, F_NOTE_TEXT,
                                 F_NOTE_PRIORITY, F_NOTE_START,       F_NOTE_END,  0};
// Weights pair with the match fields by position, so both lists must be reordered together.
// Priority and dates weigh 16000 + 8000 + 2000 = 26000, less than the 32000 of the text, the
// lightest required field. A note that differs in its text thus gets at most 474000 of the 480000
// needed.
const int ScoreNoteWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000, 0};
// Both arrays hold ints, so equal byte sizes mean equal counts, closing 0 included. The order of
// the entries isn't checked.
static_assert(sizeof(ScoreNoteFieldIds) == sizeof(ScoreNoteWeights),
              "one weight for each match field");
const int NOTE_SCORE_THRESHOLD = 256000 + 128000 + 64000 + 32000;

VDialogTemplate NotesTemplate(RT_NOTES);
}  // namespace

void QVNotes::InitNotesSchema(QDb& db)
{
    // A second call for the same database ends here, before the type, its aliases or its template
    // could be added twice.
    if (QVTableFrame::IsDeclared(db, RT_NOTES))
        return;
    QSchema* s =
        QVTableFrame::NewType(db, {RT_NOTES, L"Notes", nullptr, nullptr, ScoreNoteFieldIds,
                                   ScoreNoteWeights, NOTE_SCORE_THRESHOLD, NotesUserFieldIds});
    s->SetIconId(RT_NOTES);
    // The fields come before the aliases, flags and template, which refer to them by id.
    DeclareFields(*s);
    QVTableFrame::AddNameAliases(*s, {{L"name", F_NOTE_NAME},
                                      {L"description", F_NOTE_DESCRIPTION},
                                      {L"type", F_NOTE_TYPE},
                                      {L"priority", F_NOTE_PRIORITY},
                                      {L"start_date", F_NOTE_START},
                                      {L"end_date", F_NOTE_END},
                                      {L"notes", F_NOTE_TEXT}});
    // Each flag is computed from the field named in its template argument, so a report can test
    // for a description or text without printing it.
    QVTableFrame::AddReportFlags(
        *s, {{F_NOTE_HAS_DESCRIPTION, L"has_description",
              &QVTableFrame::HasValueFunc<F_NOTE_DESCRIPTION>},
             {F_NOTE_HAS_TEXT, L"has_text", &QVTableFrame::HasValueFunc<F_NOTE_TEXT>}});
    QVTableFrame::AddTemplate(*s, NotesTemplate, NotesFieldIds, NoteSizerFunc, RefreshNote);
}

void QVNotes::DeclareFields(QSchema& s)
{
    s.AddVText(F_NOTE_NAME, QGetRes()->GetString(S_NOTE_DEFAULT_NAME).wc_str());
    s.SetFieldCtrlSize(F_NOTE_NAME, QVTableFrame::CharCells(32));
    s.AddVText(F_NOTE_DESCRIPTION, L"");
    s.SetFieldCtrlSize(F_NOTE_DESCRIPTION, QVTableFrame::CharCells(32));
    // A new note starts as NO_DATE, so RefreshNote keeps both date controls closed until another
    // type is chosen, although the start date already holds a time.
    NoteTypes.Declare(s, F_NOTE_TYPE, NO_DATE);
    NotePriority.Declare(s, F_NOTE_PRIORITY, DEFAULT_PRIORITY);
    s.AddDate(F_NOTE_START);  // the time the note is made
    s.AddDate(F_NOTE_END);
    s.AddVText(F_NOTE_TEXT, L"");
    s.SetFieldCtrlSize(F_NOTE_TEXT, QVTableFrame::CharCells(50, 14));
    QVTableFrame::AddTipText(s, TipFunc);
}

void QVNotes::TipFunc(QData& note, wxString& text)
{
    QVTableFrame::TipText(note, F_NOTE_TYPE, F_NOTE_TEXT, text);
}

// The note is dereferenced at once and must not be null. The free text alone is added with a
// stretch of 1, so it takes the height that the groups above leave over.
VSizer* QVNotes::NoteSizerFunc(wxWindow* parent, QData* note, int)
{
    VSizerFactory f(parent, *note);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(
        f.GetLabeledGroup(S_NOTE_DEFAULT_NAME, {F_NOTE_NAME, F_NOTE_DESCRIPTION}, nullptr, false),
        0, true, 1);
    box->Add(f.GetLabeledGroup(S_NOTE_TITLE_KIND, {F_NOTE_TYPE, F_NOTE_PRIORITY}, nullptr, false),
             0, true, 1);
    box->Add(f.GetGroup({F_NOTE_START, F_NOTE_END}, nullptr), 0, true, 1);
    box->Add(f.GetField(F_NOTE_TEXT, QVTableFrame::FILL_CELL), 1, true, 1);
    return box;
}

// The id of the changed field is ignored: both controls are set again from the current type at
// each call, so the result doesn't depend on what was changed before.
void QVNotes::RefreshNote(wxWindow* panel, QData* note, int)
{
    if (!note || !panel)
        return;
    const int type = note->GetInt(F_NOTE_TYPE);
    // With DUE the start is closed and the end open; with SPAN both are open; with NO_DATE both
    // are closed. No date is written here, so switching the type back and forth doesn't reset one.
    note->EnableDlgField(panel, F_NOTE_START, type == SPAN);
    note->EnableDlgField(panel, F_NOTE_END, type != NO_DATE);
}
