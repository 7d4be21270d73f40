// The brew session's measured values: putting a measured field back to the estimate it is
// measured against (or to its declared default), one field or all twelve; the next brew of the
// recipe, the recipe as the default of new ones, and the brew-log dialog (QVBrewSessionLog.cpp).
#pragma once

#include "QVHook.h"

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

    // 9142: every measured field of the page's working copy reset, after the brewer agrees
    // (text 9143); the new session (id 10397) does not ask.
    static bool ResetSessionData(int id, wxWindow& page, QData& recipe);
    // 9160: resets the measured field that last had the focus on the page.
    static bool ResetSessionField(int id, wxWindow& page, QData& recipe);
    // 7946: after the brewer agrees (text 7966) the working copy becomes the default of new
    // recipes: true; No, or no document to keep it: false.
    static bool SetDefaultRecipe(int id, wxWindow& page, QData& recipe);

    // What the session needs from above the editor: a copy of the recipe put into the brew log
    // (false when the brewer cancelled it or it failed; while unset the copy is only logged), and
    // the recipe kept as the default of new recipes (while unset nothing is kept). Set by the
    // modules that own the brew log and the default recipe.
    struct Links
    {
        QVHook<bool(wxWindow* parent, QData& recipe)> copyToBrewLog{
            L"QVBrewSession::copyToBrewLog"};
        QVHook<void(QData& recipe)> saveDefRecipe{L"QVBrewSession::saveDefRecipe"};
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

    // ---- The brew-log dialog (QVBrewSessionLog.cpp) -------------------------------------------
    // The name of the copy and the cloud box (preset by `cloud`), and when `offerVersion` the
    // recipe's next version: the id of the confirmed dialog record (type 7898; the caller reads
    // and frees it), 0 on Cancel. A parent of null is the application's top window.
    static int ShowBrewLogDialog(wxWindow* parent, QData& recipe, bool offerVersion, bool cloud);
    // The dialog's record as it opens (the recipe's name and shown version, the version plus
    // 0.1, the two boxes), in the recipe's database: its id, 0 when none could be made.
    static int NewBrewLogRecord(QData& recipe, bool offerVersion, bool cloud);
    // Its layout; without the version offered the version box is cleared and not shown.
    static VSizer* BrewLogSizer(wxWindow* parent, QData* dialog, int flags);
};
