// The native XML form of records and tables (.qvmx files): the writers, the reader of native and
// other programs' XML, one-record files, and the folder keys and table moves that go with files.
// Values travel as their storage texts; names are written with every blank as "-".
#include "QData.h"

#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QStream.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <wx/filefn.h>
#include <wx/window.h>

#include <exception>
#include <vector>

// ---- Names ------------------------------------------------------------------------------------

wxString QData::XMLName(const wxString& name)
{
    wxString out(name);
    out.Replace(wxT(" "), wxT("-"));
    return out;
}

wxString QData::NameFromXML(const wxString& tag)
{
    wxString out(tag);
    out.Replace(wxT("-"), wxT(" "));
    return out;
}

void QData::GetXMLLabel(int fieldId, wxString& label) const
{
    if (const QField* f = DeclaredField(fieldId))
        label = XMLName(f->m_name);
}

// ---- Writing ----------------------------------------------------------------------------------

bool QData::WriteNativeXML(QStream& stream, bool ownElement, bool showProgress)
{
    bool ok = IsValid() && stream.IsOpened() && stream.IsWriting();
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return false;
    m_schema->RunExportHook(*this);
    const wxString element = XMLName(m_schema->GetName());
    if (ownElement)
        stream.StartXMLTag(element);
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const QField* f = m_schema->GetFieldNum(i);
        // "_PERMID_" is a system field, but files keep it: it addresses items in change logs.
        if (!f->IsVirtual() || f->m_id == F_PERMID)
            WriteXMLValue(stream, *f, showProgress);
    }
    if (ownElement)
        stream.EndXMLTag(element);
    return true;
}

void QData::WriteXMLValue(QStream& stream, const QField& f, bool showProgress)
{
    const wxString label = XMLName(f.m_name);
    if (IsTable() && f.m_id == F_TDATA)
    {
        WriteXMLItems(stream, showProgress);
        return;
    }
    if (f.IsObject())
    {
        stream.StartXMLTag(label);
        QData sub(m_db, GetInt(f.m_id));
        if (sub.IsValid())
            sub.WriteNativeXML(stream, /*ownElement=*/false, /*showProgress=*/false);
        stream.EndXMLTag(label);
        return;
    }
    wxString value;
    if (f.m_id == F_PERMID)
        value = QIntToString(GetPermId());
    else if (f.GetType() != QFIELD_BLOB)
        GetField(f.m_id, value, QV_TEXT_STORAGE);
    stream.WriteXMLField(label, value);
}

void QData::WriteXMLItems(QStream& stream, bool showProgress)
{
    stream.StartXMLTag(wxT("Data"));
    const int count = TItemCount();
    for (int i = 0; i < count; ++i)
    {
        QData item(m_db, TGetItem(i));
        if (item.IsValid())
            item.WriteNativeXML(stream, /*ownElement=*/true, /*showProgress=*/false);
        if (showProgress)
            stream.UpdateProgress(i, count);
    }
    stream.EndXMLTag(wxT("Data"));
}

bool QData::WriteTable(QStream& stream)
{
    bool ok = IsTable() && stream.IsOpened() && stream.IsWriting();
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return false;
    const wxString root = XMLName(TGetXMLName());
    stream.StartXMLTag(root);
    ok = WriteNativeXML(stream, /*ownElement=*/false, /*showProgress=*/true);
    stream.EndXMLTag(root);
    return ok;
}

bool QData::WriteTableFile(const wxString& path, wxWindow* window)
{
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_XML))
    {
        DLog(wxT("QData::BaseSaveTable: cannot open %s"), path);
        if (window)
            window->Destroy();
        return false;
    }
    if (window)
        stream.SetProgressGauge(window, /*flag=*/false);
    bool ok = WriteTable(stream);
    // A file that is not wholly on the disk is no success: the last flush, the sync and the
    // close must all work.
    return stream.Close(/*syncToDisk=*/true) && ok;
}

bool QData::BaseSaveTable(const wxString& path, wxWindow* window)
{
    if (!WriteTableFile(path, window))
        return false;
    TSetDirty(false);
    return true;
}

