// The stream over files and in-memory texts: opening, the 8-bit, HTML and XML translations, the
// character-entity tables, buffered reading with UTF-8 recognition, the XML tokenizer, the line,
// CSV and integer readers, the table writers and progress reporting.
#include "QStream.h"

#include "VFiles.h"
#include "VGlobals.h"
#include "VSeams.h"

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/strconv.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

// Gives files and in-memory strings one interface for reading and writing, with the kind chosen at
// opening deciding how text is translated. File output gathers in a buffer that reaches the
// descriptor when it is full, on a flush, a rewind or a close; file input passes through a byte
// buffer from which GetChar makes characters. The tokenizer and the line, CSV and integer readers
// draw on GetChar, which therefore keeps the line count and the end-of-input state, while the
// block reads go past it. Entities are written and read through two lookup maps that the streams
// share.
typedef std::unordered_map<int, wxString> QCharToTransMap;      // character code -> entity
typedef std::unordered_map<std::wstring, int> QTransToCharMap;  // entity -> character code

// Two maps rather than one table searched both ways, because they are not inverses: code 204 is
// written as "&Igrave;", but both "&Igrave;" and "&lgrave;" read back as 204.
struct QStream::EntityMaps
{
    EntityMaps();
    QCharToTransMap charMap;
    QTransToCharMap stringMap;
};

