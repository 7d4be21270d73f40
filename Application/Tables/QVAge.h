// The aging table (record type "Age"): fermentation and conditioning schedules of up to four
// fermentation stages followed by aging, each stage a number of days with a start and an end
// temperature. Its declaration, the import hook of older data, the temperature curve, its forms
// and its card.
#pragma once

#include <vector>

class QDb;
class QSchema;
class QData;
class VGraph;
class VSizer;
class wxString;
class wxWindow;

class QVAge
{
public:
    // Type codes (field 7307): the number of fermentation stages after the primary.
    enum Type
    {
        PRIMARY_ONLY = 0,
        TWO_STAGES = 1,
        THREE_STAGES = 2,
        FOUR_STAGES = 3
    };

    // Declares record type 7482 on the database (nothing when it has it already) and fills the
    // module's forms.
    static void InitAgeSchema(QDb& db);

    // The schedule as a curve: the days from the start and the temperatures in the display unit,
    // two points a stage (its start and end), the stages the type has and then aging.
    struct Point
    {
        double day, temperature;
    };
    static std::vector<Point> GetAgeCurve(QData& profile);
    // Fills `graph` with the profile's curve, axis units, title and ticks. Needs no form: the
    // recipe editor draws a recipe's profile with it too. Nothing for a null graph.
    static void FillAgeGraph(QData& profile, VGraph* graph);

    // Older data without end temperatures: each stage ends at its start temperature.
    static void ImportAgeHook(QData& profile);
    // Written profiles are marked as having their end temperatures, so that reading one back
    // (a file, another program) keeps them.
    static void AgeExportHook(QData& profile);
    static void TipFunc(QData& profile, wxString& text);
    static wxString HtmlView(QData* profile, int);

    // Forms (QVAgeForms.cpp).
    static VSizer* AgeSizerFunc(wxWindow* parent, QData* profile, int);
    static VSizer* AgeChooserSizerFunc(wxWindow* parent, QData* profile, int);
    static void RefreshAgeDialog(wxWindow* panel, QData* profile, int changedFieldId);
    static void RefreshAgeChooser(wxWindow* panel, QData* profile, int changedFieldId);
    static bool ChooserCreateAge(int command, wxWindow& panel, QData& profile);

private:
    // One stage: its days, start and end temperature fields.
    struct Stage
    {
        int days, start, end;
    };
    // The stages the profile's type shows, then aging.
    static std::vector<Stage> Stages(QData& profile);
    static void DeclareFields(QSchema& schema);
    static void DeclareAliases(QSchema& schema);
};
