// The names of the brew-day phases: each range of phase codes has one resource text.
#include "Tables/QVPhase.h"

#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"

#include <wx/string.h>

namespace
{
// The first code of each range, ascending, with the text that names the range; codes of 0 or
// below are handled before the table.
const int PHASE_RANGES[][2] = {
    {1, S_PHASE_PREPARATION},  {2000, S_PHASE_WATER},      {3000, S_PHASE_MASH},
    {3500, S_PHASE_STEEP},     {4000, S_PHASE_FIRST_WORT}, {5000, S_PHASE_BOIL},
    {6000, S_PHASE_WHIRLPOOL}, {7000, S_PHASE_PRIMARY},    {8000, S_PHASE_SECONDARY},
    {9000, S_PHASE_LATER},     {10000, S_PHASE_BOTTLING},  {11000, S_PHASE_AFTER_BOTTLING}};
}  // namespace

int QVPhase::TextId(int phase)
{
    if (phase <= 0)
        return S_PHASE_WATER;
    int id = PHASE_RANGES[0][1];
    for (const auto& range : PHASE_RANGES)
        if (phase >= range[0])
            id = range[1];
    return id;
}

void QVPhase::PhaseString(int phase, wxString& text)
{
    text = QGetRes()->GetString(TextId(phase));
}

void QVPhase::PhaseStringFunc(QData& record, wxString& text)
{
    PhaseString(record.HasField(F_PHASE) ? record.GetInt(F_PHASE) : 0, text);
}
