// Record types shared by the file and JSON tests: a brew sheet with a field of every kind (a name
// with a blank, a sub-record, the mash's step table under its fixed ids), a capture of the debug
// log so that a test can look for the line a failure writes, and the bytes of a swap journal.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QFileSwap.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

enum FileTestIds
{
    SHEET_TYPE = 9500,                      // "Brew Sheet"
    SHEET_NAME = 9501,                      // bounded text of 40
    SHEET_NOTES = 9502,                     // text of any length
    SHEET_COUNT = 9503,                     // int
    SHEET_GRAVITY = 9504,                   // double
    SHEET_BREWED = 9505,                    // date
    SHEET_FORM = 9506,                      // list
    SHEET_DONE = 9507,                      // bool
    SHEET_BLOB = 9508,                      // blob
    SHEET_EXTRA = 9509,                     // sub-record of type "Extra Info"
    SHEET_CHECKED = 9511,                   // date with time
    SHEET_BOIL_TIME = 9512,                 // double named "Boil Time"
    SHEET_TWICE = 9513,                     // computed: twice the count
    SHEET_STEPS = QData::MASH_STEPS_FIELD,  // table of mash steps

    EXTRA_TYPE = 9510,  // "Extra Info"
    EXTRA_LABEL = 9521,
    EXTRA_WEIGHT = 9522,

    STEP_KIND = QData::MASH_STEP_TYPE,  // "MashStep"
    MSTEP_NAME = 9531,
    MSTEP_TEMP = 9532,
};

inline double FileTestTwice(QData& record)
{
    return 2.0 * record.GetInt(SHEET_COUNT);
}

struct FileTestDb
{
    QDb db;
    QSchema* step;
    QSchema* extra;
    QSchema* sheet;

    FileTestDb()
    {
        step = new QSchema(db, STEP_KIND, wxT("MashStep"));
        step->AddVText(MSTEP_NAME, wxT("Name"), wxT(""));
        step->AddDouble(MSTEP_TEMP, wxT("Temp"), 152.0, 0);

        extra = new QSchema(db, EXTRA_TYPE, wxT("Extra Info"));
        extra->AddVText(EXTRA_LABEL, wxT("Label"), wxT(""));
        extra->AddDouble(EXTRA_WEIGHT, wxT("Weight"), 1.0, 0);

        sheet = new QSchema(db, SHEET_TYPE, wxT("Brew Sheet"));
        sheet->AddFixedText(SHEET_NAME, wxT("Name"), 40, wxT("New sheet"));
        sheet->AddVText(SHEET_NOTES, wxT("Notes"), wxT(""));
        sheet->AddInt(SHEET_COUNT, wxT("Count"), 0, 0);
        sheet->AddDouble(SHEET_GRAVITY, wxT("Gravity"), 1.050, 0);
        sheet->AddDate(SHEET_BREWED, wxT("Brewed"), 1700000000L, 0);
        wxArrayString forms;
        forms.Add(wxT("Pellet"));
        forms.Add(wxT("Leaf"));
        forms.Add(wxT("Plug"));
        sheet->AddList(SHEET_FORM, wxT("Form"), forms, 0);
        sheet->AddInt(SHEET_DONE, wxT("Done"), 0, QFMT_BOOL);
        sheet->AddBlob(SHEET_BLOB, wxT("Blob"), 0, nullptr);
        sheet->AddObject(SHEET_EXTRA, *extra, 0);
        sheet->AddTable(SHEET_STEPS, wxT("steps"), STEP_KIND);
        sheet->AddDate(SHEET_CHECKED, wxT("Checked"), 1700000000L, QFMT_WITH_TIME);
        sheet->AddDouble(SHEET_BOIL_TIME, wxT("Boil Time"), 60.0, 0);
        sheet->AddDoubleFunc(SHEET_TWICE, wxT("Twice"), FileTestTwice, 0);
    }

    // A table owning its items, registered nowhere.
    int NewTable(int itemType, const wchar_t* name)
    {
        return db.NewTable(7000, itemType, name, /*ownData=*/true, 16);
    }
};

// Sends the debug log to a temporary file while it lives.
class FileTestLog
{
public:
    FileTestLog() : m_previous(DGetLogFile()) { DSetLogFile(m_dir.File(wxT("log.txt"))); }
    ~FileTestLog() { DSetLogFile(m_previous); }
    wxString Text() const
    {
        // Nothing logged yet: no file, and no error box of the toolkit about it.
        wxString text;
        if (!wxFileExists(m_dir.File(wxT("log.txt"))))
            return text;
        wxFFile file(m_dir.File(wxT("log.txt")));
        if (file.IsOpened())
            file.ReadAll(&text);
        return text;
    }

private:
    QVTempDir m_dir;
    wxString m_previous;
};

// A whole journal of `moves`, as a swap writes it before its first rename: its head line, the
// three paths of each move, each ended by a zero byte, and the end mark.
inline std::string FileTestJournal(const std::vector<QFileMove>& moves)
{
    std::string bytes = "QuillVane file swap 1\n";
    for (const QFileMove& move : moves)
        for (const wxString* path : {&move.live, &move.incoming, &move.kept})
            bytes += std::string(path->utf8_str().data()) + '\0';
    return bytes + "end\n";
}

// The native XML of one record as its own element.
inline wxString FileTestXML(QData& record)
{
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_XML);
    record.WriteNativeXML(out, /*ownElement=*/true, /*showProgress=*/false);
    wxString text;
    out.GetOutputString(text);
    return text;
}

// Reads `xml`, which opens with the record's own element, into `record`.
inline bool FileTestReadXML(QData& record, const wxString& xml)
{
    QStream in;
    in.OpenInputString(xml, QSTREAM_XML);
    wxString tag, text;
    int mode = 0;
    if (in.ReadXMLToken(tag, text, mode) != QXML_START)
        return false;
    return record.ReadNativeXML(in, wxEmptyString);
}

// The names of a table's items in order, a nested table as "[its name:its items]".
inline wxString FileTestNames(QData& table)
{
    wxString names;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        names += i ? wxT(",") : wxT("");
        if (item.IsTable())
            names += wxT("[") + item.TGetName() + wxT(":") + FileTestNames(item) + wxT("]");
        else
            names += item.GetString(item.GetNameFieldId());
    }
    return names;
}
