// The allow-list of the cloud service's notices: one pass over the fragment that copies text,
// keeps the few elements a notice needs with the one attribute each may carry, and drops the rest.
// The pass takes time in proportion to the notice's length, whatever its markup.
#include "Cloud/QVHtmlAllowList.h"

#include "QStream.h"
#include "VMessageBox.h"

#include <map>
#include <vector>

namespace
{
typedef std::map<wxString, wxString> Attributes;  // lower-case name -> raw value

// Parses what follows "<" (or "</") at `at`: the name, the attributes up to ">" and the end. False
// when the text ends before ">" (a cut tag, dropped whole).
struct Tag
{
    wxString name;  // lower case; empty when "<" starts no tag
    bool closing = false;
    Attributes attributes;
    size_t end = 0;  // index after ">"
};

bool IsNameChar(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Reads one attribute at `i` (after blanks); returns false at ">" or the end.
bool ReadAttribute(const wxString& html, size_t& i, Attributes& attributes)
{
    const size_t n = html.length();
    while (i < n && (IsBlank(html[i]) || html[i] == '/'))
        ++i;
    if (i >= n || html[i] == '>')
        return false;
    wxString name;
    while (i < n && !IsBlank(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/')
        name += html[i++];
    while (i < n && IsBlank(html[i]))
        ++i;
    wxString value;
    if (i < n && html[i] == '=')
    {
        ++i;
        while (i < n && IsBlank(html[i]))
            ++i;
        if (i < n && (html[i] == '"' || html[i] == '\''))
        {
            const wxUniChar quote = html[i++];
            while (i < n && html[i] != quote)
                value += html[i++];
            if (i < n)
                ++i;
        }
        else
            while (i < n && !IsBlank(html[i]) && html[i] != '>')
                value += html[i++];
    }
    if (!name.empty())
        attributes[name.Lower()] = value;
    return true;
}

bool ReadTag(const wxString& html, size_t at, Tag& tag)
{
    const size_t n = html.length();
    size_t i = at + 1;
    if (i < n && html[i] == '/')
    {
        tag.closing = true;
        ++i;
    }
    while (i < n && IsNameChar(html[i]))
        tag.name += html[i++];
    tag.name.MakeLower();
    if (tag.name.empty())
        return true;
    while (ReadAttribute(html, i, tag.attributes))
    {
    }
    if (i >= n)
        return false;
    tag.end = i + 1;
    return true;
}

// The length of a well-formed entity at `at` ("&amp;", "&#38;", "&#x26;"), 0 when there is none.
size_t EntityLength(const wxString& html, size_t at)
{
    const size_t n = html.length();
    size_t i = at + 1;
    size_t digits = 0;
    if (i < n && html[i] == '#')
    {
        ++i;
        const bool hex = i < n && (html[i] == 'x' || html[i] == 'X');
        if (hex)
            ++i;
        while (
            i < n && digits < 7 &&
            ((html[i] >= '0' && html[i] <= '9') ||
             (hex && ((html[i] >= 'a' && html[i] <= 'f') || (html[i] >= 'A' && html[i] <= 'F')))))
        {
            ++i;
            ++digits;
        }
    }
    else
        while (i < n && digits < 32 && IsNameChar(html[i]))
        {
            ++i;
            ++digits;
        }
    return digits > 0 && i < n && html[i] == ';' ? i + 1 - at : 0;
}

// The character a well-formed entity of `length` at `at` stands for; the entity as written when
// it names none (an unknown name, a number that is no character).
wxString EntityText(const wxString& html, size_t at, size_t length)
{
    const wxString entity = html.Mid(at, length);
    if (entity[1] != '#')
        return QStream::CharFromEntity(entity);
    const bool hex = entity[2] == 'x' || entity[2] == 'X';
    unsigned long code = 0;
    const wxString digits = entity.Mid(hex ? 3 : 2, length - (hex ? 4 : 3));
    if (!digits.ToULong(&code, hex ? 16 : 10) || code == 0 || code >= 0x110000 ||
        (code >= 0xD800 && code <= 0xDFFF))
        return entity;
    return wxString(wxUniChar(wxUint32(code)));
}

// An attribute value as the browser reads it: every reference decoded. It is escaped once again
// when it is written.
wxString DecodeAttribute(const wxString& raw)
{
    wxString decoded;
    for (size_t i = 0; i < raw.length(); ++i)
    {
        const size_t entity = raw[i] == '&' ? EntityLength(raw, i) : 0;
        if (entity == 0)
        {
            decoded += raw[i];
            continue;
        }
        decoded += EntityText(raw, i, entity);
        i += entity - 1;
    }
    return decoded;
}

// An address as the browser reads it: decoded, with blanks and control characters taken out
// (browsers ignore them in addresses).
wxString DecodeAddress(const wxString& raw)
{
    wxString address;
    for (wxUniChar c : DecodeAttribute(raw))
        if (c > ' ' && c != 0x7f)
            address += c;
    return address;
}

wxString EscapeAttribute(const wxString& value)
{
    wxString out = VEscapeHtml(value);
    out.Replace(wxT("\""), wxT("&quot;"));  // the value stands between double quotes
    return out;
}

bool IsPlainElement(const wxString& name)
{
    static const wchar_t* const plain[] = {L"p",  L"b",  L"i",  L"em", L"strong", L"ul",
                                           L"ol", L"li", L"h1", L"h2", L"h3",     L"h4"};
    for (const wchar_t* allowed : plain)
        if (name == allowed)
            return true;
    return false;
}

// The tag as it is written out, or empty when it is dropped.
wxString AllowedOpening(const Tag& tag, const wxString& imageBase)
{
    if (IsPlainElement(tag.name))
        return wxT("<") + tag.name + wxT(">");
    if (tag.name == wxT("br"))
        return wxT("<br>");
    auto attribute = [&tag](const wchar_t* name)
    {
        auto found = tag.attributes.find(name);
        return found == tag.attributes.end() ? wxString() : DecodeAddress(found->second);
    };
    if (tag.name == wxT("a"))
    {
        const wxString href = attribute(L"href");
        const wxString lower = href.Lower();
        if (lower.StartsWith(wxT("http://")) || lower.StartsWith(wxT("https://")))
            return wxT("<a href=\"") + EscapeAttribute(href) + wxT("\">");
    }
    if (tag.name == wxT("img") && !imageBase.empty())
    {
        const wxString src = attribute(L"src");
        if (src.Lower().StartsWith(imageBase.Lower() + wxT("/")))
        {
            auto alt = tag.attributes.find(wxT("alt"));
            const wxString text =
                alt == tag.attributes.end() ? wxString() : DecodeAttribute(alt->second);
            return wxT("<img src=\"") + EscapeAttribute(src) + wxT("\" alt=\"") +
                   EscapeAttribute(text) + wxT("\">");
        }
    }
    return wxString();
}

bool IsVoid(const wxString& name)
{
    return name == wxT("br") || name == wxT("img");
}

// Whether `name` (lower case) stands at `at` in any case.
bool NameAt(const wxString& html, size_t at, const wxString& name)
{
    if (at + name.length() > html.length())
        return false;
    for (size_t k = 0; k < name.length(); ++k)
        if (wxUniChar(wxTolower(html[at + k].GetValue())) != name[k])
            return false;
    return true;
}

// Index after the end tag of a script or style opened before `from`; the end of the text when it
// is never closed. Only the text up to that end tag is looked at.
size_t SkipRawContent(const wxString& html, size_t from, const wxString& name)
{
    size_t close = html.find(wxT("</"), from);
    while (close != wxString::npos && !NameAt(html, close + 2, name))
        close = html.find(wxT("</"), close + 2);
    if (close == wxString::npos)
        return html.length();
    const size_t end = html.find('>', close);
    return end == wxString::npos ? html.length() : end + 1;
}

// The allowed elements written and not yet closed, innermost last, with a count per name so that
// an end tag of an element that is not open costs nothing however deep the others nest.
class OpenElements
{
public:
    void Open(const wxString& name)
    {
        m_open.push_back(name);
        ++m_count[name];
    }
    // Closes the innermost open element of that name with everything opened inside it.
    void Close(const wxString& name, wxString& out)
    {
        const auto count = m_count.find(name);
        if (count == m_count.end() || count->second == 0)
            return;
        while (CloseInnermost(out) != name)
        {
        }
    }
    void CloseAll(wxString& out)
    {
        while (!m_open.empty())
            CloseInnermost(out);
    }

private:
    // Writes the end tag of the innermost open element and forgets it; returns its name (a copy:
    // the element's own entry is gone once it returns).
    wxString CloseInnermost(wxString& out)
    {
        const wxString closed = m_open.back();
        out += wxT("</") + closed + wxT(">");
        --m_count[closed];
        m_open.pop_back();
        return closed;
    }

    std::vector<wxString> m_open;
    std::map<wxString, int> m_count;
};

// Index after a comment, declaration or processing instruction at `at`.
size_t SkipSpecial(const wxString& html, size_t at)
{
    if (html.compare(at, 4, wxT("<!--")) == 0)
    {
        const size_t end = html.find(wxT("-->"), at + 4);
        return end == wxString::npos ? html.length() : end + 3;
    }
    const size_t end = html.find('>', at);
    return end == wxString::npos ? html.length() : end + 1;
}
}  // namespace

wxString QVHtmlAllowList::Clean(const wxString& html, const wxString& imageBase)
{
    wxString out;
    OpenElements open;
    const size_t n = html.length();
    size_t i = 0;
    while (i < n)
    {
        const wxUniChar c = html[i];
        if (c == '<' && i + 1 < n && (html[i + 1] == '!' || html[i + 1] == '?'))
        {
            i = SkipSpecial(html, i);
            continue;
        }
        Tag tag;
        if (c == '<' && !ReadTag(html, i, tag))
            break;  // cut off in the middle of a tag
        if (c != '<' || tag.name.empty())
        {
            const size_t entity = c == '&' ? EntityLength(html, i) : 0;
            if (entity > 0)
                out += html.Mid(i, entity);
            else if (c == '&')
                out += wxT("&amp;");
            else if (c == '<')
                out += wxT("&lt;");
            else if (c == '>')
                out += wxT("&gt;");
            else
                out += c;
            i += entity > 0 ? entity : 1;
            continue;
        }
        i = tag.end;
        if (tag.closing)
        {
            open.Close(tag.name, out);
            continue;
        }
        if (tag.name == wxT("script") || tag.name == wxT("style"))
        {
            i = SkipRawContent(html, i, tag.name);
            continue;
        }
        const wxString written = AllowedOpening(tag, imageBase);
        out += written;
        if (!written.empty() && !IsVoid(tag.name))
            open.Open(tag.name);
    }
    open.CloseAll(out);
    return out;
}
