// What every brewing tool shares: its record type made from rows of field declarations (kind,
// units, default, computed function), its dialog template registered with the type, layouts of
// labelled groups in a vertical box, the re-layout and enabling of a tool's panel, the options the
// tools read, and the rule that a computed answer is finite.
#pragma once

#include "QField.h"
#include "Tools/QVTools.h"
#include "VDialogTemplate.h"

#include <cstddef>
#include <vector>

class QSchema;

// How a tool field is stored and shown: a unit kind in its native unit with the display unit of
// an option or a fixed unit, or a plain number with a units label and its decimals.
enum class QVToolUnits
{
    Plain,        // no unit, decimals as declared
    Volume,       // fl oz, shown in option 7518's unit
    MashVolume,   // fl oz, option 7519
    SmallVolume,  // fl oz, option 7534
    Gravity,      // SG, option 7515
    Temperature,  // degrees F, option 7516
    Weight,       // oz, option 7517
    SmallWeight,  // oz, option 7523
    Pressure,     // psi, option 7522
    Carbonation,  // volumes of CO2, option 10928, 1 decimal
    WaterGrain,   // qt/lb, option 10274
    Brix,         // sugar content in degrees Brix, shown in Brix
    Percent,      // "%", 2 decimals
    Percent1,     // "%", 1 decimal
    Minutes,      // "min", 0 decimals
    Grams1,       // "g", 1 decimal
    Decimals1,    // no label, 1 decimal
    Decimals2,    // no label, 2 decimals
    Refractive,   // a refractometer reading in Brix, option 7531
    Calories,     // kcal per 12 oz, option 10273
    PlainSG,      // a gravity always shown as SG
};

enum class QVToolKind
{
    Input,  // a stored double with its default
    Calc,   // a computed double, read-only
    List,   // a stored choice index into a module-wide list
};

// One field of a tool, declared in the order of its rows.
struct QVToolField
{
    int id;
    QVToolKind kind;
    QVToolUnits units;
    double def = 0;                       // an input's default; a list's default index
    QDoubleFunc calc = nullptr;           // computed fields only
    int format = 0;                       // QVToolFrame::RESULT, QFMT_CONV_UNITS
    const wchar_t* name = nullptr;        // null: the resource name of the id
    QVToolList list = QVToolList::Count;  // list fields only
};

// A computed text of a tool, named by its list column.
struct QVToolText
{
    int id;
    QTextFunc func;
};

// A titled group of a layout: the title's string resource and its fields (0: a blank line), or,
// when `buttons` is given, a box of those command buttons with their icons in one row.
struct QVToolGroup
{
    int title;
    std::vector<int> fields;
    std::vector<int> buttons = {};
};

class QVToolFrame
{
public:
    // Format of a tool's answers: the label is drawn in bold.
    static constexpr int RESULT = QFMT_WITH_TIME;

    // A new record type for the tool, or null when `db` already declares it.
    static QSchema* NewTool(QDb& db, int toolId, const wchar_t* name);
    static void DeclareFields(QSchema& tool, const QVToolField* rows, size_t count);
    template <size_t N> static void DeclareFields(QSchema& tool, const QVToolField (&rows)[N])
    {
        DeclareFields(tool, rows, N);
    }
    // Read-only computed texts, each named by its list column and `width` characters wide.
    static void AddTextAnswers(QSchema& tool, const std::vector<QVToolText>& texts, int width);
    // Fills the tool's template (its id is the record type's) and registers it with the type.
    // `fieldIds` is zero-terminated and lives as long as the program.
    static void RegisterTemplate(QSchema& tool, const int* fieldIds, VSizerFunc sizer,
                                 VRefreshCalcFunc refresh);

    // Labelled groups, one below the other, in a vertical box; null, with an assertion, without
    // a record (a layout needs one).
    static VSizer* Groups(wxWindow* parent, QData* record, const std::vector<QVToolGroup>& groups);
    // The same groups sharing the height of a column of a wider layout.
    static VSizer* Column(wxWindow* parent, QData* record, const std::vector<QVToolGroup>& groups);
    // Columns side by side in a horizontal box; null, with an assertion, when one is missing.
    static VSizer* Columns(const std::vector<VSizer*>& columns);
    // Parts one below the other in a vertical box; null, with an assertion, when one is missing.
    static VSizer* Stack(const std::vector<VSizer*>& parts);

    // The panel of a tool rebuilds its layout at the next idle time; nothing for another window.
    static void Relayout(wxWindow* panel);

    // The brewer picks a hop of the database's hop table (or its cloud hops) in the chooser
    // `templateId`, titled with the short menu name of `titleId`: the id of a new hop record
    // holding the choice, or 0 when cancelled or when the database has no hop table.
    static int ChooseHop(wxWindow& panel, QData& record, int templateId, int titleId,
                         double batchVolume);

    // An option the calculators read, as a number; `def` while no option store holds it.
    static double Option(int optionId, double def);
    // A computed answer: the value when finite, else 0 (an input a person can type, such as 0,
    // a negative or a huge number, never shows infinity or "nan").
    static double Finite(double value);
};
