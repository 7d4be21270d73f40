// The library's process-wide state and small shared helpers: graphics measures, the debug log,
// assertions, literal translations, text and file-name helpers, and window helpers.
#include "VGlobals.h"

#include "VFiles.h"

#include <wx/crt.h>
#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/window.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <mutex>
#include <utility>

// Holds the base library's shared state and the small functions around it. Lines from DLogLine and
// from the toolkit's log target both end in AppendToLogFile, which writes them under one lock to
// one file, while the echo flag decides what also goes on to the toolkit or standard error.
// Resource texts and icon indexes come through two lookup pointers that a store installs; without
// them the getters answer false or -1. The text, file and window helpers mostly work on their
// arguments alone. The measures here keep their defaults until QInitGraphics gets a window.
wxSize G_CharSize(8, 16);
double G_Scale = 1.0;

WX_DECLARE_STRING_HASH_MAP(wxString, QMapStringString);

namespace
{
wxString& LogFile()
{
    // Built at the first call, so a line logged from the constructor of another static finds a
    // valid string whatever order the statics run in.
    static wxString path;
    return path;
}

std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}

QMapStringString& TranslationMap()
{
    static QMapStringString map;
    return map;
}

bool g_useIndicators = false;

#ifdef NDEBUG
constexpr bool DEBUG_BUILD = false;
#else
constexpr bool DEBUG_BUILD = true;
#endif

std::atomic<bool>& DebugEcho()
{
    // The rule is applied once, at the first call; a later change of the environment variable has
    // no effect, only DSetDebugEcho does. An unset variable gives null, which is turned into an
    // empty text.
    static std::atomic<bool> echo(DWantsDebugEcho(
        DEBUG_BUILD, wxGetenv(wxT("QV_DEBUG_LOG")) ? wxGetenv(wxT("QV_DEBUG_LOG")) : wxT("")));
    return echo;
}

// Appends one line to the log file when one is named; never logs itself (a failed open would
// recurse) and never shows a box.
void AppendToLogFile(const wxString& line)
{
    // The file is opened and closed for each line so that a crash loses nothing logged.
    // The line is written untranslated (UTF-8), exactly as it was formatted.
    std::lock_guard<std::mutex> guard(LogLock());
    // Made private when its folder is (the data folder): the log names the brewer's files.
    const int fd = LogFile().empty()
                       ? -1
                       : open(LogFile().fn_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                              VNewFileMode(LogFile()));
    // On success the stream owns the descriptor and fclose closes both; when fdopen fails the
    // descriptor is still ours and has to be closed here.
    FILE* file = fd < 0 ? nullptr : fdopen(fd, "a");
    if (fd >= 0 && !file)
        close(fd);
    if (!file)
        return;
    const wxString whole = line + wxT("\n");
    const wxScopedCharBuffer utf8 = whole.utf8_str();
    fwrite(utf8.data(), 1, utf8.length(), file);
    fclose(file);
}

// The toolkit's log target while the program runs (see DInstallToolkitLog).
class ToolkitLog : public wxLog
{
public:
    // Takes ownership of the former target, because the toolkit gives it up when a new one is
    // installed.
    explicit ToolkitLog(wxLog* former) : m_former(former) {}
    ~ToolkitLog() override { delete m_former; }

protected:
    // Level numbers rise as severity falls, so the first test catches debug and trace lines and
    // the test against wxLOG_Error catches errors and fatal errors. A warning goes to the file and
    // reaches standard error only with the echo on. Writing debug lines here too would put each
    // echoed DLog line into the file twice.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        // Debug and trace lines of our own DLog are already in the file.
        if (level >= wxLOG_Debug)
        {
            if (DGetDebugEcho() && m_former)
                m_former->LogRecord(level, msg, info);
            return;
        }
        AppendToLogFile(msg);
        if (level <= wxLOG_Error && m_former)
            m_former->LogRecord(level, msg, info);
        else if (DGetDebugEcho())
            fprintf(stderr, "%s\n", static_cast<const char*>(msg.utf8_str()));
    }

private:
    wxLog* m_former;  // owned; null when the toolkit had none
};
}  // namespace

void QInit(wxWindow* window)
{
    QInitGraphics(window);
}