namespace
{
struct QStreamEntityRow
{
    // Zero ends the loop over QStreamTransTable, so no real row there may have it.
    // QStreamReadOnlyEntities has no such end row and is walked by its array bounds.
    int code;
    const wchar_t* entity;
};

// The named entities of HTML 4.01 and the apostrophe. Stored files depend on the few names that
// differ from the published set (187, 207, 8970, and "&lang;" / "&rang;" at U+27E8 / U+27E9), so
// they stay as they are.
const QStreamEntityRow QStreamTransTable[] = {
    {34, L"&quot;"},      {38, L"&amp;"},      {39, L"&#39;"},       {60, L"&lt;"},
    {62, L"&gt;"},        {160, L"&nbsp;"},    {161, L"&iexcl;"},    {162, L"&cent;"},
    {163, L"&pound;"},    {164, L"&curren;"},  {165, L"&yen;"},      {166, L"&brvbar;"},
    {167, L"&sect;"},     {168, L"&uml;"},     {169, L"&copy;"},     {170, L"&ordf;"},
    {171, L"&laquo;"},    {172, L"&not;"},     {173, L"&shy;"},      {174, L"&reg;"},
    {175, L"&macr;"},     {176, L"&deg;"},     {177, L"&plusmn;"},   {178, L"&sup2;"},
    {179, L"&sup3;"},     {180, L"&acute;"},   {181, L"&micro;"},    {182, L"&para;"},
    {183, L"&middot;"},   {184, L"&cedil;"},   {185, L"&sup1;"},     {186, L"&ordm;"},
    {187, L"&rquo;"},     {188, L"&frac14;"},  {189, L"&frac12;"},   {190, L"&frac34;"},
    {191, L"&iquest;"},   {192, L"&Agrave;"},  {193, L"&Aacute;"},   {194, L"&Acirc;"},
    {195, L"&Atilde;"},   {196, L"&Auml;"},    {197, L"&Aring;"},    {198, L"&AElig;"},
    {199, L"&Ccedil;"},   {200, L"&Egrave;"},  {201, L"&Eacute;"},   {202, L"&Ecirc;"},
    {203, L"&Euml;"},     {204, L"&Igrave;"},  {205, L"&Iacute;"},   {206, L"&Icirc;"},
    {207, L"&luml;"},     {208, L"&ETH;"},     {209, L"&Ntilde;"},   {210, L"&Ograve;"},
    {211, L"&Oacute;"},   {212, L"&Ocirc;"},   {213, L"&Otilde;"},   {214, L"&Ouml;"},
    {215, L"&times;"},    {216, L"&Oslash;"},  {217, L"&Ugrave;"},   {218, L"&Uacute;"},
    {219, L"&Ucirc;"},    {220, L"&Uuml;"},    {221, L"&Yacute;"},   {222, L"&THORN;"},
    {223, L"&szlig;"},    {224, L"&agrave;"},  {225, L"&aacute;"},   {226, L"&acirc;"},
    {227, L"&atilde;"},   {228, L"&auml;"},    {229, L"&aring;"},    {230, L"&aelig;"},
    {231, L"&ccedil;"},   {232, L"&egrave;"},  {233, L"&eacute;"},   {234, L"&ecirc;"},
    {235, L"&euml;"},     {236, L"&igrave;"},  {237, L"&iacute;"},   {238, L"&icirc;"},
    {239, L"&iuml;"},     {240, L"&eth;"},     {241, L"&ntilde;"},   {242, L"&ograve;"},
    {243, L"&oacute;"},   {244, L"&ocirc;"},   {245, L"&otilde;"},   {246, L"&ouml;"},
    {247, L"&divide;"},   {248, L"&oslash;"},  {249, L"&ugrave;"},   {250, L"&uacute;"},
    {251, L"&ucirc;"},    {252, L"&uuml;"},    {253, L"&yacute;"},   {254, L"&thorn;"},
    {255, L"&yuml;"},     {338, L"&OElig;"},   {339, L"&oelig;"},    {352, L"&Scaron;"},
    {353, L"&scaron;"},   {376, L"&Yuml;"},    {402, L"&fnof;"},     {710, L"&circ;"},
    {732, L"&tilde;"},    {913, L"&Alpha;"},   {914, L"&Beta;"},     {915, L"&Gamma;"},
    {916, L"&Delta;"},    {917, L"&Epsilon;"}, {918, L"&Zeta;"},     {919, L"&Eta;"},
    {920, L"&Theta;"},    {921, L"&Iota;"},    {922, L"&Kappa;"},    {923, L"&Lambda;"},
    {924, L"&Mu;"},       {925, L"&Nu;"},      {926, L"&Xi;"},       {927, L"&Omicron;"},
    {928, L"&Pi;"},       {929, L"&Rho;"},     {931, L"&Sigma;"},    {932, L"&Tau;"},
    {933, L"&Upsilon;"},  {934, L"&Phi;"},     {935, L"&Chi;"},      {936, L"&Psi;"},
    {937, L"&Omega;"},    {945, L"&alpha;"},   {946, L"&beta;"},     {947, L"&gamma;"},
    {948, L"&delta;"},    {949, L"&epsilon;"}, {950, L"&zeta;"},     {951, L"&eta;"},
    {952, L"&theta;"},    {953, L"&iota;"},    {954, L"&kappa;"},    {955, L"&lambda;"},
    {956, L"&mu;"},       {957, L"&nu;"},      {958, L"&xi;"},       {959, L"&omicron;"},
    {960, L"&pi;"},       {961, L"&rho;"},     {962, L"&sigmaf;"},   {963, L"&sigma;"},
    {964, L"&tau;"},      {965, L"&upsilon;"}, {966, L"&phi;"},      {967, L"&chi;"},
    {968, L"&psi;"},      {969, L"&omega;"},   {977, L"&thetasym;"}, {978, L"&upsih;"},
    {982, L"&piv;"},      {8194, L"&ensp;"},   {8195, L"&emsp;"},    {8201, L"&thinsp;"},
    {8204, L"&zwnj;"},    {8205, L"&zwj;"},    {8206, L"&lrm;"},     {8207, L"&rlm;"},
    {8211, L"&ndash;"},   {8212, L"&mdash;"},  {8216, L"&lsquo;"},   {8217, L"&rsquo;"},
    {8218, L"&sbquo;"},   {8220, L"&ldquo;"},  {8221, L"&rdquo;"},   {8222, L"&bdquo;"},
    {8224, L"&dagger;"},  {8225, L"&Dagger;"}, {8226, L"&bull;"},    {8230, L"&hellip;"},
    {8240, L"&permil;"},  {8242, L"&prime;"},  {8243, L"&Prime;"},   {8249, L"&lsaquo;"},
    {8250, L"&rsaquo;"},  {8254, L"&oline;"},  {8260, L"&frasl;"},   {8364, L"&euro;"},
    {8465, L"&image;"},   {8472, L"&weierp;"}, {8476, L"&real;"},    {8482, L"&trade;"},
    {8501, L"&alefsym;"}, {8592, L"&larr;"},   {8593, L"&uarr;"},    {8594, L"&rarr;"},
    {8595, L"&darr;"},    {8596, L"&harr;"},   {8629, L"&crarr;"},   {8656, L"&lArr;"},
    {8657, L"&uArr;"},    {8658, L"&rArr;"},   {8659, L"&dArr;"},    {8660, L"&hArr;"},
    {8704, L"&forall;"},  {8706, L"&part;"},   {8707, L"&exist;"},   {8709, L"&empty;"},
    {8711, L"&nabla;"},   {8712, L"&isin;"},   {8713, L"&notin;"},   {8715, L"&ni;"},
    {8719, L"&prod;"},    {8721, L"&sum;"},    {8722, L"&minus;"},   {8727, L"&lowast;"},
    {8730, L"&radic;"},   {8733, L"&prop;"},   {8734, L"&infin;"},   {8736, L"&ang;"},
    {8743, L"&and;"},     {8744, L"&or;"},     {8745, L"&cap;"},     {8746, L"&cup;"},
    {8747, L"&int;"},     {8756, L"&there4;"}, {8764, L"&sim;"},     {8773, L"&cong;"},
    {8776, L"&asymp;"},   {8800, L"&ne;"},     {8801, L"&equiv;"},   {8804, L"&le;"},
    {8805, L"&ge;"},      {8834, L"&sub;"},    {8835, L"&sup;"},     {8836, L"&nsub;"},
    {8838, L"&sube;"},    {8839, L"&supe;"},   {8853, L"&oplus;"},   {8855, L"&otimes;"},
    {8869, L"&perp;"},    {8901, L"&sdot;"},   {8968, L"&lceil;"},   {8969, L"&rceil;"},
    {8970, L"&lfoor;"},   {8971, L"&rfloor;"}, {10216, L"&lang;"},   {10217, L"&rang;"},
    {9674, L"&loz;"},     {9824, L"&spades;"}, {9827, L"&clubs;"},   {9829, L"&hearts;"},
    {9830, L"&diams;"},   {0, nullptr},
};

// Names that are read but never written.
const QStreamEntityRow QStreamReadOnlyEntities[] = {
    {204, L"&lgrave;"},
    {205, L"&lacute;"},
    {206, L"&lcirc;"},
    {39, L"&apos;"},
};

// Windows-1252 for the bytes 0x80-0x9F; the five bytes it leaves undefined map to themselves.
const wchar_t QStreamTrans1252[][2] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
    {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
    {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x91, 0x2018},
    {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
    {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153}, {0x9D, 0x009D},
    {0x9E, 0x017E}, {0x9F, 0x0178}, {0, 0},
};

// Characters after "&" before an entity is taken as text: the longest the writer uses are
// "&thetasym;" and "&#1114111;", nine each.
const int QSTREAM_MAX_ENTITY = 10;
const int QSTREAM_MAX_PADDING = 118;  // spaces a text table cell is padded with at most
}  // namespace

QStream::EntityMaps::EntityMaps()
{
    for (const QStreamEntityRow* row = QStreamTransTable; row->code; ++row)
    {
        charMap[row->code] = row->entity;
        stringMap[row->entity] = row->code;
    }
    // These names go into stringMap alone. Putting them into charMap as well would change what is
    // written: 39 would come out as "&apos;" in place of "&#39;".
    for (const QStreamEntityRow& row : QStreamReadOnlyEntities)
        stringMap[row.entity] = row.code;
}

const QStream::EntityMaps& QStream::Maps()
{
    // Built once, on first use; the initialisation of a local static is thread-safe, which
    // matters because the debug log of the network threads writes through streams.
    static const EntityMaps maps;
    return maps;
}

QStream::QStream()
{
    // The result is not used: the call has the maps built by the time the first stream exists.
    // Lookups call Maps themselves and do not depend on it.
    Maps();
}

// The result of Close is lost here and nothing is synced to disk, so a caller that must know
// whether its file was written has to call Close itself.
QStream::~QStream()
{
    if (m_opened)
        Close();
}

// ---------------------------------------------------------------------------------------------
// Opening and state

bool QStream::OpenFile(const wchar_t* path, int mode, int kind)
{
    if (m_opened)
        Close();
    // A null path keeps m_path as it stands, so the same file can be opened again in another mode.
    if (path)
        m_path = path;
    m_mode = mode;
    m_kind = kind;
    m_source = SOURCE_FILE;
    m_bufferCount = m_bufferPos = 0;
    m_fileEnd = false;
    StartReading();
    m_fileLength = -1;
    m_output.clear();
    m_writeFailed = false;
    // This test comes after the state is reset, so a refused opening leaves a closed stream
    // without remains of the previous one. The range test relies on QSTREAM_READ being the lowest
    // mode and QSTREAM_APPEND the highest.
    if (m_path.empty() || mode < QSTREAM_READ || mode > QSTREAM_APPEND)
        return false;
    if (mode != QSTREAM_READ)
    {
        // Written through the file seam, buffered here: no stdio and no toolkit file object, whose
        // failed close left the file to be closed a second time.
        int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == QSTREAM_APPEND ? O_APPEND : O_TRUNC);
        // A file made in a private folder (the data folder) is private too.
        m_fd = open(m_path.fn_str(), flags, VNewFileMode(m_path));
        // Descriptor 0 is a valid one, so only a negative answer is a failure; Close and Flush
        // test m_fd the same way.
        m_opened = m_fd >= 0;
        return m_opened;
    }
    if (!wxFileName::FileExists(m_path))
        return false;
    // wxFFile::Open would report a failure through the toolkit's log, which may end in a message
    // box; a failed open is the caller's to report.
    FILE* handle = wxFopen(m_path, kind == QSTREAM_RAW_BYTES ? L"rb" : L"r");
    if (!handle)
        return false;
    m_file.Attach(handle, m_path);
    m_fileLength = long(m_file.Length());
    m_opened = true;
    return true;
}

