// Process-wide state of the base library and the small free functions every module uses: the
// graphics measures, the debug log and assertions, the translation of literal texts, and helpers
// for texts, file names, folders and windows.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class QData;
class wxDateTime;
class wxWindow;

// Graphics measures, taken once from the splash window (8 x 16 and 1.0 until then).
extern wxSize G_CharSize;  // pixels of the text "M" in the main window's font
extern double G_Scale;     // G_CharSize height / 16.0

// Measures the text "M" in the window's font and sets G_CharSize and G_Scale from it.
void QInit(wxWindow* window);
void QInitGraphics(wxWindow* window);
double GetGraphicsScale();
bool IsDarkMode();  // asked afresh at each call
bool UseIndicators();
void SetUseIndicators(bool use);

// Debug log. DSetLogFile names the file and deletes an existing one, so each run starts afresh;
// until it is called no file is written. DLog formats one line, appends it to the file (opened and
// closed for every line, so the log survives a crash) and passes it to the toolkit's debug log.
// DLog and VAssert may be called from any thread; lines of concurrent callers stay whole.
void DSetLogFile(const wxString& path);
const wxString& DGetLogFile();
// DLog takes the toolkit's format checking (a wxString or a wide text for "%s"); DLogLine writes an
// already formatted line.
template <typename... Args> void DLog(const wxFormatString& format, Args... args)
{
    DLogLine(wxString::Format(format, args...));
}
void DLogLine(const wxString& line);
// Debug lines go to the file always, and on to the toolkit's debug log (standard error) only when
// the echo is on: in a debug build, or when the environment variable QV_DEBUG_LOG is set to
// anything but "" or "0". DWantsDebugEcho is that rule; the echo starts as it says and
// DSetDebugEcho changes it (any thread).
bool DWantsDebugEcho(bool debugBuild, const wxString& variable);
void DSetDebugEcho(bool echo);
bool DGetDebugEcho();
// Sends the toolkit's own log lines to the log file: warnings and notes there only (no box, no
// standard error unless the echo is on), errors there and on to the toolkit's former target, its
// debug lines to the former target only while the echo is on. Called once at start-up; the
// toolkit owns the target installed.
void DInstallToolkitLog();
void DLogDate(const wxDateTime& date, const wchar_t* prefix);  // prefix then month-day-year

// Logs "Assertion Failed! - [File %s:%d compiled %s]" at debug level when the condition is zero,
// and does nothing else: the caller takes the safe path itself.
void VAssert(unsigned long condition, const wchar_t* file, int line, const wchar_t* built);
#define QV_ASSERT(condition, module)                                                               \
    VAssert((condition) ? 1UL : 0UL, module, __LINE__, wxT(__DATE__))

// Defined in a build under AddressSanitizer, whichever compiler made it: GCC says so with
// __SANITIZE_ADDRESS__, clang before version 16 only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif

// Translation of literal texts; the map is empty unless something fills it.
wxString QTrans(const wchar_t* text);
void QSetTranslation(const wchar_t* from, const wchar_t* to);

// Texts of the resource store by resource id, for code below the store (record types take field
// and table names from it). The store installs its lookup when it opens; until then, and for an
// id without the text, a lookup empties `out` and returns false. QSetResTextLookup returns the
// lookup it replaces; null uninstalls.
enum QResTextKind
{
    QRES_NAME,             // the symbolic name of the id
    QRES_SHORT_MENU_NAME,  // the short menu name
    QRES_MENU_NAME,        // the full menu name
    QRES_STRING,           // the text of a string row
    QRES_LABEL,            // the label of a field
    QRES_TIP,              // the tool tip
    QRES_UNITS             // the units text of a field
};
typedef bool (*QResTextLookup)(int id, QResTextKind kind, wxString& out);
QResTextLookup QSetResTextLookup(QResTextLookup lookup);
bool QGetResName(int id, wxString& out);
bool QGetResShortMenuName(int id, wxString& out);
bool QGetResMenuName(int id, wxString& out);
bool QGetResString(int id, wxString& out);
bool QGetResLabel(int id, wxString& out);
bool QGetResTip(int id, wxString& out);
bool QGetResUnits(int id, wxString& out);
// The index of the icon of a resource id in the resource store's icon list, for code below the
// store (records give their icon index through it); -1 without a store or an icon. The store
// installs the lookup with its text lookup; QSetResIconLookup returns the one it replaces.
typedef int (*QResIconLookup)(int id);
QResIconLookup QSetResIconLookup(QResIconLookup lookup);
int QGetResIconIndex(int id);

// Computed-text callback of record types for a field shown as "-".
void BlankFieldFunc(QData& record, wxString& out);

// Texts and numbers.
wxString QIntToString(int value);
// Text from UTF-8 bytes of outside origin (SQLite, JSON): each damaged sequence becomes one
// U+FFFD (the maximal subparts of the Unicode standard), so the rest of the text is kept and
// every character has a UTF-8 form again.
wxString QFromUTF8Lossy(const char* bytes, size_t length);
// True when the bytes are well-formed UTF-8 (no surrogates, nothing beyond U+10FFFF): the bytes
// QFromUTF8Lossy reads as they are.
bool QIsUTF8(const char* bytes, size_t length);
int ToInt(const wxString& text);                  // leading base-10 number; 0 when there is none
void MyStrCpy(wchar_t* dst, const wchar_t* src);  // the caller guarantees room
int QFillArrayInt(wxArrayInt& array, const int* values, int count);
wxString StripParens(const wchar_t* text);  // 'Pale Ale (US)' -> 'Pale Ale'
int ExplodeString(const wxString& text, wchar_t separator, wxArrayString& array);
void WrapText(wxString& text, int maxLength, int maxLines);

// Files and folders. The installation folder is "/usr/share/QuillVane4/"; the environment variable
// QV_INSTALL_DIR names another one (a staged copy in the build tree, for tests and `make run`).
void QGetExecutableDir(wxString& out);
void QGetResourceDir(wxString& out);                     // always ends in a separator
void FileNameEncode(const wxString& in, wxString& out);  // escapes a file name for a link address
// Finds a file: an absolute name as it is, else the first folder that holds it. Fills `out` and
// returns true when found; leaves `out` alone and returns false otherwise.
bool SearchPaths(const wxArrayString& folders, const wxString& name, wxString& out);
// Ends a file written beside `path` as `fresh`, so that a crash or a full disk never leaves a cut
// file: with `written` the fresh file replaces the old one, otherwise it is removed and the old
// file stays. Failures are logged under `caller`; true when the new file is in place.
bool QReplaceWithNewFile(const wxString& fresh, const wxString& path, bool written,
                         const wchar_t* caller);

// Windows.
wxWindow* GetParentFrame(wxWindow* window);  // first frame or parentless window upward
void CenterDialog(wxWindow* window);
void EnableChild(wxWindow* parent, int id, bool enable);
void QSetMinSize(wxSize& size, int minimum);