void QInitGraphics(wxWindow* window)
{
    if (!window)
        return;
    G_CharSize = window->GetTextExtent(wxT("M"));
    // A text height of 16 pixels is scale 1.0; 24 pixels give 1.5.
    G_Scale = G_CharSize.GetHeight() / 16.0;
}

double GetGraphicsScale()
{
    return G_Scale;
}

bool IsDarkMode()
{
    // Without a running GUI toolkit there is no theme to ask (and GTK would abort the process).
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app || !app->IsGUI())
        return false;
    return wxSystemSettings::GetAppearance().IsDark();
}

bool UseIndicators()
{
    return g_useIndicators;
}

void SetUseIndicators(bool use)
{
    g_useIndicators = use;
}

void DSetLogFile(const wxString& path)
{
    // The lock keeps a logging thread from reading the path while it changes. An empty path ends
    // logging to a file, since AppendToLogFile then opens nothing.
    std::lock_guard<std::mutex> guard(LogLock());
    LogFile() = path;
    if (!path.empty() && wxFileName::FileExists(path))
        wxRemoveFile(path);
}

const wxString& DGetLogFile()
{
    return LogFile();
}

void DLogLine(const wxString& line)
{
    AppendToLogFile(line);
    // The line is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    if (DGetDebugEcho() && wxLog::IsLevelEnabled(wxLOG_Debug, wxLOG_COMPONENT))
        wxLogDebug(wxT("%s"), line);
}

bool DWantsDebugEcho(bool debugBuild, const wxString& variable)
{
    return debugBuild || (!variable.empty() && variable != wxT("0"));
}

void DSetDebugEcho(bool echo)
{
    DebugEcho() = echo;
}

bool DGetDebugEcho()
{
    return DebugEcho();
}

void DInstallToolkitLog()
{
    // The former target is fetched before the new one takes its place, as errors are still passed
    // on to it. A second call would nest two targets and write each error to the file twice.
    wxLog* former = wxLog::GetActiveTarget();
    wxLog::SetActiveTarget(new ToolkitLog(former));
}

void DLogDate(const wxDateTime& date, const wchar_t* prefix)
{
    wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
    // The toolkit counts months from 0, hence the 1 added. Nothing is padded: the fifth of March
    // starts with "3-5-".
    DLog(wxT("%s%d-%d-%d"), prefix ? prefix : wxT(""), int(tm.mon) + 1, int(tm.mday), tm.year);
}

void VAssert(unsigned long condition, const wchar_t* file, int line, const wchar_t* built)
{
    if (condition)
        return;
    wxString text = wxString::Format(wxT("Assertion Failed! - [File %s:%d compiled %s]"),
                                     file ? file : wxT(""), line, built ? built : wxT(""));
    if (DGetDebugEcho() && wxLog::IsLevelEnabled(wxLOG_Debug, wxLOG_COMPONENT))
        wxLogDebug(wxT("%s"), text);
}

wxString QTrans(const wchar_t* text)
{
    // Uses find and not the index operator, which would add an empty entry for each text that has
    // no translation.
    QMapStringString::const_iterator it = TranslationMap().find(text);
    return it == TranslationMap().end() ? wxString(text) : it->second;
}

void QSetTranslation(const wchar_t* from, const wchar_t* to)
{
    // A text that translates to itself needs no entry, because QTrans returns the text itself when
    // it finds none.
    if (wxString(from) != to)
        TranslationMap()[from] = to;
}

// Constant-initialised, so they are null before any other static runs.
static QResTextLookup g_resTextLookup = nullptr;
static QResIconLookup g_resIconLookup = nullptr;

QResTextLookup QSetResTextLookup(QResTextLookup lookup)
{
    // Hands back the old lookup in the same step, so a caller can put it back later.
    return std::exchange(g_resTextLookup, lookup);
}

static bool QLookUpResText(int id, QResTextKind kind, wxString& out)
{
    // Emptied first, so that without an installed lookup the caller does not go on with an old
    // text.
    out.clear();
    return g_resTextLookup && g_resTextLookup(id, kind, out);
}

bool QGetResName(int id, wxString& out)
{
    return QLookUpResText(id, QRES_NAME, out);
}

