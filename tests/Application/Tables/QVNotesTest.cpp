// Tests of the notes table: its fields in the stored order, a new note, the match weights, the
// aliases and the tooltip.
#include "QVResIds.h"
#include "Tables/QVNotes.h"
#include "TablesTestWorld.h"

#include <wx/tokenzr.h>

namespace
{
// The body is empty because the base template, given the table's id and its schema initializer,
// supplies the db, record and Text used below. GoogleTest builds a new fixture for each test, so
// values set on the record in one test do not reach the next.
class QVNotesTest : public OneRecordTest<RT_NOTES, QVNotes::InitNotesSchema>
{
};

TEST_F(QVNotesTest, KeepsTheFrozenLayout)
{
    ExpectFrozenLayout(db, RT_NOTES, wxT("Notes.txt"));
    QSchema* type = db.GetSchema(RT_NOTES);
    const std::pair<const wchar_t*, int> aliases[] = {
        {L"name", F_NOTE_NAME},        {L"description", F_NOTE_DESCRIPTION},
        {L"type", F_NOTE_TYPE},        {L"priority", F_NOTE_PRIORITY},
        {L"start_date", F_NOTE_START}, {L"end_date", F_NOTE_END},
        {L"notes", F_NOTE_TEXT}};
    // A lookup by name must lead to the field with the expected id. The ASSERT stops the test on a
    // null field before its id is read.
    for (const auto& alias : aliases)
    {
        QField* f = type->GetFieldNamed(alias.first);
        ASSERT_NE(f, nullptr) << wxString(alias.first);
        EXPECT_EQ(f->m_id, alias.second);
    }
    EXPECT_EQ(type->FindField(F_NOTE_TYPE)->m_choices.size(), 4u);
    EXPECT_EQ(type->FindField(F_NOTE_PRIORITY)->m_choices.size(), 5u);
}

// Priority 2 reads "Normal" (resource 6552); both dates are the time of making.
TEST_F(QVNotesTest, StartsAsANormalUndatedNote)
{
    EXPECT_EQ(record.GetName(), QGetRes()->GetString(S_NOTE_DEFAULT_NAME));
    EXPECT_EQ(record.GetInt(F_NOTE_PRIORITY), 2);
    EXPECT_EQ(Text(F_NOTE_PRIORITY), QGetRes()->GetString(S_NOTE_PRIORITY_NORMAL));
    EXPECT_EQ(record.GetInt(F_NOTE_TYPE), 0);
    // The clock is read after the record was made, so the dates cannot be expected to match
    // exactly; any gap under 120 seconds passes, in either direction.
    const wxDateTime now = wxDateTime::Now();
    for (int field : {F_NOTE_START, F_NOTE_END})
    {
        wxDateTime date;
        record.GetDate(field, date);
        EXPECT_LT(std::abs((now - date).GetSeconds().ToLong()), 120) << field;
    }
    // The captions stand in the order of the stored values, since the loop uses its index both as
    // the priority and as the place in this array.
    const int captions[] = {S_NOTE_PRIORITY_LOWEST, S_NOTE_PRIORITY_LOW, S_NOTE_PRIORITY_NORMAL,
                            S_NOTE_PRIORITY_HIGH, S_NOTE_PRIORITY_HIGHEST};
    for (int p = 0; p < 5; ++p)
    {
        record.SetInt(F_NOTE_PRIORITY, p);
        EXPECT_EQ(Text(F_NOTE_PRIORITY), QGetRes()->GetString(captions[p])) << p;
    }
}

// Equal in name, description, type and notes: 256000 + 128000 + 64000 + 32000 = 480000, the
// threshold, whatever the priority and dates; another name leaves at most 240000 + ... below it.
TEST_F(QVNotesTest, ScoresNotesByTheirWeights)
{
    wxArrayInt fields, weights;
    int threshold = 0;
    db.GetSchema(RT_NOTES)->GetFieldScores(fields, weights, threshold);
    EXPECT_EQ(threshold, 480000);
    record.SetString(F_NOTE_NAME, wxT("Order malt"));
    record.SetString(F_NOTE_DESCRIPTION, wxT("Spring lager"));
    record.SetInt(F_NOTE_TYPE, 2);
    record.SetString(F_NOTE_TEXT, wxT("Pilsner malt"));
    // The clone is taken after the four texts and the type are set, so it starts equal in them and
    // only the priority and dates are then made to differ.
    QData other(&db, record.Clone());
    other.SetInt(F_NOTE_PRIORITY, 4);
    other.SetDateTime(F_NOTE_START, 1500000000);
    other.SetDateTime(F_NOTE_END, 1500000000);
    EXPECT_GE(record.ScoreMatch(other, fields, weights), threshold);
    EXPECT_EQ(record.ScoreMatch(other, fields, weights), 480000);
    // Now the reverse: the priority returns to its starting 2 and the dates are copied back,
    // leaving the name as the only difference.
    other.SetString(F_NOTE_NAME, wxT("Order hops"));
    other.SetInt(F_NOTE_PRIORITY, 2);
    other.CopyField(record, F_NOTE_START);
    other.CopyField(record, F_NOTE_END);
    // Everything but the name: 128000 + 64000 + 32000 + 16000 + 8000 + 2000 = 250000.
    EXPECT_EQ(record.ScoreMatch(other, fields, weights), 250000);
    // Full equality would give 256000 + 250000 = 506000. Even losing just the notes' 32000 leaves
    // 474000, so a match needs name, description, type and notes together.
    EXPECT_LT(record.ScoreMatch(other, fields, weights), threshold);
    other.Free();
}

// "Name (type)\n" then the notes wrapped at 50 characters, at most four lines.
TEST_F(QVNotesTest, WritesItsTooltip)
{
    record.SetString(F_NOTE_NAME, wxT("Order malt"));
    record.SetInt(F_NOTE_TYPE, 1);
    wxString words;
    // Sixty words of five characters make 300, which needs at least six lines of 50 and so goes
    // past the four-line limit.
    for (int i = 0; i < 60; ++i)
        words += wxT("malt ");
    record.SetString(F_NOTE_TEXT, words);
    wxString tip;
    QVNotes::TipFunc(record, tip);
    EXPECT_TRUE(
        tip.StartsWith(wxT("Order malt (") + QGetRes()->GetString(S_NOTE_TYPE_SPAN) + wxT(")\n")))
        << tip;
    // The heading line is cut off first, so the limits apply to the notes alone. wxTOKEN_STRTOK
    // drops empty tokens, so a closing newline does not count as a line.
    const wxArrayString lines = wxStringTokenize(tip.AfterFirst('\n'), wxT("\n"), wxTOKEN_STRTOK);
    EXPECT_LE(lines.size(), 4u);
    // The lower bound catches text that was never wrapped, or a tooltip without notes, which the
    // upper bound alone would let pass.
    EXPECT_GE(lines.size(), 2u);
    for (const wxString& line : lines)
        EXPECT_LE(line.length(), 50u) << line;
}
}  // namespace
