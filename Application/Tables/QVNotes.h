// The notes table (record type "Notes"): the brewer's notes and reminders with a type that places
// them in the calendar, a priority, start and end dates and free text. Its declaration, tooltip
// and form.
#pragma once

class QDb;
class QSchema;
class QData;
class VSizer;
class wxString;
class wxWindow;

class QVNotes
{
public:
    // Types (field 6854): where the calendar shows a note.
    enum Type
    {
        NO_DATE = 0,   // not in the calendar; both dates unused
        SPAN = 1,      // from the start to the end day
        DUE = 2,       // on the end day
        REMINDER = 3,  // on the end day
    };
    static constexpr int DEFAULT_PRIORITY = 2;

    // Declares record type 7391 on the database (nothing when it has it already) and fills the
    // module's form.
    static void InitNotesSchema(QDb& db);

    // "%s (%s)\n" of the name and the type, then the notes wrapped at 50 characters, 4 lines.
    static void TipFunc(QData& note, wxString& text);

    static VSizer* NoteSizerFunc(wxWindow* parent, QData* note, int);
    // The start date is open only for a note spanning days, the end date for every dated note.
    static void RefreshNote(wxWindow* panel, QData* note, int changedFieldId);

private:
    static void DeclareFields(QSchema& schema);
};
