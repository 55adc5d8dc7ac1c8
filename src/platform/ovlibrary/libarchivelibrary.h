#pragma once

#include <archive.h>
#include <archive_entry.h>

// The functions of libarchive the archive packer and unpacker call, opened at the first archive:
// most starts read or write none, and the library with its compressors maps and relocates their
// tables as it loads.
struct LibArchiveLibrary
{
    decltype(&archive_entry_filetype) entryFiletype = nullptr;
    decltype(&archive_entry_free) entryFree = nullptr;
    decltype(&archive_entry_hardlink) entryHardlink = nullptr;
    decltype(&archive_entry_new) entryNew = nullptr;
    decltype(&archive_entry_pathname) entryPathname = nullptr;
    decltype(&archive_entry_pathname_utf8) entryPathnameUtf8 = nullptr;
    decltype(&archive_entry_set_filetype) entrySetFiletype = nullptr;
    decltype(&archive_entry_set_mtime) entrySetMtime = nullptr;
    decltype(&archive_entry_set_pathname_utf8) entrySetPathnameUtf8 = nullptr;
    decltype(&archive_entry_set_perm) entrySetPerm = nullptr;
    decltype(&archive_entry_set_size) entrySetSize = nullptr;
    decltype(&archive_entry_size) entrySize = nullptr;
    decltype(&archive_entry_size_is_set) entrySizeIsSet = nullptr;
    decltype(&archive_entry_symlink) entrySymlink = nullptr;
    decltype(&archive_error_string) errorString = nullptr;
    decltype(&archive_read_data_block) readDataBlock = nullptr;
    decltype(&archive_read_free) readFree = nullptr;
    decltype(&archive_read_new) readNew = nullptr;
    decltype(&archive_read_next_header) readNextHeader = nullptr;
    decltype(&archive_read_open_filename) readOpenFilename = nullptr;
    decltype(&archive_read_set_options) readSetOptions = nullptr;
    decltype(&archive_read_support_filter_none) readSupportFilterNone = nullptr;
    decltype(&archive_read_support_format_zip) readSupportFormatZip = nullptr;
    decltype(&archive_write_close) writeClose = nullptr;
    decltype(&archive_write_data) writeData = nullptr;
    decltype(&archive_write_free) writeFree = nullptr;
    decltype(&archive_write_header) writeHeader = nullptr;
    decltype(&archive_write_new) writeNew = nullptr;
    decltype(&archive_write_open_filename) writeOpenFilename = nullptr;
    decltype(&archive_write_set_format_zip) writeSetFormatZip = nullptr;
    decltype(&archive_write_set_options) writeSetOptions = nullptr;
    decltype(&archive_write_zip_set_compression_deflate) writeZipSetCompressionDeflate = nullptr;
    decltype(&archive_write_zip_set_compression_store) writeZipSetCompressionStore = nullptr;

    // Opens the library at the first call (on any thread) and keeps it; null, logged once, when it
    // cannot be opened or lacks a function.
    static const LibArchiveLibrary *library();
    // Why library() is null.
    static const char *unavailable();
};

// The table, once library() is known not to be null.
inline const LibArchiveLibrary &libArchive()
{
    return *LibArchiveLibrary::library();
}