bool QGetResShortMenuName(int id, wxString& out)
{
    return QLookUpResText(id, QRES_SHORT_MENU_NAME, out);
}

bool QGetResMenuName(int id, wxString& out)
{
    return QLookUpResText(id, QRES_MENU_NAME, out);
}

bool QGetResString(int id, wxString& out)
{
    return QLookUpResText(id, QRES_STRING, out);
}

bool QGetResLabel(int id, wxString& out)
{
    return QLookUpResText(id, QRES_LABEL, out);
}

bool QGetResTip(int id, wxString& out)
{
    return QLookUpResText(id, QRES_TIP, out);
}

bool QGetResUnits(int id, wxString& out)
{
    return QLookUpResText(id, QRES_UNITS, out);
}

QResIconLookup QSetResIconLookup(QResIconLookup lookup)
{
    return std::exchange(g_resIconLookup, lookup);
}

int QGetResIconIndex(int id)
{
    return g_resIconLookup ? g_resIconLookup(id) : -1;
}

void BlankFieldFunc(QData& record, wxString& out)
{
    out = wxT("-");
}

wxString QIntToString(int value)
{
    return wxString::Format(wxT("%d"), value);
}

int ToInt(const wxString& text)
{
    // wxString::ToInt refuses trailing characters; a stored integer followed by text still counts.
    long value = 0;
    wxString digits = text;
    size_t stop = 0;
    // Keeps leading blanks, one sign and the digits after it, and cuts the rest: "  -12 kg" is cut
    // to "  -12" and gives -12.
    while (stop < digits.length() && (wxIsspace(digits[stop])))
        ++stop;
    if (stop < digits.length() && (digits[stop] == '-' || digits[stop] == '+'))
        ++stop;
    while (stop < digits.length() && wxIsdigit(digits[stop]))
        ++stop;
    digits.Truncate(stop);
    // A text without digits, such as "abc" or a lone "+", fails to convert and gives 0. A number
    // outside the range of int also gives 0 and is not clamped: "3000000000" is 0.
    if (!digits.ToLong(&value, 10) || value > INT_MAX || value < INT_MIN)
        return 0;
    return int(value);
}

void MyStrCpy(wchar_t* dst, const wchar_t* src)
{
    // The assignment copies the terminating zero before the test ends the loop, so the destination
    // needs room for that too.
    while ((*dst++ = *src++) != 0)
    {
    }
}

int QFillArrayInt(wxArrayInt& array, const int* values, int count)
{
    // Appends to what the array already holds; it is not emptied first.
    for (int i = 0; i < count; ++i)
        array.Add(values[i]);
    return count;
}

wxString StripParens(const wchar_t* text)
{
    wxString whole(text);
    int p = whole.Find('(');
    // Find gives -1 without a parenthesis and 0 when the text starts with one; neither leaves a
    // usable length for Left, so the text is returned whole.
    if (p <= 0)
        return whole;
    return whole.Left(p - 1);  // the blank before the parenthesis goes with it
}

int ExplodeString(const wxString& text, wchar_t separator, wxArrayString& array)
{
    array.Empty();
    wxString part;
    for (wxUniChar c : text)
    {
        if (c == separator)
        {
            array.Add(part);
            part.clear();
        }
        else
            part += c;
    }
    // Empty parts between separators are kept, but an empty last one is not: "a,,b" gives three
    // parts, "a," gives one and an empty text gives none.
    if (!part.empty())
        array.Add(part);
    return int(array.GetCount());
}

void WrapText(wxString& text, int maxLength, int maxLines)
{
    wxString out;
    int lines = 0, column = 0;
    for (wxUniChar c : text)
    {
        // A maxLines of 0 or less means no limit. Once the count is reached the rest of the text
        // is dropped.
        if (maxLines > 0 && lines >= maxLines)
            break;
        // Carriage returns are dropped, so a CR LF pair counts as one line end and takes no
        // column.
        if (c == '\r')
            continue;
        out += c;
        if (c == '\n')
        {
            ++lines;
            column = 0;
            continue;
        }
        if (++column <= maxLength)
            continue;
        // Break at the last blank before the limit; the carried characters start the new line.
        ++lines;
        column = 0;
        // Walks back from the character that went over the limit and turns the nearest blank into
        // the line break. With a limit of 5, "ab cdef" goes over at "e" and becomes "ab" and
        // "cdef". The walk stops at an earlier line break, so a word longer than the limit stays
        // in one piece.
        for (size_t i = out.length() - 1; i > 0 && out[i] != '\n'; --i)
        {
            ++column;
            if (out[i] == ' ' || out[i] == '\t')
            {
                out[i] = '\n';
                break;
            }
        }
    }
    text = out;
}