// The stream works on its own m_string, so the caller's text may change or go away afterwards.
// Nothing can be refused here, hence no result.
void QStream::OpenInputString(const wxString& text, int kind)
{
    if (m_opened)
        Close();
    m_string = text;
    m_stringPos = 0;
    m_source = SOURCE_STRING;
    m_mode = QSTREAM_READ;
    m_kind = kind;
    StartReading();
    m_opened = true;
}

// The given text stays at the front of m_string and later writes are appended to it. The mode is
// changed last because OpenInputString sets it to reading.
void QStream::OpenOutputString(const wxString& text, int kind)
{
    OpenInputString(text, kind);
    m_mode = QSTREAM_WRITE;
}

// False when the stream was not open, or when any buffered write, the sync or the closing of the
// descriptor failed. The stream counts as closed in each case, so a failed Close is not to be
// repeated.
bool QStream::Close(bool syncToDisk)
{
    QV_ASSERT(m_opened, wxT("QStream"));
    if (!m_opened)
        return false;
    bool ok = true;
    if (IsFile() && m_fd >= 0)
    {
        // The order matters: a sync before the flush would miss the bytes still in m_output.
        // FlushOutput also answers false for a write that failed earlier, so one check here covers
        // the whole life of the opened file.
        ok = FlushOutput();
        if (ok && syncToDisk && VSyncFile(m_fd) != 0)
            ok = false;
        // The descriptor is gone after close(2) whatever it answers: never closed again.
        if (close(m_fd) != 0)
            ok = false;
        m_fd = -1;
    }
    // The handle is detached before it is closed, so that m_file keeps nothing it could close a
    // second time.
    if (IsFile() && m_file.IsOpened())
        fclose(m_file.Detach());
    m_opened = false;
    m_bufferCount = m_bufferPos = 0;
    return ok;
}

// A failure is not reported here but is not lost either: m_writeFailed makes later file writes
// answer 0 and Close answer false.
void QStream::Flush()
{
    if (m_opened && IsFile() && m_fd >= 0)
        FlushOutput();
}

// A failure sticks until the next OpenFile. After a lost piece nothing more is written, since a
// later piece would otherwise follow a gap in the file; the buffer is emptied in both cases so
// that it cannot grow.
bool QStream::FlushOutput()
{
    if (m_writeFailed)
        return false;
    if (!m_output.empty() && !VWriteFileBytes(m_fd, m_output.data(), m_output.size()))
        m_writeFailed = true;
    m_output.clear();
    return !m_writeFailed;
}

// Resets what reading finds out about the input, not the position in it: the callers, the openings
// and Rewind, set the position themselves.
void QStream::StartReading()
{
    m_atEnd = m_truncated = m_tooDeep = false;
    m_xmlDepth = 0;
    m_line = 1;
    m_afterCR = false;
    m_fault = QXMLFault();
}

// Keeps the first fault only, as later ones often follow from it. An empty element name is the
// mark for "no fault", so a fault noted with an empty name would be replaced by the next. The line
// is where the reader stands now, which may be past the start of the element.
void QStream::NoteFault(const wxString& element)
{
    if (!m_fault.element.empty())
        return;
    m_fault.element = element;
    m_fault.line = m_line;
}

