// The allow-list of the cloud service's notices: one pass over the fragment that copies text,
// keeps the few elements a notice needs with the one attribute each may carry, and drops the rest.
#include "Cloud/QVHtmlAllowList.h"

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

// An attribute value as the browser would read it: numeric references and "&amp;" decoded, blanks
// and control characters taken out (browsers ignore them in addresses).
wxString DecodeAddress(const wxString& raw)
{
    wxString decoded;
    for (size_t i = 0; i < raw.length(); ++i)
    {
        wxUniChar c = raw[i];
        const size_t entity = c == '&' ? EntityLength(raw, i) : 0;
        if (entity > 0 && raw[i + 1] == '#')
        {
            wxString digits = raw.Mid(i + 2, entity - 3);
            unsigned long code = 0;
            const bool hex = digits.StartsWith(wxT("x")) || digits.StartsWith(wxT("X"));
            if ((hex ? digits.Mid(1).ToULong(&code, 16) : digits.ToULong(&code, 10)) &&
                code < 0x110000)
                c = wxUniChar(code);
            i += entity - 1;
        }
        else if (entity == 5 && raw.Mid(i, 5) == wxT("&amp;"))
            i += 4;
        if (c > ' ' && c != 0x7f)
            decoded += c;
    }
    return decoded;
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
            return wxT("<img src=\"") + EscapeAttribute(src) + wxT("\" alt=\"") +
                   EscapeAttribute(alt == tag.attributes.end() ? wxString() : alt->second) +
                   wxT("\">");
        }
    }
    return wxString();
}

bool IsVoid(const wxString& name)
{
    return name == wxT("br") || name == wxT("img");
}

// Index after the end tag of a script or style opened before `from`; the end of the text when it
// is never closed.
size_t SkipRawContent(const wxString& html, size_t from, const wxString& name)
{
    const wxString lower = html.Lower();
    const size_t close = lower.find(wxT("</") + name, from);
    if (close == wxString::npos)
        return html.length();
    const size_t end = lower.find('>', close);
    return end == wxString::npos ? html.length() : end + 1;
}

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
    std::vector<wxString> open;  // allowed elements written and not yet closed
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
            // Closes the innermost open element of that name with everything opened inside it.
            for (size_t k = open.size(); k-- > 0;)
                if (open[k] == tag.name)
                {
                    while (open.size() > k)
                    {
                        out += wxT("</") + open.back() + wxT(">");
                        open.pop_back();
                    }
                    break;
                }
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
            open.push_back(tag.name);
    }
    while (!open.empty())
    {
        out += wxT("</") + open.back() + wxT(">");
        open.pop_back();
    }
    return out;
}
