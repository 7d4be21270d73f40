// The brew session's measured values: putting a measured field back to the estimate it is
// measured against (or to its declared default), one field or all twelve, from the Brew Session
// tab's reset commands.
#pragma once

class QData;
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
};
