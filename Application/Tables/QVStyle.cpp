// The style table: the declaration of record type "Style" with its code lists and forms, the
// range texts, the category number with its letter, the tooltip, the icon by colour or wine
// swatch, the BeerXML mapping with its hook and the HTML card.
#include "Tables/QVStyle.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <algorithm>

namespace
{
// Builds the captions whose positions are the codes stored in F_S_LETTER: 0 is the blank, 1 to 26
// are A to Z, 27 to 36 are the digits 0 to 9. So B is 2 and the digit 1 is 28. LetterCode searches
// this order and ImportStyleHook does arithmetic on it, so inserting or moving a caption changes
// what existing records mean.
wxArrayString LetterCaptions()
{
    wxArrayString letters;
    // Position 0 means no letter. It must stay first, or A would no longer be 1 and LETTER_COUNT
    // would stop being the code of Z.
    letters.Add(wxT(" "));
    for (wchar_t c = L'A'; c <= L'Z'; ++c)
        letters.Add(wxString(c));
    for (wchar_t c = L'0'; c <= L'9'; ++c)
        letters.Add(wxString(c));
    return letters;
}

// The module's globals, shared by every database that declares the type. Type 6 (wine) has no
// BeerXML word.
QVCodeList StyleLetters(LetterCaptions());
// Captions and BeerXML words run in parallel by position, and that position is what the import
// stores in F_S_TYPE. A new type belongs at the end of the captions; put in the middle, it would
// shift the codes of saved styles.
QVCodeList StyleTypes({S_STYLE_TYPE_ALE, S_STYLE_TYPE_LAGER, S_STYLE_TYPE_MIXED, S_STYLE_TYPE_MEAD,
                       S_STYLE_TYPE_CIDER, S_STYLE_TYPE_WHEAT, S_STYLE_TYPE_WINE},
                      {L"Ale", L"Lager", L"Mixed", L"Mead", L"Cider", L"Wheat"});

// Both forms, the editor and the chooser, are declared with this list. No length goes with it, so
// the closing 0 marks the end and has to stay last.
const int StyleFieldIds[] = {F_S_NAME,       F_S_CATEGORY,    F_S_GUIDE,
                             F_S_CAT_NUMBER, F_S_LETTER,      F_S_TYPE,
                             F_S_OG_MIN,     F_S_OG_MAX,      F_S_FG_MIN,
                             F_S_FG_MAX,     F_S_IBU_MIN,     F_S_IBU_MAX,
                             F_S_CARB_MIN,   F_S_CARB_MAX,    F_S_COLOR_MIN,
                             F_S_COLOR_MAX,  F_S_ABV_MIN,     F_S_ABV_MAX,
                             F_S_EXTRA,      F_S_NOTES,       F_S_PROFILE,
                             F_S_GLASS,      F_S_INGREDIENTS, F_S_EXAMPLES,
                             F_TIP_TEXT,     F_S_STATUS,      0};
// Unlike the form list, this one holds the computed ranges and the category number with its
// letter, and leaves out the glass and the tooltip.
const int StyleUserFieldIds[] = {F_S_NAME,        F_S_CATEGORY,
                                 F_S_GUIDE,       F_S_CAT_NUMBER,
                                 F_S_LETTER,      F_S_TYPE,
                                 F_S_OG_MIN,      F_S_OG_MAX,
                                 F_S_FG_MIN,      F_S_FG_MAX,
                                 F_S_IBU_MIN,     F_S_IBU_MAX,
                                 F_S_CARB_MIN,    F_S_CARB_MAX,
                                 F_S_COLOR_MIN,   F_S_COLOR_MAX,
                                 F_S_ABV_MIN,     F_S_ABV_MAX,
                                 F_S_EXTRA,       F_S_NOTES,
                                 F_S_PROFILE,     F_S_INGREDIENTS,
                                 F_S_EXAMPLES,    F_S_OG_RANGE,
                                 F_S_FG_RANGE,    F_S_IBU_RANGE,
                                 F_S_COLOR_RANGE, F_S_CARB_RANGE,
                                 F_S_ABV_RANGE,   F_S_DISPLAY_CAT_NUM,
                                 F_S_STATUS,      0};
// Matched by position with ScoreStyleWeights: 23 fields and a closing 0 in both arrays. A field
// added here needs its weight at the same place there.
const int ScoreStyleFieldIds[] = {
    F_S_NAME,     F_S_CATEGORY, F_S_GUIDE,     F_S_CAT_NUMBER,  F_S_LETTER,   F_S_TYPE,
    F_S_OG_MIN,   F_S_OG_MAX,   F_S_FG_MIN,    F_S_FG_MAX,      F_S_IBU_MIN,  F_S_IBU_MAX,
    F_S_CARB_MIN, F_S_CARB_MAX, F_S_COLOR_MIN, F_S_COLOR_MAX,   F_S_ABV_MIN,  F_S_ABV_MAX,
    F_S_EXTRA,    F_S_NOTES,    F_S_PROFILE,   F_S_INGREDIENTS, F_S_EXAMPLES, 0};
// The name and the five classifying fields sum to 256000 + 5 * 64000 = 576000, exactly the
// threshold below. The other 17 fields sum to 17000, less than a single 64000, so together they
// cannot outweigh one classifying field. Changing a weight means working the threshold out again.
const int ScoreStyleWeights[] = {256000, 64000, 64000, 64000, 64000, 64000, 1000, 1000,
                                 1000,   1000,  1000,  1000,  1000,  1000,  1000, 1000,
                                 1000,   1000,  1000,  1000,  1000,  1000,  1000, 0};
// The name and the five fields that classify a style.
const int STYLE_SCORE_THRESHOLD = 576000;

VDialogTemplate StyleTemplate(RT_STYLE);
VDialogTemplate StyleChooserTemplate(M_RECIPE_CHOOSE_STYLE);

// BeerXML's values under its names, written in its units whatever the brewer reads them in. The
// units are the fields' own: a file's figures are read into the fields as they are.
struct StyleXmlValue
{
    // Field id under which the value is declared a second time; `field` is the stored one behind
    // it.
    int alias;
    // Must be lower case: StyleImportXMLFunc lowers the tag and then compares it exactly.
    const wchar_t* name;
    int field, unit;
};
// Serves both directions: DeclareFields makes an alias of each row, and StyleImportXMLFunc writes
// a matching tag straight into the row's stored field.
const StyleXmlValue StyleXmlValues[] = {{F_S_XML_OG_MIN, L"og_min", F_S_OG_MIN, QU_SG},
                                        {F_S_XML_OG_MAX, L"og_max", F_S_OG_MAX, QU_SG},
                                        {F_S_XML_FG_MIN, L"fg_min", F_S_FG_MIN, QU_SG},
                                        {F_S_XML_FG_MAX, L"fg_max", F_S_FG_MAX, QU_SG},
                                        {F_S_XML_COLOR_MIN, L"color_min", F_S_COLOR_MIN, QU_SRM},
                                        {F_S_XML_COLOR_MAX, L"color_max", F_S_COLOR_MAX, QU_SRM}};

// The guides whose letters BeerXML files of some programs wrote as digits past Z.
const wchar_t* const BJCP_GUIDES[] = {L"BJCP 2008", L"BJCP 1999", L"BJCP 2004"};
// Also the code of Z, since the blank takes code 0; a code above it is a digit.
const int LETTER_COUNT = 26;
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVStyle::InitStyleSchema(QDb& db)
{
    // A database that already has the type keeps its declaration, so a repeated call changes
    // nothing.
    if (QVTableFrame::IsDeclared(db, RT_STYLE))
        return;
    QSchema* s = QVTableFrame::NewType(db, {RT_STYLE, L"Style", L"STYLE", StyleImportXMLFunc,
                                            ScoreStyleFieldIds, ScoreStyleWeights,
                                            STYLE_SCORE_THRESHOLD, StyleUserFieldIds});
    // An add-on pack finds the styles it brought by type, name and guide.
    QVTableFrame::SetMatchKeys(RT_STYLE, {F_S_TYPE, QVTableFrame::MATCH_NAME, F_S_GUIDE});
    // Correcting a letter takes the guide as well, and StyleImportXMLFunc sees only one tag at a
    // time. The correction therefore works on the record, where both can be read.
    s->SetImportHook(ImportStyleHook);
    s->SetIconId(RT_STYLE);
    s->SetIconFunc(StyleIconFunc);
    DeclareFields(*s);
    DeclareForms(*s);
    s->SetHtmlFunc(HtmlView);
}

// Declares the stored fields with the defaults of a new style first, then the computed texts, and
// last the aliases, which give stored fields a second id or name.
void QVStyle::DeclareFields(QSchema& s)
{
    s.AddVText(F_S_NAME, QGetRes()->GetString(S_STYLE_DEFAULT_NAME).wc_str());
    for (int id : {F_S_CATEGORY, F_S_GUIDE})
        s.AddVText(id, L"");
    for (int id : {F_S_NAME, F_S_CATEGORY, F_S_GUIDE})
        s.SetFieldCtrlSize(id, QVTableFrame::CharCells(30));
    StyleLetters.Declare(s, F_S_LETTER, 0);
    // The number is shown with its letter as its units label ("11" "B").
    s.AddFixedText(F_S_CAT_NUMBER, 8, L"");
    s.SetFieldCtrlSize(F_S_CAT_NUMBER, QVTableFrame::CharCells(4));
    s.SetUnits(F_S_CAT_NUMBER, F_S_LETTER);
    s.AddInt(F_S_GLASS, BEER_GLASS);
    // The upper limit bounds how far StyleIconFunc can step from the first swatch icon, as it adds
    // code / 100.
    s.SetIntRange(F_S_GLASS, BEER_GLASS, LAST_SWATCH_CODE);
    StyleTypes.Declare(s, F_S_TYPE, ALE);
    const std::pair<int, double> gravities[] = {
        {F_S_OG_MIN, 1.035}, {F_S_OG_MAX, 1.055}, {F_S_FG_MIN, 1.008}, {F_S_FG_MAX, 1.015}};
    for (const auto& g : gravities)
        s.AddSG(g.first, g.second, O_UNIT_GRAVITY);
    s.AddDouble(F_S_IBU_MIN, 10, 0);
    s.SetPrecision(F_S_IBU_MIN, 1);
    s.AddDouble(F_S_IBU_MAX, 30, 0);
    s.SetPrecision(F_S_IBU_MAX, 1);
    s.AddDouble(F_S_CARB_MIN, 2.2, 0);
    s.AddDouble(F_S_CARB_MAX, 2.8, 0);
    s.AddColor(F_S_COLOR_MIN, 2, O_UNIT_COLOR);
    s.AddColor(F_S_COLOR_MAX, 10, O_UNIT_COLOR);
    s.AddPercent(F_S_ABV_MIN, 2);
    s.AddPercent(F_S_ABV_MAX, 5);
    for (int id : {F_S_NOTES, F_S_PROFILE, F_S_INGREDIENTS, F_S_EXAMPLES})
    {
        s.AddVText(id, L"");
        s.SetFieldCtrlSize(id, QVTableFrame::CharCells(65, 4));
    }
    s.AddVText(F_S_EXTRA, L"");
    s.SetFieldCtrlSize(F_S_EXTRA, QVTableFrame::CharCells(65));
    QVTableFrame::AddCloudState(s);
    QVTableFrame::AddStatus(s, F_S_STATUS);
    QVTableFrame::AddTipText(s, TipFunc);
    s.AddTextFunc(F_ING_TYPE, L"Ing Type", StyleIngTypeFunc, 0);
    // A style has no amount, share or bitterness contribution of its own; the shared ingredient
    // fields exist on it but stay blank.
    QVTableFrame::AddBlankTexts(
        s, {{F_ING_AMOUNT, L"Amount"}, {F_ING_PERCENT, L"Percent"}, {F_ING_IBU, L"IBU"}});
    // Parallel with rangeNames: entry 0 joins F_S_OG_RANGE, "og_range" and StyleOGRangeFunc. A new
    // range needs a row in both arrays and a higher bound in the loop, which is a plain 6.
    const std::pair<int, QTextFunc> ranges[] = {
        {F_S_OG_RANGE, StyleOGRangeFunc},       {F_S_FG_RANGE, StyleFGRangeFunc},
        {F_S_IBU_RANGE, StyleIBURangeFunc},     {F_S_CARB_RANGE, StyleCarbRangeFunc},
        {F_S_COLOR_RANGE, StyleColorRangeFunc}, {F_S_ABV_RANGE, StyleABVRangeFunc}};
    const wchar_t* const rangeNames[] = {L"og_range",   L"fg_range",    L"ibu_range",
                                         L"carb_range", L"color_range", L"abv_range"};
    for (size_t i = 0; i < 6; ++i)
        s.AddTextFunc(ranges[i].first, rangeNames[i], ranges[i].second, 0);
    s.AddTextFunc(F_S_DISPLAY_CAT_NUM, L"display_cat_num", StyleCategoryNumFunc, 0);
    // Paired by position with displayNames, again with a fixed count of 6. These aliases convert
    // to the units chosen in the settings, while the BeerXML aliases after them name a fixed unit.
    const std::pair<int, int> displays[] = {
        {F_S_DISPLAY_OG_MIN, F_S_OG_MIN},       {F_S_DISPLAY_OG_MAX, F_S_OG_MAX},
        {F_S_DISPLAY_FG_MIN, F_S_FG_MIN},       {F_S_DISPLAY_FG_MAX, F_S_FG_MAX},
        {F_S_DISPLAY_COLOR_MIN, F_S_COLOR_MIN}, {F_S_DISPLAY_COLOR_MAX, F_S_COLOR_MAX}};
    const wchar_t* const displayNames[] = {L"display_og_min",    L"display_og_max",
                                           L"display_fg_min",    L"display_fg_max",
                                           L"display_color_min", L"display_color_max"};
    for (size_t i = 0; i < 6; ++i)
        s.AddAlias(displays[i].first, displayNames[i], displays[i].second, QFMT_CONV_UNITS, 0);
    for (const StyleXmlValue& v : StyleXmlValues)
        s.AddAlias(v.alias, v.name, v.field, 0, v.unit);
    // Lets code that asks any ingredient for its shared name fields get the style's name.
    QVTableFrame::AddKeyAliases(s, {{F_ING_NAME, F_S_NAME}, {F_ING_LONG_NAME, F_S_NAME}});
    // Gravities and colours are missing here because StyleXmlValues already declares their names
    // with a unit.
    QVTableFrame::AddNameAliases(s, {{L"name", F_S_NAME},
                                     {L"category", F_S_CATEGORY},
                                     {L"category_number", F_S_CAT_NUMBER},
                                     {L"style_letter", F_S_LETTER},
                                     {L"style_guide", F_S_GUIDE},
                                     {L"type", F_S_TYPE},
                                     {L"ibu_min", F_S_IBU_MIN},
                                     {L"ibu_max", F_S_IBU_MAX},
                                     {L"carb_min", F_S_CARB_MIN},
                                     {L"carb_max", F_S_CARB_MAX},
                                     {L"abv_min", F_S_ABV_MIN},
                                     {L"abv_max", F_S_ABV_MAX},
                                     {L"notes", F_S_NOTES},
                                     {L"profile", F_S_PROFILE},
                                     {L"ingredients", F_S_INGREDIENTS},
                                     {L"examples", F_S_EXAMPLES}});
}

void QVStyle::DeclareForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, StyleTemplate, StyleFieldIds, StyleSizerFunc, RefreshStyleDialog);
    // The handlers belong to the template objects, not to the schema, so each command is answered
    // only in the form it is added to.
    StyleTemplate.AddHandler(M_STYLE_GLASS, ChooseColorIcon);
    QVTableFrame::AddTemplate(s, StyleChooserTemplate, StyleFieldIds, StyleChooserFunc,
                              RefreshStyleChooser);
    StyleChooserTemplate.AddHandler(M_ADDONS_STYLE, ChooserPlugin);
    StyleChooserTemplate.AddHandler(M_STYLE_DISPLAY_OPTS, ChooserDisplayOpts);
}

