// The one text and byte stream of the program: reading and writing files and in-memory texts with
// the character translation of the stream's kind (8-bit text, HTML, XML, raw), the character-entity
// maps, the XML tokenizer, the line, CSV and integer readers, and the table writers.
#pragma once

#include "QObject.h"
#include "QVHook.h"

#include <wx/ffile.h>
#include <wx/string.h>

#include <functional>
#include <string>

class wxArrayString;
class wxWindow;

// How characters are translated on the way out (see Trans).
enum QStreamKind
{
    QSTREAM_TEXT = 0,       // 8-bit text: Windows-1252 folding, entities above 256
    QSTREAM_HTML = 1,       // entities, newline as "<br>"
    QSTREAM_XML = 2,        // entities, newline kept
    QSTREAM_RAW_TEXT = 3,   // no translation
    QSTREAM_RAW_BYTES = 4,  // no translation, files opened in binary
};

enum QStreamMode
{
    QSTREAM_READ = 0,
    QSTREAM_WRITE = 1,  // creates or truncates
    QSTREAM_APPEND = 2,
};

// Tokens of ReadXMLToken.
enum QXMLToken
{
    QXML_START = 1,      // start tag
    QXML_END = 2,        // end tag; the text is the character data before it
    QXML_ATTRIBUTE = 4,  // attribute value (mode 1 only)
    QXML_EOF = 8,        // end of input
};

// Where an XML reader refused its input: the element it could not close and the line of the input
// it stopped on (1 for the first). No element: nothing was refused.
struct QXMLFault
{
    wxString element;
    int line = 0;
};

class QStream : public QObject
{
public:
    static constexpr int BUFFER_SIZE = 8192;
    static constexpr int OUTPUT_BUFFER_SIZE = 65536;  // bytes a file stream holds before writing
    // GetChar's end of input: beyond Unicode, so that every character (DEL too) reads as itself.
    static constexpr wchar_t END_CHAR = wchar_t(0x110000);
    // Guards against huge or binary input: a tag name longer than this is ignored, and text or a
    // line longer than MAX_TEXT keeps only its first MAX_TEXT characters.
    static constexpr size_t MAX_TAG_NAME = 1024;
    static constexpr size_t MAX_TEXT = 16 * 1024 * 1024;
    // Elements nested deeper than this end the XML tokens (QXML_EOF, IsTooDeep()), far beyond any
    // real file: every reader follows the nesting with its own recursion.
    static constexpr int MAX_XML_DEPTH = 256;

    QStream();
    ~QStream() override;
    QStream(const QStream&) = delete;
    QStream& operator=(const QStream&) = delete;

    // Opening and state. OpenFile closes an open stream first; a null path reopens the last path.
    // Mode 0 needs an existing file; 1 creates or truncates; 2 appends; other modes fail. False
    // leaves the stream closed. Nothing is logged here, because the debug log writes through us.
    bool OpenFile(const wchar_t* path, int mode, int kind);
    bool OpenFile(const wxString& path, int mode, int kind)
    {
        return OpenFile(path.wc_str(), mode, kind);
    }
    void OpenInputString(const wxString& text, int kind);   // reads a copy of the text
    void OpenOutputString(const wxString& text, int kind);  // appends to a copy of the text
    void GetOutputString(wxString& text) const { text = m_string; }  // also after Close
    // Flushes and closes, once, whatever fails; false when a file could not be written, synced or
    // closed (the file on disk is then incomplete). With `syncToDisk` a written file is flushed to
    // the disk itself before it is closed, as a file that is about to replace another must be.
    bool Close(bool syncToDisk = false);
    void Flush();  // hands what is held to the file (not to the disk)
    void Rewind();

