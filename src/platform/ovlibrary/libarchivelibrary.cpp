/*
 * Loads libarchive at run time and hands out a table of its functions, complete or not at all.
 * LibArchiveLibrary::library() runs openArchiveLibrary() at its first call and keeps the answer,
 * table or null, for the rest of the process. Callers must find library() not null before they use
 * libArchive(), which dereferences it unchecked; unavailable() gives the text for the null case.
 */
#include "libarchivelibrary.h"

#include "ovlibrarylog.h"
#include "runtimelibrary.h"

#include <QDebug>

namespace {
// The ABI the headers describe.
const char archiveLibraryName[] = "libarchive.so.13";

const LibArchiveLibrary *openArchiveLibrary()
{
    // Static, because the pointers in f stay good only while the library is loaded, and f itself
    // is returned by address.
    static RuntimeLibrary library(archiveLibraryName);
    static LibArchiveLibrary f;
    // The chain stops at the first name that fails, so error() below is read right after that
    // failure. A function added to the struct needs its line here too: without one its pointer
    // stays null while library() still succeeds.
    const bool ok = library.isOpen()
                    && library.resolve("archive_entry_filetype", f.entryFiletype)
                    && library.resolve("archive_entry_free", f.entryFree)
                    && library.resolve("archive_entry_hardlink", f.entryHardlink)
                    && library.resolve("archive_entry_new", f.entryNew)
                    && library.resolve("archive_entry_pathname", f.entryPathname)
                    && library.resolve("archive_entry_pathname_utf8", f.entryPathnameUtf8)
                    && library.resolve("archive_entry_set_filetype", f.entrySetFiletype)
                    && library.resolve("archive_entry_set_mtime", f.entrySetMtime)
                    && library.resolve("archive_entry_set_pathname_utf8", f.entrySetPathnameUtf8)
                    && library.resolve("archive_entry_set_perm", f.entrySetPerm)
                    && library.resolve("archive_entry_set_size", f.entrySetSize)
                    && library.resolve("archive_entry_size", f.entrySize)
                    && library.resolve("archive_entry_size_is_set", f.entrySizeIsSet)
                    && library.resolve("archive_entry_symlink", f.entrySymlink)
                    && library.resolve("archive_error_string", f.errorString)
                    && library.resolve("archive_read_data_block", f.readDataBlock)
                    && library.resolve("archive_read_free", f.readFree)
                    && library.resolve("archive_read_new", f.readNew)
                    && library.resolve("archive_read_next_header", f.readNextHeader)
                    && library.resolve("archive_read_open_filename", f.readOpenFilename)
                    && library.resolve("archive_read_set_options", f.readSetOptions)
                    && library.resolve("archive_read_support_filter_none", f.readSupportFilterNone)
                    && library.resolve("archive_read_support_format_zip", f.readSupportFormatZip)
                    && library.resolve("archive_write_close", f.writeClose)
                    && library.resolve("archive_write_data", f.writeData)
                    && library.resolve("archive_write_free", f.writeFree)
                    && library.resolve("archive_write_header", f.writeHeader)
                    && library.resolve("archive_write_new", f.writeNew)
                    && library.resolve("archive_write_open_filename", f.writeOpenFilename)
                    && library.resolve("archive_write_set_format_zip", f.writeSetFormatZip)
                    && library.resolve("archive_write_set_options", f.writeSetOptions)
                    && library.resolve("archive_write_zip_set_compression_deflate", f.writeZipSetCompressionDeflate)
                    && library.resolve("archive_write_zip_set_compression_store", f.writeZipSetCompressionStore);
    // A single missing function gives null for the whole table, so callers test one pointer and
    // not each field.
    if (!ok) {
        qCCritical(lcOVLibrary).noquote() << "No archives can be read or written:" << archiveLibraryName
                                          << "could not be used:" << QString::fromStdString(library.error());
        return nullptr;
    }
    return &f;
}
}

const LibArchiveLibrary *LibArchiveLibrary::library()
{
    // C++ runs this initialiser once, with other threads waiting for it. A null result is kept as
    // well, so a failed load is not tried again in this process.
    static const LibArchiveLibrary *const opened = openArchiveLibrary();
    return opened;
}

const char *LibArchiveLibrary::unavailable()
{
    // Fixed wording, since the loader's own reason goes to the log; the name repeats
    // archiveLibraryName and must change with it.
    return "the archive library libarchive.so.13 cannot be loaded";
}