bool QData::SaveTable(const wxString& path, wxWindow* window)
{
    if (!IsTable() || path.empty())
        return false;
    // Written beside the old file and renamed over it: a full disk or a crash keeps the old file.
    const wxString temporary = path + wxT(".tmp");
    if (!QReplaceWithNewFile(temporary, path, WriteTableFile(temporary, window),
                             wxT("QData::SaveTable")))
        return false;
    TSetDirty(false);
    return true;
}

bool QData::WriteOneItem(const wxString& path, const wxString& rootName)
{
    if (!IsValid() || path.empty() || rootName.empty())
        return false;
    const wxString temporary = path + wxT(".tmp");
    QStream stream;
    bool written = stream.OpenFile(temporary, QSTREAM_WRITE, QSTREAM_XML);
    if (written)
    {
        stream.StartXMLTag(rootName);
        written = WriteNativeXML(stream, /*ownElement=*/false, /*showProgress=*/false);
        stream.EndXMLTag(rootName);
        written = stream.Close(/*syncToDisk=*/true) && written;
    }
    return QReplaceWithNewFile(temporary, path, written, wxT("QData::WriteOneItem"));
}

// ---- Reading ----------------------------------------------------------------------------------
// The reader runs token by token. It keeps the names of the elements open inside the record that
// are not read by a nested reader (plain fields and unknown elements); the record ends at its own
// end tag once none is open. Input that ends first, or an end tag that does not close the
// innermost open element, fails the read: a cut or broken file must never count as read.

bool QData::ReadNativeXML(QStream& stream, const wxString& endName)
{
    bool ok = IsValid() && stream.IsOpened() && stream.IsReading();
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return false;
    const wxString end = endName.empty() ? m_schema->GetName() : endName;
    const bool nonNative = stream.IsNonNativeXML();
    std::vector<wxString> open;  // innermost last; the stream bounds how deep elements nest
    int mode = 0;
    wxString tag, text;
    for (;;)
    {
        int token = stream.ReadXMLToken(tag, text, mode);
        if (token == QXML_EOF)
        {
            DLog(wxT("QData::ReadNativeXML: the input ended inside <%s>"), end);
            stream.NoteFault(open.empty() ? end : open.back());
            return false;
        }
        const wxString name = NameFromXML(tag);
        if (token == QXML_START)
        {
            int read = ReadXMLChild(stream, name, nonNative);
            if (read < 0)
                return false;
            if (read == 0)
                open.push_back(name);
            continue;
        }
        if (token != QXML_END)
            continue;
        // Names are matched without case everywhere else, so "<NAME>...</Name>" of a hand-edited
        // file closes its element too.
        const wxString& innermost = open.empty() ? end : open.back();
        if (name.CmpNoCase(innermost) != 0)
        {
            DLog(wxT("QData::ReadNativeXML: </%s> does not close <%s> in <%s> (line %d)"), name,
                 innermost, end, stream.GetLineNumber());
            stream.NoteFault(innermost);
            return false;
        }
        if (open.empty())
            return true;
        // The start tag names the field: the end tag may spell it in another case.
        const wxString field = open.back();
        open.pop_back();
        SetXMLText(field, text, nonNative, /*ownField=*/open.empty());
    }
}

int QData::ReadXMLChild(QStream& stream, const wxString& name, bool nonNative)
{
    if (nonNative && IsTable())
    {
        QSchema* type = m_db->GetSchema(name.wc_str());
        if (!type)
            type = m_db->GetSchema(name.Upper().wc_str());
        if (!type)
            return 0;
        return ReadXMLItem(stream, m_db->NewItem(type->GetSchemaId()), name) ? 1 : -1;
    }
    const QField* f = nonNative ? NonNativeField(name) : nullptr;
    if (!f || !f->IsObject())
        f = m_schema->GetFieldNamed(name);
    if (f && f->IsObject() && !f->IsVirtual())
        return ReadXMLSubRecord(stream, *f, name) ? 1 : -1;
    if (IsTable() && name == wxT("Data"))
        return ReadTableData(stream) ? 1 : -1;
    return 0;
}