    bool IsOpened() const { return m_opened; }
    bool IsReading() const { return m_mode == QSTREAM_READ; }
    bool IsWriting() const { return m_mode == QSTREAM_WRITE || m_mode == QSTREAM_APPEND; }
    bool IsText() const { return m_kind == QSTREAM_TEXT; }
    bool IsHTML() const { return m_kind == QSTREAM_HTML; }
    bool IsXML() const { return m_kind == QSTREAM_XML; }
    bool IsRawBytes() const { return m_kind == QSTREAM_RAW_BYTES; }
    bool IsFile() const { return m_source == SOURCE_FILE; }
    bool IsString() const { return m_source == SOURCE_STRING; }
    bool IsNonNativeXML() const { return m_nonNativeXML; }
    bool IsWritingUTF8() const { return m_writeUTF8; }
    void SetNonNativeXML(bool nonNative) { m_nonNativeXML = nonNative; }
    void WriteUTF8(bool utf8) { m_writeUTF8 = utf8; }
    // True once a read met the end of input (GetLine's false at an empty line leaves it false).
    bool AtEnd() const { return m_atEnd; }
    // True when the XML tokenizer met the end of input inside a tag: the file was cut short.
    bool IsTruncated() const { return m_truncated; }
    // True when the tokenizer stopped at elements nested deeper than MAX_XML_DEPTH.
    bool IsTooDeep() const { return m_tooDeep; }
    // The line being read: 1 plus the line ends read so far (LF, CRLF or a CR alone).
    int GetLineNumber() const { return m_line; }
    // A reader that refuses the input names the element it could not close, at the line being
    // read. The first note stays (the innermost reader's): the readers around it fail in turn.
    void NoteFault(const wxString& element);
    const QXMLFault& GetFault() const { return m_fault; }

    // Progress: the window (a wxGauge or a wxProgressDialog with the range 1000, not owned)
    // follows file reads in whole percent. `flag` is kept for callers that pass it and changes
    // nothing. The window is shown its percent through the progress shower that the
    // user-interface floor sets (VInstallUILookups): it pulses a gauge and moves a dialog.
    void SetProgressGauge(wxWindow* window, bool flag);
    void UpdateProgress(long position, long total);
    typedef QVHook<void(wxWindow* window, int percent)> ProgressShower;
    static ProgressShower& ProgressShowerHook() { return s_progressShower; }

    // Writing. Both writers assert and return 0 on a stream not open for writing. A file holds
    // what it is given in a buffer of its own; once writing the file has failed, they return 0.
    // Bytes: a string receives one character (0-255) per byte. Returns the count written.
    int Write(const char* bytes, int n);
    // Text without translation: a file gets UTF-8; a string gets the text itself, or one
    // character per UTF-8 byte while writing UTF-8. Returns the characters written, 0 on failure.
    int Write(const wxString& text);
    // The kind's translation (a new text: safe to combine two results).
    wxString Trans(const wxString& text) const;
    // Writes Trans(text); while writing UTF-8, the text untranslated. A file of the 8-bit kind
    // gets the characters that the folding put at 128-159 back (the euro sign, not code 128).
    void WriteTrans(const wxString& text);
    void StartXMLTag(const wxString& name);                           // "<name>"
    void EndXMLTag(const wxString& name);                             // "</name>" and a newline
    void WriteXMLField(const wxString& name, const wxString& value);  // nothing for no name
    void WriteIntStr(int n);                                          // "%d,"

    // Tables: the HTML kind writes HTML, the 8-bit text kind padded columns, other kinds nothing.
    // align 1 is right, anything else left; a text cell wider than `width` is cut.
    void StartTable(const wxString& caption);
    void EndTable();
    void StartRow();
    void EndRow();
    void WriteTableCell(const wxString& text, int width, int align);

    // Reading. GetChar gives the next character and END_CHAR at the end. A file is read through
    // one buffer: a well-formed UTF-8 sequence gives its character (not in the raw-bytes kind),
    // any other byte its own code 0-255.
    wchar_t GetChar();
    wchar_t Span(const wxString& set);  // skips characters of the set, returns the next one
    // Up to n bytes (a string gives its characters as UTF-8, never splitting one). Returns the
    // count; 0 with an assertion when the stream is not open for reading.
    int Read(char* buffer, int n);
    // The rest of the input: a file decoded as UTF-8 (a byte-order mark selects UTF-16 or
    // UTF-32; other bytes are read as ISO-8859-1). False when not open for reading.
    bool ReadAll(wxString& text);
    // One XML token (QXMLToken); tag and text are emptied first. Character data comes with the
    // tag that follows it: '<a>x</a>' gives START "a", then END "a" with the text "x". Attributes,
    // comments, declarations and '<x/>' give no token. `mode` is the caller's: 0 for elements,
    // 1 to gather attribute values; every "<" resets it to 0. A tag cut by the end of the input
    // gives QXML_EOF and IsTruncated().
    int ReadXMLToken(wxString& tag, wxString& text, int& mode);
    // One line without its line end and carriage returns. False for an empty line and at the
    // end; AtEnd() tells the two apart.
    bool GetLine(wxString& text, bool decodeEntities);
    // One line split at commas; one leading and one trailing double quote go from each field.
    // Empty lines are skipped; false only at the end of input.
    bool ReadCSVLine(wxArrayString& fields);
    // One cell of a CSV line as every CSV writer of the program writes it: quoted, a quote inside
    // doubled, followed by a comma; so a name holding a quote or a comma cannot shift the columns
    // after it.
    static wxString CSVCell(const wxString& text);
    // Writes a CSV file as every CSV writer of the program does (QStreamCsv.cpp): into a side
    // file beside `path`, 8-bit text, numbers with "." whatever the locale shows, then renamed
    // over `path` once whole, so a failed write keeps the old file. A file that cannot be
    // created, or a write or rename that fails, is told to the brewer in a box and gives false;
    // `caller` names the writer in the log.
    static bool WriteCSVFile(const wxString& path, const std::function<void(QStream&)>& writeLines,
                             const wchar_t* caller);
    // Skips separators, then reads the integer the next token begins with (0 when none).
    // False at the end of input.
    bool ReadIntStr(int& n, const wxString& separators);

