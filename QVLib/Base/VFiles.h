// Files that must never be seen half written or by another user: the mode of a new file (private
// in a private folder), side files that take a file's place only when whole, a copy made that
// way, folders made private, and syncing a folder so that a rename in it reaches the disk.
#pragma once

#include <wx/string.h>

// The mode a new file at `path` is made with: 0600 when its folder lets no one but its owner in
// (the data folder and its sub-folders), otherwise 0666 (less the process's umask).
int VNewFileMode(const wxString& path);

// Creates a new file beside `path`, named "<path>.part-XXXXXX" (six random letters), with
// VNewFileMode(path), opened for writing; fills `side` and returns its descriptor, or -1 (side
// empty) when none can be made.
int VNewSideFile(const wxString& path, wxString& side);

// Copies `from` to `to` through a side file beside `to`, written through the file seam, synced
// and then renamed over `to`: a copy that fails part-way (a full disk) leaves whatever was at `to`
// as it was and no side file. False, logged under `caller`, on failure.
bool VCopyFileBeside(const wxString& from, const wxString& to, const wchar_t* caller);

// Whether the entry at `path` is a plain file itself: a link, even to one, a folder or any other
// kind of file is not.
bool VIsPlainFile(const wxString& path);

// Makes a folder (with its parents) for its owner only, or puts an existing one of this user
// back to 0700. False when it cannot be made or is not a folder of this user.
bool VMakePrivateFolder(const wxString& folder);

// Takes the group's and others' access from a file or folder of this user (0644 becomes 0600,
// 0755 becomes 0700); symbolic links, other kinds of file and files of others are left alone.
// False when the mode could not be set or the path is none of these.
bool VMakePrivate(const wxString& path);

// Syncs a folder's entries (a rename or a new file in it) to disk through the file seam; the
// result of VSyncFile, or -1 when the folder cannot be opened.
int VSyncFolder(const wxString& folder);