const QField* QData::NonNativeField(const wxString& name) const
{
    const wxString lower = name.Lower();
    if (int id = m_schema->GetXMLFieldNamed(lower))
        return DeclaredField(id);
    if (const QField* f = m_schema->GetFieldNamed(name))
        return f;
    return m_schema->GetFieldNamed(lower);
}

bool QData::ReadXMLSubRecord(QStream& stream, const QField& f, const wxString& name)
{
    QData sub(m_db, GetInt(f.m_id));
    if (!sub.IsValid())
    {
        SetInt(f.m_id, NewSubRecord(&f));
        sub.Attach(m_db, GetInt(f.m_id));
    }
    if (!sub.ReadNativeXML(stream, name))
        return false;
    sub.GetSchema()->RunImportHook(sub);
    return true;
}

bool QData::ReadXMLItem(QStream& stream, int itemId, const wxString& name)
{
    QData item(m_db, itemId);
    if (!item.IsValid())
        return false;
    if (!item.ReadNativeXML(stream, name))
    {
        item.Free();
        return false;
    }
    item.GetSchema()->RunImportHook(item);
    BaseTAdd(itemId);
    return true;
}

void QData::SetXMLText(const wxString& name, wxString& text, bool nonNative, bool ownField)
{
    // An element nested in an unknown one (the name of a mash step or of a brewing instruction
    // inside a recipe read from another program's file) is not a field of this record, whatever
    // its name: neither the import function nor the field lookup sees it. An import function may
    // rename the element (the tables lower-case it): the field goes by that name.
    if (!ownField)
        return;
    QXMLImportFunc import = m_schema->GetXMLImportFunc();
    wxString tag(name);
    if (nonNative && import && import(*this, tag, text))
        return;
    const QField* f = m_schema->GetFieldNamed(tag);
    if (!f)
        return;
    const int id = f->m_id;
    if (IsBookkeepingField(GetType(), id))
        return;
    if (id == F_PERMID)
        SetPermId(ToInt(text));
    else if (!f->IsVirtual() && !f->IsObject())
        SetField(id, text, QV_TEXT_STORAGE);
}

bool QData::ReadToXMLStart(QStream& stream, const wxString& name, wxString& tag)
{
    int mode = 0, token;
    wxString text;
    do
        token = stream.ReadXMLToken(tag, text, mode);
    while (token != QXML_EOF && !(token == QXML_START && (name.empty() || tag == name)));
    return token == QXML_START;
}

bool QData::ReadTableData(QStream& stream)
{
    int mode = 0;
    wxString tag, text;
    for (;;)
    {
        int token = stream.ReadXMLToken(tag, text, mode);
        if (token == QXML_EOF)
        {
            DLog(wxT("QData::ReadTableData: the input ended inside <Data>"));
            stream.NoteFault(wxT("Data"));
            return false;
        }
        if (token == QXML_END && tag == wxT("Data"))
            return true;
        if (token != QXML_START)
            continue;
        // An item's element is its record type's name with blanks written as "-": the name is
        // looked up as written first (a type may have "-" in its own name), then with blanks.
        int itemId = 0;
        const wxString name = NameFromXML(tag);
        QSchema* type = m_db->GetSchema(tag.wc_str());
        if (!type)
            type = m_db->GetSchema(name.wc_str());
        if (tag == wxT("Table"))
            itemId = m_db->NewItem(RT_TABLE);
        else if (type)
            itemId = m_db->NewItem(type->GetSchemaId());
        if (itemId && !ReadXMLItem(stream, itemId, name))
            return false;
    }
}

bool QData::ReadTable(QStream& stream, wxString& rootName)
{
    bool ok = IsTable() && stream.IsOpened() && stream.IsReading();
    QV_ASSERT(ok, wxT("QData"));
    if (!ok)
        return false;
    QData scratch = NewScratchTable();
    if (!scratch.ReadTableRoot(stream, rootName))
    {
        scratch.Free();
        return false;
    }
    TakeTable(scratch);
    return true;
}

