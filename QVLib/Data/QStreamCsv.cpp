// The CSV rule of every CSV writer of the program: quoted cells with their quotes doubled, "." as
// the decimal mark, and files written beside their target and renamed over it once whole.
#include "QStream.h"

#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"

wxString QStream::CSVCell(const wxString& text)
{
    wxString cell = text;
    cell.Replace(wxT("\""), wxT("\"\""));
    return wxT("\"") + cell + wxT("\",");
}

bool QStream::WriteCSVFile(const wxString& path, const std::function<void(QStream&)>& writeLines,
                           const wchar_t* caller)
{
    const wxString side = path + wxT(".tmp");
    QStream out;
    if (!out.OpenFile(side, QSTREAM_WRITE, QSTREAM_TEXT))
    {
        VMessageBox(QTrans(L"Could not open file for writing to save report"), wxT("Message"),
                    wxOK);
        return false;
    }
    const int decimal = QDecimal;
    QDecimal = '.';
    writeLines(out);
    QDecimal = decimal;
    const bool whole = out.Close(/*syncToDisk=*/true);
    if (QReplaceWithNewFile(side, path, whole, caller))
        return true;
    VMessageBox(QTrans(L"Error writing file"), wxT("Message"), wxOK);
    return false;
}
