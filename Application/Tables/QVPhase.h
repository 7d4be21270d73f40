// The brew-day phase of an ingredient: the code that the ingredient tables compute into their
// "Phase" field (recipes sort their ingredients by it) and the name shown for it in lists, reports
// and the editor.
#pragma once

class QData;
class wxString;

class QVPhase
{
public:
    // The resource text that names a phase code. Codes of 0 or below share the name of the
    // 2000 range (a water agent in the mash).
    static int TextId(int phase);
    // The name of a phase code, from the resource store.
    static void PhaseString(int phase, wxString& text);
    // The computed text of a record's "PhaseString" field: the name of the code in its "Phase"
    // field (a record without one counts as code 0).
    static void PhaseStringFunc(QData& record, wxString& text);
};