// ---- Texts --------------------------------------------------------------------------------------

bool QVStyle::IsBeer(int type)
{
    // Tests by exclusion: a type code outside the known list counts as beer too.
    return type != MEAD && type != CIDER && type != WINE;
}

// Joins the two fields' texts with the unit label of the lower one, so both fields must be shown
// in the same unit. Texts 10.0 and 30.0 with the label IBU give "10.0-30.0 IBU"; an empty label
// leaves a trailing blank.
void QVStyle::RangeText(QData& style, int minId, int maxId, wxString& text)
{
    wxString low, high, unit;
    style.GetField(minId, low, 0);
    style.GetField(maxId, high, 0);
    style.GetFieldUnitLabel(minId, unit);
    text = wxString::Format(wxT("%s-%s %s"), low, high, unit);
}

void QVStyle::StyleOGRangeFunc(QData& style, wxString& text)
{
    RangeText(style, F_S_OG_MIN, F_S_OG_MAX, text);
}

void QVStyle::StyleFGRangeFunc(QData& style, wxString& text)
{
    RangeText(style, F_S_FG_MIN, F_S_FG_MAX, text);
}

void QVStyle::StyleIBURangeFunc(QData& style, wxString& text)
{
    RangeText(style, F_S_IBU_MIN, F_S_IBU_MAX, text);
}

