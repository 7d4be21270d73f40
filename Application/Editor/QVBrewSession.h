// The brew session's measured values: putting a measured field back to the estimate it is
// measured against (or to its declared default), one field or all twelve, from the Brew Session
// tab's reset commands.
#pragma once

class QData;
class VSizer;
class wxWindow;

class QVBrewSession
{
public:
    // A measured field and what a reset gives it: the estimate `source`, or, when `source` is
    // the field itself, its declared default.
    struct Measured
    {
        int field;
        int source;
    };
    static const Measured* MeasuredFields(int& count);  // the twelve, in reset order

    // Clears the field's "set by the brewer" mark; takes the declared default when `field` is
    // `source`; then the source's value, or `value` when `source` is 0.
    static void ResetField(QData& recipe, int field, int source, double value);
    // Every measured field reset, in order.
    static void ResetMeasured(QData& recipe);
    // The measured field `fieldId` reset; false (nothing changed) for any other field.
    static bool ResetOne(QData& recipe, int fieldId);

    // 9160: resets the measured field that last had the focus on the page.
    static bool ResetSessionField(int id, wxWindow& page, QData& recipe);

    // What a new session needs from above the editor: a copy of the recipe put into the brew log
    // (false when the brewer cancelled it or it failed). Set by the module that owns the brew log;
    // while unset the copy is only logged.
    struct Links
    {
        bool (*copyToBrewLog)(wxWindow* parent, QData& recipe) = nullptr;
    };
    static Links& GetLinks();

    // The next brew of the recipe, as the new-session record `choices` (type 10397) asks: a copy
    // in the brew log, the brew date now, the measured values reset, the fermentation log
    // emptied, the version of the record. A copy that is cancelled or fails stops it all before
    // anything changes: false.
    static bool StartNewSession(QData& recipe, QData& choices, wxWindow* parent);
    // 10397: the choices in their dialog (version one tenth up), then the new session.
    static bool NewSession(int id, wxWindow& page, QData& recipe);
    static VSizer* NewSessionSizer(wxWindow* parent, QData* choices, int flags);
};