    // Character translation.
    static wchar_t TextToUnicode(wchar_t c);  // 128-159 read as Windows-1252
    static wchar_t UnicodeToText(wchar_t c);  // back to 128-159 where Windows-1252 has it
    // Appends c as an entity when it is markup or above 159 (numeric for non-native XML). The XML
    // kind also writes the control characters (the C1 block too) as numbers, since its reader
    // drops raw ones; NUL is dropped, and a code that is no character is written as U+FFFD.
    void GetCharEntity(wchar_t c, wxString& out) const;
    static void UnicodeToHTML(const wxString& in, wxString& out);
    // The character of "&name;" or "&#nnn;"; anything else comes back unchanged.
    static wxString CharFromEntity(const wxString& entity);
    // Decodes the entities of a text and drops control characters (not tab and newline).
    static wxString decodeHTMLString(const wxString& in);
    // A short piece of HTML as plain text: a line break ends each line, paragraph, list and list
    // item, a list item starts with "- ", other tags are dropped and entities decoded.
    static wxString HTMLToPlainText(const wxString& html);

private:
    enum Source
    {
        SOURCE_FILE = 0,
        SOURCE_STRING = 8,
    };
    struct EntityMaps;
    static const EntityMaps& Maps();
    static void AppendEntity(wchar_t c, bool numeric, bool xml, wxString& out);
    static bool IsDroppedControl(wchar_t c);
    bool Fill();              // tops the buffer up; false when nothing is left
    int NextByte();           // -1 at the end
    int PeekByte(int ahead);  // -1 when the file holds no such byte
    wchar_t DecodeUTF8(int lead);
    int ReadTagName(wxString& tag, int& mode);
    wchar_t ReadEntityInto(wxString& text, const wchar_t* stops);  // after "&"; the stop read
    bool WriteFileBytes(const char* bytes, size_t n);
    bool FlushOutput();   // false once a write to the file has failed
    void StartReading();  // the reading state of a stream (re)opened at its start

    wxFFile m_file;        // a file open for reading
    int m_fd = -1;         // a file open for writing
    std::string m_output;  // bytes not yet handed to the file
    bool m_writeFailed = false;
    bool m_opened = false;
    int m_kind = QSTREAM_TEXT;
    bool m_nonNativeXML = false;
    int m_source = SOURCE_FILE;
    int m_mode = QSTREAM_READ;
    char m_buffer[BUFFER_SIZE];
    int m_bufferCount = 0;   // bytes held in m_buffer
    int m_bufferPos = 0;     // next byte to read in m_buffer
    bool m_fileEnd = false;  // the last fill came up short: the file holds no more
    wxString m_string;
    int m_stringPos = 0;  // characters
    bool m_writeUTF8 = false;
    long m_fileLength = -1;  // bytes, -1 until a file is opened for reading
    wxString m_path;
    bool m_progress = false;
    wxWindow* m_progressWindow = nullptr;  // not owned
    int m_lastPercent = 0;
    bool m_progressFlag = false;
    bool m_atEnd = false;
    bool m_truncated = false;
    bool m_tooDeep = false;
    int m_xmlDepth = 0;      // start tags read and not yet closed
    int m_line = 1;          // 1 plus the line ends read
    bool m_afterCR = false;  // the last character read was a CR: an LF now ends no new line
    QXMLFault m_fault;

    static ProgressShower s_progressShower;
};