void QVStyle::StyleCarbRangeFunc(QData& style, wxString& text)
{
    // Kept in volumes of CO2 and shown as the recipe's carbonation is, in the unit and decimals of
    // the settings, so that a report sets the range beside the recipe's level.
    const int unit = QReadIntOption(O_UNIT_CARBONATION, O_UNIT_CARBONATION_DEFAULT);
    const int decimals = QGetPrecisionFromOpt(O_UNIT_CARBONATION);
    // Converts one end of the range from volumes to the chosen unit before rounding it. RangeText
    // does no such conversion, which is why this range has its own code.
    const auto shown = [&](int field)
    {
        wxString figure;
        QStringFromDouble(QConvertUnits(style.GetDouble(field), QU_VOLS, unit), figure, decimals,
                          0);
        return figure;
    };
    // The label comes from the same `unit` as the figures, so the two cannot disagree.
    text = wxString::Format(wxT("%s-%s %s"), shown(F_S_CARB_MIN), shown(F_S_CARB_MAX),
                            QGetUnitLabel(unit));
}

void QVStyle::StyleColorRangeFunc(QData& style, wxString& text)
{
    RangeText(style, F_S_COLOR_MIN, F_S_COLOR_MAX, text);
}

void QVStyle::StyleABVRangeFunc(QData& style, wxString& text)
{
    RangeText(style, F_S_ABV_MIN, F_S_ABV_MAX, text);
}

