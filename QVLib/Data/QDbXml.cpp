// The whole-database XML reader of the in-memory database: a "Database" element holding one
// element per registered top table, read in the native XML form, and the next record key.
#include "QDb.h"

#include "QData.h"
#include "QStream.h"
#include "VGlobals.h"

#include <exception>

bool QDb::ReadDb(const wchar_t* path)
{
    QStream stream;
    if (!path || !stream.OpenFile(path, QSTREAM_READ, QSTREAM_XML))
        return false;
    return ReadDb(stream);
}

bool QDb::ReadDb(QStream& stream)
{
    wxString tag;
    if (!QData::ReadToXMLStart(stream, wxT("Database"), tag))
    {
        DLog(wxT("QDb::ReadDb: no Database element"));
        return false;
    }
    try
    {
        return ReadNativeXML(stream, wxT("Database"));
    }
    catch (const std::exception& error)
    {
        DLog(wxT("QDb::ReadDb: %s"), wxString::FromUTF8(error.what()));
        return false;
    }
}

bool QDb::ReadNativeXML(QStream& stream, const wxString& endName)
{
    bool ok = stream.IsOpened() && stream.IsReading();
    QV_ASSERT(ok, wxT("QDb"));
    if (!ok)
        return false;
    int mode = 0;
    wxString tag, text;
    for (;;)
    {
        int token = stream.ReadXMLToken(tag, text, mode);
        if (token == QXML_EOF)
        {
            DLog(wxT("QDb::ReadNativeXML: the input ended inside <%s>"), endName);
            return false;
        }
        tag.Replace(wxT("-"), wxT(" "));
        // An unknown element is not skipped as a whole: tables inside it are still found.
        if (token == QXML_START)
        {
            if (!HasTableNamed(tag.wc_str()))
                continue;
            QData table(this, GetTableNamed(tag.wc_str()));
            if (!table.ReadNativeXML(stream, tag))
                return false;
            continue;
        }
        if (tag == wxT("_BaseKey") && !RaiseRecordKey(ToInt(text)))
            DLog(wxT("QDb::ReadNativeXML: next record key %s refused"), text);
        if (tag == endName)
            return true;
    }
}