void QStream::Rewind()
{
    StartReading();
    if (IsString())
    {
        m_stringPos = 0;
        return;
    }
    // Buffered bytes belong to the old position, so they must reach the file before the seek; when
    // that fails the position stays. The file is not shortened: old bytes beyond the newly written
    // ones remain.
    if (m_opened && m_fd >= 0 && FlushOutput())
        lseek(m_fd, 0, SEEK_SET);
    if (m_opened && m_file.IsOpened())
        m_file.Seek(0);
    // Without dropping the buffer the reader would first get bytes from before the seek, and with
    // m_fileEnd still set Fill would never read again.
    m_bufferCount = m_bufferPos = 0;
    m_fileEnd = false;
}

QStream::ProgressShower QStream::s_progressShower{L"QStream::progressShower"};

// The last percentage starts at 0, so a first result of 0 percent is not passed on; the first call
// to the shower comes with the first other value.
void QStream::SetProgressGauge(wxWindow* window, bool flag)
{
    m_progress = true;
    m_progressWindow = window;
    m_progressFlag = flag;
    m_lastPercent = 0;
}

void QStream::UpdateProgress(long position, long total)
{
    if (!m_progress || !m_progressWindow)
        return;
    // Multiplied in 64 bits, as a 32-bit long would overflow from about 21 MB on. For example, 512
    // of 2048 bytes gives 51200 / 2048 = 25. An empty file counts as finished, which also avoids
    // dividing by zero.
    long long percent = total == 0 ? 100 : (long long)position * 100 / total;
    percent = std::min(100LL, std::max(0LL, percent));  // a file that grew or an unknown length
    if (percent == m_lastPercent)
        return;
    m_lastPercent = int(percent);
    s_progressShower(m_progressWindow, m_lastPercent);
}

// ---------------------------------------------------------------------------------------------
// Writing

int QStream::Write(const char* bytes, int n)
{
    QV_ASSERT(m_opened && IsWriting(), wxT("QStream"));
    if (!m_opened || !IsWriting() || !bytes || n <= 0)
        return 0;
    // For a file, n means that the bytes were accepted into the buffer. A disk that is full may
    // show only at a later flush or at Close.
    if (IsFile())
        return WriteFileBytes(bytes, size_t(n)) ? n : 0;
    // Each byte becomes one character of the same code, so the UTF-8 bytes C3 A9 become the two
    // characters U+00C3 and U+00A9, not one "é".
    for (int i = 0; i < n; ++i)
        m_string += wxUniChar(unsigned((unsigned char)bytes[i]));  // the code, not a locale byte
    return n;
}

// The result counts characters, not bytes: "é" gives 1 though a file receives two bytes. Since an
// empty text also gives 0, a 0 alone does not prove a failure.
int QStream::Write(const wxString& text)
{
    QV_ASSERT(m_opened && IsWriting(), wxT("QStream"));
    if (!m_opened || !IsWriting())
        return 0;
    if (IsFile())
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        return WriteFileBytes(utf8.data(), utf8.length()) ? int(text.length()) : 0;
    }
    // With m_writeUTF8 the string holds UTF-8 bytes, one per character, through the byte form of
    // Write; without it the string holds the characters themselves.
    if (!m_writeUTF8)
        m_string += text;
    else
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        Write(utf8.data(), int(utf8.length()));
    }
    return int(text.length());
}

// The buffer may pass OUTPUT_BUFFER_SIZE: a piece is appended whole and the buffer is written once
// it has reached that size, so a single large piece needs no splitting.
bool QStream::WriteFileBytes(const char* bytes, size_t n)
{
    if (m_writeFailed)
        return false;
    m_output.append(bytes, n);
    return m_output.size() < size_t(OUTPUT_BUFFER_SIZE) || FlushOutput();
}

wxString QStream::Trans(const wxString& text) const
{
    wxString out;
    switch (m_kind)
    {
    case QSTREAM_TEXT:
        // Text that fits the 8-bit set stays a character: the euro sign U+20AC folds to 128 and
        // passes. A Greek alpha, 945, has no 8-bit code and goes to GetCharEntity, which gives
        // "&alpha;" or, with numeric entities, "&#945;".
        for (wxUniChar c : text)
        {
            wchar_t folded = UnicodeToText(wchar_t(c.GetValue()));
            if (folded <= 256)
                out += wxUniChar(folded);
            else
                GetCharEntity(wchar_t(c.GetValue()), out);
        }
        return out;
    case QSTREAM_HTML:
    case QSTREAM_XML:
        for (wxUniChar c : text)
        {
            // Dropping the CR makes a CRLF pair one line break rather than two; the LF alone
            // produces the break.
            if (c == '\r')
                continue;
            if (c == '\n')
                out += m_kind == QSTREAM_HTML ? wxT("<br>") : wxT("\n");
            else
                GetCharEntity(wchar_t(c.GetValue()), out);
        }
        return out;
    default:
        return text;
    }
}

void QStream::WriteTrans(const wxString& text)
{
    // With m_writeUTF8 the text goes out untranslated, without entities or line break tags.
    if (m_writeUTF8)
    {
        Write(text);
        return;
    }
    wxString translated = Trans(text);
    if (IsFile() && IsText())
    {
        // The 8-bit folding puts characters such as the euro sign at the codes 128-159, which
        // are invisible control characters once a file is UTF-8: a file gets the characters.
        for (wxString::iterator it = translated.begin(); it != translated.end(); ++it)
            *it = TextToUnicode(wchar_t((*it).GetValue()));
    }
    Write(translated);
}

void QStream::StartXMLTag(const wxString& name)
{
    Write(wxT("<") + name + wxT(">"));
}

void QStream::EndXMLTag(const wxString& name)
{
    Write(wxT("</") + name + wxT(">\n"));
}

