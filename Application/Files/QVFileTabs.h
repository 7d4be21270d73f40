// Data files opened in tabs: a native ".qvmx" table file or a BeerXML file is read into
// temporary tables of the main database (table id 100, owning) and shown as a list in a tab of
// its own; nothing is merged. Also the remembered folder of the file dialogs and the progress
// windows of the file work.
#pragma once

#include "QStream.h"

#include <wx/string.h>

#include <vector>

class QData;
class QVDocument;
class VView;
struct VFileDialogAnswer;
class wxProgressDialog;
class wxWindow;

class QVFileTabs
{
public:
    explicit QVFileTabs(QVDocument& document);

    bool DoOpen();                                                        // command 7362
    void DoOpenFileInTab(wxString& path, bool progress, bool backupTab);  // OpenFileInTab's work
    // A ".qvmx" table file into two empty tables (items, folders) of the main database; the item
    // table takes the file's item type. False, with message 8184 shown, when the file cannot be
    // read; both tables are then unchanged.
    bool ReadQVMXTable(wxString& path, QData& items, QData& folders, bool progress);
    bool LoadQVMXFile(wxString& path, QData& items, QData& folders, bool progress);  // + missing
    // Turns the nested tables of a loaded recipe table into folder records under `parentKey`;
    // `loaded` ends empty.
    void ConvertQVMXFolders(QData& items, QData& folders, QData& loaded, int parentKey);
    // Nested tables take the item type of the table they sit in; a recipe table loses every item
    // that is not a recipe.
    static void SetSubTableIds(QData& table);
    // A BeerXML file into `table`, whose item type then follows the root element. A file of
    // several roots (another program's whole data file) gives its roots of one kind one table:
    // each kind after the first gets a new table of `table`'s database, of the type its roots
    // name, appended to `moreRoots` (the caller owns them) in the order the kinds first come;
    // without `moreRoots` a file of several kinds is refused. `roots`, when given, counts the
    // file's roots. False, with no further table left, when the file cannot be opened or any root
    // is cut or broken.
    bool LoadBeerXMLTable(QData& table, wxString& path, wxWindow* progress,
                          std::vector<int>* moreRoots = nullptr, int* roots = nullptr);
    // The tab of a file's table (and folder table, freed unless the items are recipes), titled
    // "File: " and `title`, or a backup tab; the tab owns both tables from here on (freed at once
    // when no tab can be made). A tab that is not of the whole file is never written back.
    VView* LaunchFileTableTab(QData& items, QData& folders, const wxString& path, wxString title,
                              bool xml, bool backupTab, bool wholeFile);
    // The folder the next file dialog opens in (never one that does not exist), and remembering
    // the folder a dialog closed in (only an existing one). Option 8242 is the remembered
    // folder's one home, in this run and the next.
    static wxString SetupGDirectory();
    static void SaveGDirectory(const wxString& folder);
    // A file dialog titled with the menu name of `command`, opening in the remembered folder and
    // remembering the folder it closed in, also after Cancel; true when a file was chosen. `name`
    // is the file name offered at first, `filterIndex` the row of the wildcard shown at first.
    static bool AskFile(int command, const wxString& wildcard, bool save, wxWindow* parent,
                        VFileDialogAnswer& answer, const wxString& name = wxString(),
                        int filterIndex = 0);
    // A progress window over the main frame, titled `title` and telling text `messageId`.
    wxProgressDialog* NewProgress(const wchar_t* title, int messageId);
    static void CloseProgress(wxProgressDialog* dialog);  // to its end and destroyed; null-safe

private:
    // Message 8184, with the element and line where the last read stopped when it names one.
    void ShowUnreadable() const;

    QVDocument& m_doc;
    QXMLFault m_fault;  // where the last refused read stopped
};