// Puts number and letter together for reports and the tooltip: 5 and B give " 5B", 10 and A give
// "10A", 21 and the digit 1 give "21.1".
void QVStyle::StyleCategoryNumFunc(QData& style, wxString& text)
{
    const wxString number = style.GetString(F_S_CAT_NUMBER);
    wxString letter;
    style.GetField(F_S_LETTER, letter, 0);
    // A one-character number is set off by a blank so that 5B lines up under 10A.
    text = number.length() == 1 ? wxT(" ") : wxT("");
    text += number;
    // Without the dot, number 21 with digit 1 would read as 211. The test for an empty text comes
    // first because letter[0] needs a character.
    if (!letter.empty() && wxIsdigit(letter[0]))
        text += wxT(".");
    text += letter;
}

// The record is not looked at: every style gives the same caption.
void QVStyle::StyleIngTypeFunc(QData&, wxString& text)
{
    text = QGetRes()->GetString(S_STYLE_DEFAULT_NAME);
}

void QVStyle::TipFunc(QData& style, wxString& text)
{
    wxString number, notes = style.GetString(F_S_NOTES);
    StyleCategoryNumFunc(style, number);
    // `notes` is a local copy, so wrapping it leaves the stored notes as they were.
    WrapText(notes, 60, 5);
    text = wxString::Format(wxT("%s (%s)\n"), style.GetName(), number) + notes;
}

