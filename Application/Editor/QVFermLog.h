// The fermentation log of a recipe: its readings (records of type 9361 in the recipe's table
// 9357), the texts of its list columns, the points it adds to the fermentation graph and its CSV
// export. Changes are made on the editor's working copy and stored when the recipe is saved.
#pragma once

#include <wx/string.h>

#include <vector>

class QData;
class QDb;
class QStream;
class VGraph;
class VListColumns;
class VListCtrl;
class VSizer;
class wxWindow;

// What the log adds to a graph that shows the recipe's aging profile: one point per reading drawn,
// x in days from the brew date (minute resolution), values in display units, -100 where a reading
// holds no such value (the graph leaves those out).
struct QVFermPoints
{
    std::vector<double> x, gravity, temperature, ph;
    wxString gravityUnit;       // the unit label of the first point's gravity
    double gravityTick = 0.02;  // 5 while gravities show in Plato
    int gravityDecimals = 3;
    double today = -1;  // the present time's x; -1 outside the profile's span
};

class QVFermLog
{
public:
    // The list columns 9472, 9471 and 10909: the value with its unit label, "-" when not read.
    static void GravityText(QData& row, wxString& text);
    static void TempText(QData& row, wxString& text);
    static void PhText(QData& row, wxString& text);

    // A reading's kind 9467 from its valid flags: 2 without temperature, else 1 without gravity,
    // else 0.
    static void SetKindFromValid(QData& row);

    // A new reading for the entry dialog, not yet in the log (the caller appends or frees it):
    // the first one from the recipe's fermentation temperature and OG with pH 4.5, later ones
    // as the last reading. Sets the OG the reading's refractometer button starts from.
    static int NewReading(QData& recipe);
    // Sets the reading's kind and appends it; the log owns it from then on.
    static void Append(QData& recipe, QData& row);
    // Frees every reading, or those of `ids`.
    static void ClearLog(QData& recipe);
    static void DeleteReadings(QData& recipe, const std::vector<int>& ids);
    // Puts `rows` in the log's place (the old readings are freed); the log owns them.
    static void ReplaceLog(QData& recipe, const std::vector<int>& rows);

    // The readings drawn over the aging profile `profile`, at the clock's present time. Sorts the
    // log by date and converts readings of the old format on the way.
    static QVFermPoints GraphPoints(QData& recipe, QData& profile);
    static void FillAgeDataGraph(QData& recipe, QData& profile, VGraph* graph);

    // The CSV text of a list of the log: a header of the column labels, then one line per row
    // id in the order given. Cells are quoted with their quotes doubled; numbers are written with
    // "." whatever the locale shows.
    static void SaveAgeDataCSV(QDb* db, const VListColumns& columns, const std::vector<int>& rows,
                               QStream& out);
    static void SaveAgeDataCSV(QDb* db, VListCtrl* list, QStream& out);
    // Writes the list's CSV beside `path` and puts it in the file's place once whole. False,
    // with the old file kept, when it cannot be written (the brewer is told).
    static bool WriteAgeDataCSV(QDb* db, VListCtrl* list, const wxString& path);
    // The text of one cell: the field's display text without its unit label; the temperature
    // and gravity columns show the plain number while the reading holds one.
    static wxString CellText(QData& row, int fieldId);

    // ---- Commands of the Brew Session tab (QVFermLogCommands.cpp) ---------------------------
    // Each acts on the log list 9357 of the page (nothing without it) and answers true. The log's
    // changes push no undo record; they are stored with the recipe.
    // 9358: a new reading through the entry dialog, selected alone once appended.
    static bool AddAgeData(int id, wxWindow& page, QData& recipe);
    // 9357 (a row activated): the selected reading edited on a clone, copied back on OK.
    static bool EditAgeData(int id, wxWindow& page, QData& recipe);
    // 9359: the selected readings deleted, without a question; the graph redrawn.
    static bool DeleteAgeData(int id, wxWindow& page, QData& recipe);
    // 9360: asks, then empties the log.
    static bool AskClearAgeData(int id, wxWindow& page, QData& recipe);
    // 9366: the list as a CSV file, in the file dialogs' remembered folder.
    static bool SaveAgeData(int id, wxWindow& page, QData& recipe);
    // The entry dialog: the date above the three readings, each after its check box.
    static VSizer* AgeDataSizer(wxWindow* parent, QData* row, int flags);
    // The entry dialog's refresh: each reading's control is enabled while its check box is set.
    static void AgeDataRefresh(wxWindow* dialog, QData* row, int fieldId);
    // The Brew Session tab's refresh, handed over by the tab's layout; nothing while it is not.
    static void RefreshSessionTab(wxWindow& page, QData& recipe);
    // Rebuilds the page's log list (keeping the selection) and redraws its graph over the recipe's
    // aging profile.
    static void ShowLogChange(wxWindow& page, QData& recipe);
    // Draws the recipe's aging profile and the log's readings on the page's fermentation graph
    // 8135 and repaints it; nothing without the graph or a profile.
    static void RedrawGraph(wxWindow& page, QData& recipe);
};