bool QData::ReadTableRoot(QStream& stream, wxString& rootName)
{
    const bool logging = THasTxLogging();
    const wxString txPath = GetString(F_TXPATH);
    wxString tag;
    if (!ReadToXMLStart(stream, wxEmptyString, tag))
    {
        DLog(wxT("Problem reading table - starting token not found- possibly incomplete file"));
        return false;
    }
    rootName = NameFromXML(tag);
    bool read = false;
    try
    {
        read = ReadNativeXML(stream, rootName);
    }
    catch (const std::exception& error)
    {
        DLog(wxT("QData::ReadTable: %s"), wxString::FromUTF8(error.what()));
        read = false;
    }
    TSetDirty(false);
    TEnableTxLogging(logging);
    SetString(F_TXPATH, txPath);
    SetInt(F_TXTABLE, 0);
    return read;
}

// A table read from a file is first read into a scratch table that starts as a copy of this
// table's own fields, so that a file that breaks off leaves this table as it was.
QData QData::NewScratchTable()
{
    QData scratch(m_db, m_db->New(RT_TABLE));
    scratch.CopyTableFields(*this);
    scratch.SetInt(F_TOWNDATA, 1);  // a failed read frees what it made...
    scratch.SetInt(F_TXTABLE, 0);   // ...and nothing of this table's
    return scratch;
}

void QData::CopyTableFields(QData& source)
{
    for (int i = 0; i < m_schema->GetNFields(); ++i)
    {
        const int id = m_schema->GetFieldNum(i)->m_id;
        if (id != F_TDATA && id != F_TSIZE && id != F_TOWNDATA && id != F_TID &&
            !m_schema->GetFieldNum(i)->IsVirtual())
            CopyField(source, id);
    }
    SetPermId(source.GetPermId());
}

void QData::TakeTable(QData& scratch)
{
    CopyTableFields(scratch);
    const int count = scratch.TItemCount();
    for (int i = 0; i < count; ++i)
        BaseTAdd(scratch.TGetItem(i));
    scratch.TEmpty(/*unlink=*/true);
    scratch.SetInt(F_TXTABLE, 0);  // the change log now belongs to this table
    scratch.Free();
}

bool QData::ReadOneItem(const wxString& path, const wxString& elementName)
{
    QStream stream;
    if (!IsValid() || elementName.empty() || !stream.OpenFile(path, QSTREAM_READ, QSTREAM_XML))
        return false;
    wxString tag;
    if (!ReadToXMLStart(stream, elementName, tag))
        return false;
    // A table is read as a table file is: into a scratch table that owns what it reads until
    // the read is whole, then handed its items (copying the scratch would leave its blocks).
    const bool table = IsTable();
    QData scratch = table ? NewScratchTable() : QData(m_db, New());
    bool read = false;
    try
    {
        read = scratch.ReadNativeXML(stream, NameFromXML(elementName));
    }
    catch (const std::exception& error)
    {
        DLog(wxT("QData::ReadOneItem: %s"), wxString::FromUTF8(error.what()));
        read = false;
    }
    if (read && table)
    {
        TakeTable(scratch);
        return true;
    }
    if (read)
    {
        Copy(scratch);
        SetPermId(scratch.GetPermId());
    }
    scratch.Free();
    return read;
}

// ---- Folders and moves ------------------------------------------------------------------------

int QData::GetFolderId()
{
    if (int cloudId = GetInt(F_CLOUDID); cloudId > 0)
        return cloudId;
    if (int permId = GetPermId(); permId > 0)
        return permId;
    return GetId();
}

int QData::GetParentFolderId()
{
    return GetInt(IsFolder() ? FOLDER_PARENT_FIELD : ITEM_PARENT_FIELD);
}

void QData::SetParentFolderId(int id)
{
    SetInt(IsFolder() ? FOLDER_PARENT_FIELD : ITEM_PARENT_FIELD, id);
}

void QData::TMoveTable(QData& source)
{
    TEmpty(/*unlink=*/false);
    for (int i = source.TItemCount() - 1; i >= 0; --i)
    {
        BaseTAdd(source.TGetItem(i));
        source.TUnlinkItem(i);
    }
}
