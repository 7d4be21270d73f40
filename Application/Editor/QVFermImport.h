// Imports into the fermentation log: a CSV file of any origin with recognisable column names, the
// CSV log of a Tilt hydrometer, and the shared spreadsheet the Tilt's cloud logging writes into
// (read through the spreadsheet service's values query). An import that finds readings replaces
// the whole log, keeps at most one reading per minimum interval and only plausible values; one
// that finds none leaves the log as it was and says so.
#pragma once

#include "QVHook.h"

#include <wx/string.h>

class QData;
class VSizer;
struct VFileDialogAnswer;
class wxWindow;

// How an import ended.
enum class QVImportResult
{
    REPLACED,  // the log holds the readings read
    NOTHING,   // no reading could be used: the log is as it was, the brewer was told
    FAILED     // nothing could be read (no file, no reply, not the expected JSON); log unchanged
};

class QVFermImport
{
public:
    enum Mode
    {
        GENERIC_CSV = 0,
        TILT_CSV = 1
    };

    // What the imports need from above the editor: the spreadsheet's reply fetched at once from
    // `url` for the document that holds `recipe`; false without a reply, with why in `reply`
    // (VCurl::CANCELLED_ERROR when the brewer cancelled the wait). Set by the module list.
    // The file dialog of the document's commands: titled by the command's menu name, opening in
    // the remembered folder and remembering the one it closed in; true when a file was chosen.
    struct Links
    {
        QVHook<bool(QData& recipe, const wxString& url, wxString& reply)> downloadFromURL{
            L"QVFermImport::downloadFromURL"};
        QVHook<bool(int command, const wxString& wildcard, bool save, wxWindow* parent,
                    VFileDialogAnswer& answer, const wxString& name)>
            askFile{L"QVFermImport::askFile"};
    };
    static Links& GetLinks();

    // Reads a CSV file into the log. FAILED when the file cannot be opened.
    static QVImportResult ImportCSVAgeData(const wxString& path, QData& recipe, int mode);
    // Reads the spreadsheet's values reply. FAILED when it is not a JSON object with "values".
    static QVImportResult ImportTiltJSON(const wxString& reply, QData& recipe);

    // The sheet id in a pasted link or a bare id; false when there is none.
    static bool ParseTiltLink(const wxString& link, wxString& sheetId);
    // More than 22 characters, each a letter, a digit, "-" or "_": nothing else may go into the
    // address unescaped.
    static bool IsSheetId(const wxString& text);
    // The values query of the Tilt sheet at the spreadsheet service, with the key escaped; empty
    // when the key cannot be escaped.
    static wxString SheetAddress(const wxString& sheetId, const wxString& key);
    // The spreadsheet route after its dialog: the link's sheet, fetched and read. A link without
    // a sheet id, or a fetch whose wait the brewer cancelled, ends it silently (FAILED); without a
    // service key, or when the fetch or the reply fails, the brewer is told.
    static QVImportResult ImportFromSheet(QData& recipe);

    // 10067 and 10053 of the Brew Session tab: a CSV file of any origin; a Tilt CSV file or the
    // Tilt's spreadsheet, as the brewer chooses. A log replaced is shown and its dates checked.
    static bool ImportAgeData(int id, wxWindow& page, QData& recipe);
    static bool ImportTiltData(int id, wxWindow& page, QData& recipe);
    // The layouts of the spreadsheet dialog (10053) and the Tilt CSV dialog (10092).
    static VSizer* TiltSizer(wxWindow* parent, QData* recipe, int flags);
    static VSizer* ImportTiltCSVSizer(wxWindow* parent, QData* recipe, int flags);

    // False, after a warning, when the earliest reading lies more than 10 days before or 60 days
    // after the brew date (months counted as 30 days); an empty log passes.
    static bool CheckAgeDates(QData& recipe);

    // Seconds since 1970 of a spreadsheet day number (days since 30 December 1899 in local time,
    // the fraction the time of day), by the local zone's present offset.
    static long long SheetDaySeconds(double dayNumber);
};