void QStream::WriteXMLField(const wxString& name, const wxString& value)
{
    // An element without a name would not be read back, because ReadTagName gives no token for an
    // empty tag. Only the value is translated; the name is written as it stands and must already
    // be a valid one.
    if (name.empty())
        return;
    StartXMLTag(name);
    WriteTrans(value);
    EndXMLTag(name);
}

// The comma follows every number, the last one too: 5 and 12 give "5,12,". ReadIntStr with "," as
// separator reads this form, as it skips separators before a number and stops at the one after it.
void QStream::WriteIntStr(int n)
{
    Write(wxString::Format(wxT("%d,"), n));
}

// Only HTML has a table frame and a caption; for other kinds nothing is written, and a plain text
// table consists of its cells and the line ends from EndRow.
void QStream::StartTable(const wxString& caption)
{
    if (!IsHTML())
        return;
    Write(wxT("<table class=\"QuillVaneTable\" width=\"100%\" cellspacing=\"0\" ")
              wxT("cellpadding=\"0\">\n"));
    if (caption.empty())
        return;
    Write(wxT("<caption>"));
    WriteTrans(caption);
    Write(wxT("</caption>\n"));
}

void QStream::EndTable()
{
    if (IsHTML())
        Write(wxT("</table>\n"));
}

void QStream::StartRow()
{
    if (IsHTML())
        Write(wxT("<tr>\n"));
}

void QStream::EndRow()
{
    if (IsHTML())
        Write(wxT("</tr>\n"));
    else if (IsText())
        Write(wxT("\n"));
}

void QStream::WriteTableCell(const wxString& text, int width, int align)
{
    if (IsHTML())
    {
        Write(align == 1 ? wxT("<td align=\"right\">\n") : wxT("<td align=\"left\">\n"));
        WriteTrans(text);
        Write(wxT("</td>\n"));
        return;
    }
    if (!IsText())
        return;
    // A width of 0 or less leaves the text as it is. With width 8 and align 1, "Malt" gets four
    // spaces in front; the space added at the end then keeps it apart from the next cell even when
    // the text fills its width.
    wxString cell = text;
    if (width > 0 && int(cell.length()) > width)
        cell.Truncate(size_t(width));
    else if (width > 0)
    {
        // The cap limits the padding, not the cell: a 10-character text in a width of 200 gets 118
        // spaces and ends up 128 wide.
        int padding = std::min(width - int(cell.length()), QSTREAM_MAX_PADDING);
        wxString spaces(wxT(' '), size_t(padding));
        cell = align == 1 ? spaces + cell : cell + spaces;
    }
    WriteTrans(cell + wxT(" "));
}

// ---------------------------------------------------------------------------------------------
// Reading

bool QStream::Fill()
{
    // Unread bytes move to the front, so that a UTF-8 sequence split by the buffer stays whole.
    int left = m_bufferCount - m_bufferPos;
    // The two ranges may overlap, which memmove allows and memcpy does not.
    if (left > 0 && m_bufferPos > 0)
        memmove(m_buffer, m_buffer + m_bufferPos, size_t(left));
    m_bufferCount = left;
    m_bufferPos = 0;
    // At the end of the file the unread rest is still good, so the answer is whether any bytes are
    // left, not whether new ones came.
    if (m_fileEnd || !m_file.IsOpened())
        return left > 0;
    size_t room = size_t(BUFFER_SIZE - left);
    size_t got = m_file.Read(m_buffer + left, room);
    m_bufferCount += int(got);
    // A short read is taken as the end, whether the file ended or reading failed; later calls only
    // move the rest to the front.
    if (got < room)
        m_fileEnd = true;
    if (m_progress)
        UpdateProgress(long(m_file.Tell()), m_fileLength);
    return m_bufferCount > 0;
}

int QStream::NextByte()
{
    if (m_bufferPos >= m_bufferCount && !Fill())
        return -1;
    // The cast keeps the bytes 0x80 to 0xFF positive; as a signed char, 0xFF would be -1 and look
    // like the end of the file.
    return (unsigned char)m_buffer[m_bufferPos++];
}

// Looks without consuming; 0 is the next unread byte. Fill may shift the buffer, but positions
// relative to m_bufferPos stay right. DecodeUTF8 needs at most three bytes ahead, so the answer -1
// means the file ends there.
int QStream::PeekByte(int ahead)
{
    if (m_bufferPos + ahead >= m_bufferCount)
        Fill();
    if (m_bufferPos + ahead >= m_bufferCount)
        return -1;
    return (unsigned char)m_buffer[m_bufferPos + ahead];
}