void QGetExecutableDir(wxString& out)
{
    wxString staged;
    // A variable that is set but empty counts as unset.
    if (wxGetEnv(wxT("QV_INSTALL_DIR"), &staged) && !staged.empty())
        out = staged;
    else
        out = wxT("/usr/share/QuillVane4/");
}

void QGetResourceDir(wxString& out)
{
    QGetExecutableDir(out);
    // The staged folder may come without a separator at its end; callers can then append a file
    // name directly.
    if (!out.EndsWith(wxT("/")) && !out.EndsWith(wxT("\\")))
        out += wxT("/");
}

void FileNameEncode(const wxString& in, wxString& out)
{
    out.clear();
    for (wxUniChar c : in)
    {
        // Each listed character becomes a percent sign and its hexadecimal code; a slash passes
        // through, so a path keeps its folders. "Pale Ale (US)" becomes "Pale%20Ale%20%28US%29".
        switch (c.GetValue())
        {
        case ' ':
            out += wxT("%20");
            break;
        case '#':
            out += wxT("%23");
            break;
        case '\'':
            out += wxT("%27");
            break;
        case '(':
            out += wxT("%28");
            break;
        case ')':
            out += wxT("%29");
            break;
        case '?':
            out += wxT("%3F");
            break;
        case '@':
            out += wxT("%40");
            break;
        case '^':
            out += wxT("%5E");
            break;
        case '{':
            out += wxT("%7B");
            break;
        case '}':
            out += wxT("%7D");
            break;
        default:
            out += c;
            break;
        }
    }
}

// Length of the well-formed UTF-8 sequence at `p` (at most `left` bytes), or of its maximal
// subpart when damaged (at least 1); `code` gets the character or U+FFFD.
static size_t QDecodeUTF8Sequence(const unsigned char* p, size_t left, wxUint32& code)
{
    const unsigned char lead = p[0];
    size_t need = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead < 0x80)
    {
        code = lead;
        return 1;
    }
    // `need` is the number of bytes that follow the lead. It stays 0 for 80 to BF, which can only
    // continue a sequence, for C0 and C1, which could only start overlong forms, and for F5 and
    // above, which lie beyond U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        need = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        need = 2;
        // The narrowed second byte shuts out what the lead alone cannot: after E0 and F0 the
        // overlong forms, after ED the surrogates, after F4 the codes beyond U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        need = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    code = 0xFFFD;
    if (need == 0)
        return 1;
    // The mask keeps the payload bits of the lead: 1F, 0F or 07 for one, two or three following
    // bytes. E2 82 AC starts with 2, becomes 82 and then 20AC, all in hexadecimal.
    wxUint32 value = lead & (0x3F >> need);
    for (size_t i = 1; i <= need; ++i)
    {
        const unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
        // Counts only the bytes accepted so far; the one that does not fit is left to start the
        // next sequence. E2 82 41 returns 2, and 41 is then read as "A".
        if (i >= left || p[i] < lo || p[i] > hi)
            return i;
        value = (value << 6) | (p[i] & 0x3F);
    }
    code = value;
    return need + 1;
}

// Length of the well-formed UTF-8 that `p` starts with.
static size_t QWellFormedUTF8(const unsigned char* p, size_t length)
{
    wxUint32 code = 0;
    size_t at = 0;
    while (at < length && p[at] < 0x80)
        ++at;
    while (at < length)
    {
        size_t used = QDecodeUTF8Sequence(p + at, length - at, code);
        // A real U+FFFD is the three bytes EF BF BD. A damaged sequence that starts with EF ends
        // after at most two bytes, so lead and length together tell the two apart.
        if (code == 0xFFFD && (used != 3 || p[at] != 0xEF))  // not a real U+FFFD
            break;
        at += used;
    }
    return at;
}