// A glass code of 0 or more picks a swatch, one per hundred codes: 250 gives the third. A negative
// code means the icon follows the mean of the colour limits.
int QVStyle::StyleIconFunc(QData& style)
{
    const int glass = style.GetInt(F_S_GLASS);
    if (glass >= 0)
        return I_STYLE_SWATCH0 + glass / 100;
    const double mean = (style.GetDouble(F_S_COLOR_MIN) + style.GetDouble(F_S_COLOR_MAX)) / 2;
    // A colour that is no number (NaN) or below 0 counts as the palest.
    const double srm = mean > 0 ? std::min(mean, 30.0) : 0.0;
    // One icon per 2 SRM: the default limits 2 and 10 have the mean 6 and give offset 3. The cap
    // at 30 makes 15 the highest offset, so 16 icons must follow each other from I_STYLE_SRM0.
    // Clamping comes before the cast, as converting NaN or a huge value to int is undefined.
    return I_STYLE_SRM0 + int(srm / 2);
}

// Returns an empty text for a null or invalid record. The card has three rows of two columns, each
// closed by a CLEAR block, then the long texts.
wxString QVStyle::HtmlView(QData* style, int)
{
    if (!style || !style->IsValid())
        return wxEmptyString;
    using B = QVHtmlBlock;
    return QVTableFrame::HtmlCard(
        *style,
        {{B::COLUMN, S_STYLE_TITLE_STYLE, {F_S_CATEGORY, F_S_GUIDE}},
         {B::COLUMN, S_STYLE_TITLE_NUMBER, {F_S_CAT_NUMBER, F_S_TYPE}},
         {B::CLEAR, 0, {}},
         {B::COLUMN, S_TG_GRAVITY, {F_S_OG_RANGE, F_S_FG_RANGE}},
         {B::COLUMN, S_STYLE_TITLE_BITTER, {F_S_IBU_RANGE, F_S_CARB_RANGE}},
         {B::CLEAR, 0, {}},
         {B::COLUMN, S_STYLE_TITLE_COLOR, {F_S_COLOR_RANGE}},
         {B::COLUMN, S_STYLE_TITLE_ALCOHOL, {F_S_ABV_RANGE}},
         {B::CLEAR, 0, {}},
         {B::NOTES, S_STYLE_TITLE_NOTES, {F_S_NOTES}},
         {B::NOTES, S_STYLE_TITLE_PROFILE, {F_S_PROFILE}},
         {B::NOTES, S_STYLE_TITLE_INGREDIENTS, {F_S_INGREDIENTS}},
         {B::NOTES, S_STYLE_TITLE_EXAMPLES, {F_S_EXAMPLES}},
         {B::PARAGRAPH, 0, {}},
         {B::FIELD, 0, {F_S_EXTRA}}},
        0);
}