wchar_t QStream::DecodeUTF8(int lead)
{
    // Only a complete, shortest-form sequence counts; any other byte stands for itself, which
    // reads ISO-8859-1 and Windows files as they were read before.
    int need = 0;
    // "least" is the smallest code that needs a sequence of this length; anything below it is an
    // overlong form. The lead bytes C0 and C1 are left out of the ranges because they could only
    // begin such forms.
    wchar_t code = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        need = 1, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        need = 2, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        need = 3, code = lead & 0x07, least = 0x10000;
    else
        return wchar_t(lead);
    for (int i = 0; i < need; ++i)
    {
        int next = PeekByte(i);
        if (next < 0 || (next & 0xC0) != 0x80)
            return wchar_t(lead);
        // Each following byte adds six bits. For E2 82 AC the code goes from 0x02 to 0x82 and then
        // to 0x20AC, the euro sign.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return wchar_t(lead);
    // The following bytes are consumed only now. Every earlier return leaves them unread, so an E9
    // followed by a space gives "é" and the space is the next character.
    m_bufferPos += need;
    return code;
}

wchar_t QStream::GetChar()
{
    if (!m_opened || !IsReading())
    {
        // A closed stream or one being written behaves like an input at its end, so that the loops
        // of the readers stop.
        m_atEnd = true;
        return END_CHAR;
    }
    wchar_t c = END_CHAR;
    if (IsString())
    {
        if (m_stringPos < int(m_string.length()))
            c = wchar_t(m_string[size_t(m_stringPos++)].GetValue());
    }
    else
    {
        int byte = NextByte();
        if (byte >= 0x80 && m_kind != QSTREAM_RAW_BYTES)
            c = DecodeUTF8(byte);
        else if (byte >= 0)
            c = wchar_t(byte);
    }
    // The end is known only once a read has gone past it: after the last character has been
    // returned, m_atEnd is still false.
    m_atEnd = c == END_CHAR;
    // Older Mac programs end lines with CR alone: a CR ends a line, and the LF of a CRLF pair
    // is the same line end, so that a file names the same line whichever ends it was saved with.
    if (c == '\r' || (c == '\n' && !m_afterCR))
        ++m_line;
    m_afterCR = c == '\r';
    return c;
}

// The character returned is already consumed, so the caller must use it; reading again would skip
// it. END_CHAR is tested first, so the end of the input stops the loop whatever the set holds.
wchar_t QStream::Span(const wxString& set)
{
    wchar_t c;
    do
        c = GetChar();
    while (c != END_CHAR && set.Find(wxUniChar(c)) != wxNOT_FOUND);
    return c;
}

int QStream::Read(char* buffer, int n)
{
    QV_ASSERT(m_opened && IsReading(), wxT("QStream"));
    if (!m_opened || !IsReading() || !buffer || n <= 0)
        return 0;
    int copied = 0;
    if (IsFile())
    {
        // Bytes already buffered for GetChar are used up first, so both ways of reading can follow
        // one another. Read does not decode, count lines or set m_atEnd.
        while (copied < n && (m_bufferPos < m_bufferCount || Fill()))
        {
            int take = std::min(n - copied, m_bufferCount - m_bufferPos);
            memcpy(buffer + copied, m_buffer + m_bufferPos, size_t(take));
            m_bufferPos += take;
            copied += take;
        }
        return copied;
    }
    // A character goes only when all of its UTF-8 bytes fit.
    while (m_stringPos < int(m_string.length()))
    {
        // With n = 3, "éé" gives two bytes and leaves the second character for the next call. A
        // buffer smaller than the next character needs gets 0 although text is left.
        const wxString one(m_string[size_t(m_stringPos)]);
        const wxScopedCharBuffer utf8 = one.utf8_str();
        if (copied + int(utf8.length()) > n)
            break;
        memcpy(buffer + copied, utf8.data(), utf8.length());
        copied += int(utf8.length());
        ++m_stringPos;
    }
    return copied;
}

bool QStream::ReadAll(wxString& text)
{
    text.clear();
    if (!m_opened || !IsReading())
        return false;
    if (IsString())
    {
        text = m_string.Mid(size_t(m_stringPos));
        m_stringPos = int(m_string.length());
        return true;
    }
    std::vector<char> bytes;
    char block[BUFFER_SIZE];
    for (int got; (got = Read(block, BUFFER_SIZE)) > 0;)
        bytes.insert(bytes.end(), block, block + got);
    // Decoded in one piece because a block may end inside a UTF-8 sequence. The fallback to
    // ISO-8859-1 then applies to the whole text, whereas GetChar decides at each byte.
    if (!bytes.empty())
        text = wxString(bytes.data(), wxConvAuto(wxFONTENCODING_ISO8859_1), bytes.size());
    return true;
}

// CR is among the dropped characters, which turns CRLF into LF in XML text. Tab and LF are kept.
bool QStream::IsDroppedControl(wchar_t c)
{
    return (c < 32 && c != '\t' && c != '\n') || (c >= 127 && c <= 159);
}

// Reads on after a "&" that the caller has consumed. The result is ';' when the entity is
// complete, the character that stopped it, which is not in the text and which the caller must
// handle, or 0 when the length limit was reached. In "AT&T rocks", "&T" is added as text and the
// space returned.
wchar_t QStream::ReadEntityInto(wxString& text, const wchar_t* stops)
{
    wxString entity = wxT("&");
    for (int i = 0; i < QSTREAM_MAX_ENTITY; ++i)
    {
        wchar_t c = GetChar();
        if (c == ';')
        {
            text += CharFromEntity(entity + wxT(";"));
            return ';';
        }
        // NUL is excluded because wcschr also finds the terminator of "stops"; returned as a stop
        // it would be the same 0 that stands for the length limit.
        if (c == END_CHAR || (c != 0 && wcschr(stops, c)))
        {
            text += entity;
            return c;
        }
        entity += wxUniChar(c);
    }
    text += entity;
    return 0;
}

// Called after the "<", with "tag" empty since the name is appended to it. It consumes input
// through the ">" and answers QXML_START or QXML_END with the bare name, 0 for markup to pass
// over, or QXML_EOF. Attributes are skipped, not returned.
int QStream::ReadTagName(wxString& tag, int& mode)
{
    mode = 0;
    wchar_t c;
    do
        c = GetChar();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    bool nameEnded = false, overlong = false;
    for (; c != '>'; c = GetChar())
    {
        if (c == END_CHAR)
        {
            // A tag cut by the end of the input: the file is incomplete, not a tag.
            tag.clear();
            m_truncated = true;
            return QXML_EOF;
        }
        // A "/" ends the name only when something stands before it. As the first character it is
        // kept, and marks an end tag further down.
        if (!nameEnded &&
            (c == ' ' || c == '\t' || c == '\r' || c == '\n' || (c == '/' && !tag.empty())))
            nameEnded = true;
        if (nameEnded)
        {
            if (c == '/')
                tag.clear();  // '<x/>' and a "/" among the attributes give no tag
            continue;
        }
        if (tag.length() < MAX_TAG_NAME)
            tag += wxUniChar(c);
        else
            overlong = true;
    }
    // An overlong name is read to its ">" and then passed over rather than cut short, since a
    // shortened name could match another element.
    if (overlong || tag.empty() || tag[0] == '?' || tag[0] == '!')
        return 0;
    if (tag[0] != '/')
        return QXML_START;
    tag.erase(0, 1);
    return tag.empty() ? 0 : QXML_END;
}

// Returns the next tag together with the text collected before it, so the value of a simple
// element arrives with its end tag. At the end of the input "text" still holds what was read.
int QStream::ReadXMLToken(wxString& tag, wxString& text, int& mode)
{
    tag.clear();
    text.clear();
    if (m_tooDeep)
        return QXML_EOF;
    for (;;)
    {
        wchar_t c = GetChar();
        if (c == END_CHAR)
            return QXML_EOF;
        if (c == '<')
        {
            int token = ReadTagName(tag, mode);
            // Only start tags count, as self-closing ones give no token. Past the limit m_tooDeep
            // makes this and every later call answer QXML_EOF until reading is started anew, so
            // that callers descending per element stop too.
            if (token == QXML_START && ++m_xmlDepth > MAX_XML_DEPTH)
            {
                DLog(wxT("QStream: elements nested deeper than %d; reading stops at <%s>"),
                     MAX_XML_DEPTH, tag);
                m_tooDeep = true;
                tag.clear();
                return QXML_EOF;
            }
            // A stray end tag must not take the depth below zero, which would allow deeper nesting
            // later.
            if (token == QXML_END && m_xmlDepth > 0)
                --m_xmlDepth;
            if (token)
                return token;
            // The text is not cleared here, so the text on both sides of a skipped tag is joined
            // into one.
            tag.clear();
            continue;
        }
        if (c == '&')
        {
            c = ReadEntityInto(text, L" <");
            if (c == END_CHAR)
                return QXML_EOF;
            if (c == ';' || c == 0)
                continue;
        }
        else if (IsDroppedControl(c))
            continue;
        else if (mode == 1 && c == '=')
        {
            // In mode 1 the text collected so far is the attribute's name. For id="7", "=" moves
            // "id" to the tag, the opening quote is skipped because the text is empty, and the
            // closing one returns "id" with "7".
            tag = text;
            text.clear();
            continue;
        }
        else if (mode == 1 && c == '"' && !tag.empty())
        {
            if (text.empty())
                continue;
            return QXML_ATTRIBUTE;
        }
        // Characters beyond the limit are read but not kept, so the tags that follow are still
        // found in their places.
        if (text.length() < MAX_TEXT)
            text += wxUniChar(c);
    }
}

// False means an empty line as well as the end of the input; m_atEnd tells them apart. A last line
// without a line end is still returned as true. The CR of a CRLF pair is left out.
bool QStream::GetLine(wxString& text, bool decodeEntities)
{
    text.clear();
    wchar_t c = GetChar();
    while (c != END_CHAR && c != '\n')
    {
        if (c == '&' && decodeEntities)
        {
            // The character that stopped an unfinished entity is handled as any other.
            c = ReadEntityInto(text, L" \r\n");
            if (c == ';' || c == 0)
                c = GetChar();
            continue;
        }
        if (c != '\r' && text.length() < MAX_TEXT)
            text += wxUniChar(c);
        c = GetChar();
    }
    return !text.empty();
}

bool QStream::ReadCSVLine(wxArrayString& fields)
{
    // A blank line is not a record: reading goes on to the next line, so that a blank line in
    // the middle of a hydrometer's log does not end the import there.
    wxString line;
    while (!GetLine(line, /*decodeEntities=*/true))
    {
        if (m_atEnd)
            return false;
    }
    // GetLine lets no raw line end through, but a decoded "&#10;" or "&#13;" can put one into the
    // line. It then separates fields: "a&#10;b" is split as "a,b" would be.
    line.Replace(wxT("\r"), wxT(","));
    line.Replace(wxT("\n"), wxT(","));
    ExplodeString(line, ',', fields);
    for (wxString& field : fields)
    {
        // One double quote after any leading blanks, then one at the very end.
        size_t first = field.find_first_not_of(wxT(" \t"));
        // The leading blanks stay and only the quote goes. A closing quote is removed only as the
        // very last character, so one followed by a blank is kept.
        if (first != wxString::npos && field[first] == '"')
            field.erase(first, 1);
        if (!field.empty() && field.Last() == '"')
            field.RemoveLast();
    }
    return true;
}

// The separator after the number is consumed with it. From "5,12," the calls give 5, then 12, then
// false, because only the end is left. "n" is not changed when the answer is false.
bool QStream::ReadIntStr(int& n, const wxString& separators)
{
    wchar_t c = Span(separators);
    if (c == END_CHAR)
        return false;
    wxString token;
    for (; c != END_CHAR && separators.Find(wxUniChar(c)) == wxNOT_FOUND; c = GetChar())
    {
        if (token.length() < 32)  // more digits than any int has add nothing
            token += wxUniChar(c);
    }
    n = ToInt(token);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Character translation

wchar_t QStream::TextToUnicode(wchar_t c)
{
    if (c < 0x80 || c > 0x9F)
        return c;
    // Indexed directly, so QStreamTrans1252 must keep a row for each of the 32 codes, in order:
    // 0x85 is row 5 and gives 0x2026.
    return QStreamTrans1252[c - 0x80][1];
}

wchar_t QStream::UnicodeToText(wchar_t c)
{
    if (c < 256)
        return c;
    // Walks the pairs as one flat array up to the closing zero pair. A character without a
    // Windows-1252 code is returned unchanged, so a result above 255 tells the caller that it has
    // no 8-bit form.
    for (const wchar_t* pair = QStreamTrans1252[0]; pair[0]; pair += 2)
    {
        if (pair[1] == c)
            return pair[0];
    }
    return c;
}

// Appends one character as itself, as a named entity or as a number. Codes up to 159 stay as they
// are apart from the five markup characters; from 160 on an entity is used: 233 gives "&eacute;",
// or "&#233;" with "numeric", and 20013, which has no name in the table, gives "&#20013;".
void QStream::AppendEntity(wchar_t c, bool numeric, bool xml, wxString& out)
{
    if (!xml)
        c = TextToUnicode(c);  // shown, never read back: the C1 block is Windows-1252 text
    else if (c == 0)
        return;
    else if (IsDroppedControl(c))
    {
        // XML is read back, and its reader drops raw control characters.
        out += wxString::Format(wxT("&#%d;"), int(c));
        return;
    }
    else if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;  // no character: its number would read back as text
    if (c != '"' && c != '&' && c != '\'' && c != '<' && c != '>' && c <= 159)
    {
        out += wxUniChar(c);
        return;
    }
    if (!numeric)
    {
        QCharToTransMap::const_iterator it = Maps().charMap.find(int(c));
        if (it != Maps().charMap.end())
        {
            out += it->second;
            return;
        }
    }
    out += wxString::Format(wxT("&#%d;"), int(c));
}

void QStream::GetCharEntity(wchar_t c, wxString& out) const
{
    // Plain XML predefines only five entity names, so a reader without the HTML names needs the
    // numeric form.
    AppendEntity(c, IsWriting() && m_nonNativeXML, m_kind == QSTREAM_XML, out);
}

void QStream::UnicodeToHTML(const wxString& in, wxString& out)
{
    // Cleared before "in" is read, so the two must not be the same string. Unlike Trans, this
    // keeps line ends as they are.
    out.clear();
    for (wxUniChar c : in)
        AppendEntity(wchar_t(c.GetValue()), /*numeric=*/false, /*xml=*/false, out);
}

// Expects the whole entity, with "&" and ";", and returns it unchanged when it is unknown. Names
// are case-sensitive, as "&Auml;" and "&auml;" are different letters. Hexadecimal numbers are not
// read: "&#x41;" comes back as written.
wxString QStream::CharFromEntity(const wxString& entity)
{
    QTransToCharMap::const_iterator it = Maps().stringMap.find(entity.ToStdWstring());
    if (it != Maps().stringMap.end())
        return wxString(wxUniChar(it->second));
    if (entity.length() < 4 || !entity.StartsWith(wxT("&#")) || !entity.EndsWith(wxT(";")))
        return entity;
    long code = 0;
    size_t i = 2;
    // The bound on the code ends the loop before a long run of digits can overflow; a number past
    // the limit is then refused below.
    for (; i < entity.length() && wxIsdigit(entity[i]) && code <= 0x10FFFF; ++i)
        code = code * 10 + (entity[i].GetValue() - '0');
    // No digits, or a number that is no character (NUL, a surrogate, beyond Unicode): as written.
    if (i == 2 || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return entity;
    return wxString(wxUniChar(wxUint32(code)));
}

// Keeps the text between tags and turns list items and line-ending tags into line breaks; other
// tags vanish. A list with the one item "Pale" after "Mash" becomes "Mash", a new line with "  -
// Pale" and one line break.
wxString QStream::HTMLToPlainText(const wxString& html)
{
    wxString text;
    size_t at = 0;
    while (at < html.length())
    {
        const size_t open = html.find(wxT('<'), at);
        text += html.Mid(at, open == wxString::npos ? wxString::npos : open - at);
        const size_t close = open == wxString::npos ? wxString::npos : html.find(wxT('>'), open);
        if (close == wxString::npos)
        {
            if (open != wxString::npos)
                text += html.Mid(open);  // a lone "<" is text
            break;
        }
        // Lower case and cut at the first space, so that tags are recognised in capitals and with
        // attributes.
        const wxString tag = html.Mid(open + 1, close - open - 1).Lower().BeforeFirst(wxT(' '));
        if (tag == wxT("li"))
            text += wxT("\n  - ");
        else if (tag == wxT("br") || tag == wxT("br/") || tag == wxT("/p") || tag == wxT("/ul") ||
                 tag == wxT("/ol") || tag == wxT("/li"))
            text += wxT("\n");
        at = close + 1;
    }
    // Closing tags right after a list item's line would leave blank lines: one break is enough.
    while (text.Replace(wxT("\n\n"), wxT("\n")))
    {
    }
    // Entities are decoded last. Done earlier, an escaped "&lt;" in the text would become a "<"
    // and be taken for the start of a tag.
    return decodeHTMLString(text);
}

wxString QStream::decodeHTMLString(const wxString& in)
{
    wxString out;
    const size_t length = in.length();
    for (size_t i = 0; i < length; ++i)
    {
        wchar_t c = wchar_t(in[i].GetValue());
        if (c != '&')
        {
            if (!IsDroppedControl(c))
                out += wxUniChar(c);
            continue;
        }
        // The piece runs to its stopping character, which belongs to it (a NUL is dropped).
        size_t stop = in.find_first_of(wxString(L"\0;<\n ", 5), i + 1);
        // Without a stopping character the piece is the whole rest of the text.
        size_t end = stop == wxString::npos ? length : stop + 1;
        wxString piece = in.Mid(i, end - i);
        if (stop != wxString::npos && in[stop] == 0)
            piece.RemoveLast();
        // Only a piece ended by ";" can be an entity; others are copied with their stopping
        // character. The result is not decoded again: "&amp;lt;" gives "&lt;".
        out += piece.Last() == ';' ? CharFromEntity(piece) : piece;
        // One less than the end, as the loop adds one. In "a&amp;b" the piece covers 1 to 5, so i
        // becomes 5 and "b" at 6 comes next.
        i = end - 1;
    }
    return out;
}