bool QIsUTF8(const char* bytes, size_t length)
{
    // Null counts as well-formed, whatever length comes with it.
    return !bytes ||
           QWellFormedUTF8(reinterpret_cast<const unsigned char*>(bytes), length) == length;
}

wxString QFromUTF8Lossy(const char* bytes, size_t length)
{
    if (!bytes || length == 0)
        return wxString();
    // The toolkit's decoder is fast but takes surrogates and codes beyond U+10FFFF, which then
    // have no UTF-8 form: it gets only text that has been checked.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    wxUint32 code = 0;
    size_t at = QWellFormedUTF8(p, length);
    if (at == length)
        return wxString::FromUTF8(bytes, length);
    wxString text = wxString::FromUTF8(bytes, at);
    while (at < length)
    {
        // At least one byte is used each time, even on damage, so the loop ends.
        at += QDecodeUTF8Sequence(p + at, length - at, code);
        text += wxUniChar(code);
    }
    return text;
}

bool QReplaceWithNewFile(const wxString& fresh, const wxString& path, bool written,
                         const wchar_t* caller)
{
    if (!written)
    {
        // Silences the toolkit's own message if the removal fails. The DLog line still reaches the
        // file, because AppendToLogFile does not go through the toolkit.
        wxLogNull quiet;
        wxRemoveFile(fresh);
        DLog(wxT("%s: cannot write %s"), caller, fresh);
        return false;
    }
    // `fresh` has to be complete and closed by now, as the rename puts whatever it holds in place
    // of the old file.
    if (!wxRenameFile(fresh, path, /*overwrite=*/true))
    {
        wxLogNull quiet;
        wxRemoveFile(fresh);
        DLog(wxT("%s: cannot replace %s"), caller, path);
        return false;
    }
    return true;
}

bool SearchPaths(const wxArrayString& folders, const wxString& name, wxString& out)
{
    wxFileName asGiven(name);
    if (asGiven.IsAbsolute())
    {
        if (!wxFileName::FileExists(name))
            return false;
        out = name;
        return true;
    }
    for (const wxString& folder : folders)
    {
        // DirName reads the whole text as a folder, with or without a separator at its end, so the
        // name is joined with exactly one.
        wxString path = wxFileName::DirName(folder).GetPath(wxPATH_GET_SEPARATOR) + name;
        if (wxFileName::FileExists(path))
        {
            out = path;
            return true;
        }
    }
    return false;
}

wxWindow* GetParentFrame(wxWindow* window)
{
    // Stops at a window without a parent even if it is no frame, so the result is null only for a
    // null argument.
    while (window && !window->IsKindOf(wxCLASSINFO(wxFrame)) && window->GetParent())
        window = window->GetParent();
    return window;
}

void CenterDialog(wxWindow* window)
{
    if (!window)
        return;
    if (window->GetParent())
    {
        window->CenterOnParent(wxBOTH);
        return;
    }
    // The cast gives null for a console application or when none is running; the window is then
    // centred on the screen.
    wxApp* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
    wxWindow* top = app ? app->GetTopWindow() : nullptr;
    if (!top)
    {
        window->Centre(wxBOTH | wxCENTRE_ON_SCREEN);
        return;
    }
    wxRect rect = top->GetScreenRect();
    wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    wxSize size = window->GetSize();
    // The size is settled before the position, which is worked out from it. With a top window at x
    // 100 and 800 wide the centre is 500, so a dialog 200 wide starts at 400.
    QSetMinSize(size, 40);
    window->SetSize(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
}

void EnableChild(wxWindow* parent, int id, bool enable)
{
    // A null parent or an id that no window below it has is passed over without effect.
    wxWindow* child = parent ? parent->FindWindow(id) : nullptr;
    if (child)
        child->Enable(enable);
}

void QSetMinSize(wxSize& size, int minimum)
{
    // Width and height are raised separately: 20 x 100 with a minimum of 40 becomes 40 x 100.
    size.x = std::max(size.x, minimum);
    size.y = std::max(size.y, minimum);
}