// ---- BeerXML ------------------------------------------------------------------------------------

namespace
{
// The index of a letter or digit among the letters, without case; -1 for another text.
int LetterCode(const wxString& text)
{
    const wxArrayString& letters = StyleLetters.Captions();
    // Trim changes its string in place, hence the copy of the const argument.
    const wxString letter = wxString(text).Trim(false).Trim(true);
    // Starts at 1 because the blank caption can never equal a trimmed text. "b" gives 2, "1" gives
    // 28, "10" gives -1.
    for (size_t i = 1; i < letters.size(); ++i)
        if (letter.CmpNoCase(letters[i]) == 0)
            return int(i);
    // An empty text is a valid answer, code 0 for no letter, and so clears the letter on import.
    return letter.empty() ? 0 : -1;
}
}  // namespace

// Takes one tag with its value. True means the tag is dealt with; false leaves it to the general
// reader, as for "category" or "notes", which are known there by their declared names. The tag is
// lowered in the caller's string.
bool QVStyle::StyleImportXMLFunc(QData& style, wxString& tag, wxString& value)
{
    tag.MakeLower();
    // The reader sets no field through an alias.
    for (const StyleXmlValue& v : StyleXmlValues)
        if (tag == v.name)
        {
            style.SetDouble(v.field, QStringToDouble(value, QV_TEXT_STORAGE));
            return true;
        }
    if (tag == wxT("name"))
        style.SetString(F_S_NAME, value);
    else if (tag == wxT("type"))
    {
        // A word outside the six (a "Wine" of another program) leaves the type alone.
        const int code = StyleTypes.FindWord(value);
        // An unknown word still ends in true below, so the reader does not try the tag again.
        if (code >= 0)
            style.SetInt(F_S_TYPE, code);
    }
    else if (tag == wxT("style_letter"))
    {
        // The letter as its text: the reader would take a digit letter ("1") for a list index.
        const int code = LetterCode(value);
        // A text that is neither a letter nor a digit is handed back instead of being stored.
        if (code < 0)
            return false;
        style.SetInt(F_S_LETTER, code);
    }
    else if (tag != wxT("version"))
        return false;
    // Reached for "version" as well, which is accepted and not stored anywhere.
    return true;
}

// Turns a digit back into the letter it stands for, but only under one of the BJCP_GUIDES, matched
// exactly and with case. Styles of other guides keep their digits.
void QVStyle::ImportStyleHook(QData& style)
{
    const wxString guide = style.GetString(F_S_GUIDE);
    const int letter = style.GetInt(F_S_LETTER);
    // Codes up to 26 are a real letter or none. A corrected code also falls in this range, so a
    // second run changes nothing.
    if (letter <= LETTER_COUNT)
        return;
    for (const wchar_t* bjcp : BJCP_GUIDES)
        if (guide == bjcp)
        {
            // Digit 0 has code 27 and becomes 1, A; digit 1 has 28 and becomes 2, B; digit 9 has
            // 36 and becomes 10, J.
            style.SetInt(F_S_LETTER, letter - LETTER_COUNT);
            return;
        }
}
