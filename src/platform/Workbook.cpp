#include "platform/Workbook.h"
#include "platform/ErrorText.h"

#include "platform/WorkFile.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The library names no system error; a small write beside the target
// finds the one that stopped it (a full disk, a read-only one).
int workbookWhyNotWritten(const std::string& work)
{
    const int fd = CreateFresh(work);
    if (fd < 0)
        return errno;
    static const char probe[4096] = {};
    int err = 0;
    if (::write(fd, probe, sizeof probe) != static_cast<ssize_t>(sizeof probe) || ::fsync(fd) != 0)
        err = errno;
    ::close(fd);
    ::unlink(work.c_str());
    NoteWorkGone(work);
    return err;
}

} // namespace

WorkbookResult WriteWorkbook(const std::string& path, const WorkbookTable& t, std::string* error, int* err)
{
    const std::string work = WorkFile::PathFor(path);
    auto fail = [&](const std::string& why, int systemError = -1) {
        std::remove(work.c_str());
        NoteWorkGone(work);
        if (error)
            *error = why;
        if (err)
            *err = systemError >= 0 ? systemError : workbookWhyNotWritten(work);
        return WorkbookResult::Failed;
    };
    // a pipe, device or folder at the name (or where its link points) stays
    if (const FileAt at = WhatLiesAt(path); const int special = KindRefusal(at.kind))
        return fail(ErrorText(at.path, special), special);
    // a folder that takes no new file is known before any row is made
    if (const int fd = CreateFresh(work); fd < 0)
        return fail("cannot create " + work, errno);
    else
        ::close(fd);
    // Rows go out in order, so the sheet streams to disk instead of being
    // held in memory; strings are then stored inline.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // the library opens the work file by its name: a link planted there goes first
    const int made = CreateFresh(work);
    if (made < 0) {
        const int e = errno;
        return fail(ErrorText(work, e), e);
    }
    ::close(made);
    lxw_workbook* book = workbook_new_opt(work.c_str(), &options);
    if (!book)
        return fail("cannot create " + work);
    lxw_worksheet* sheet = workbook_add_worksheet(book, t.sheetName.c_str());
    if (!sheet) {
        workbook_close(book);
        return fail("cannot add the sheet");
    }
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    auto line = [&](lxw_row_t r, const std::vector<std::string>& cells, lxw_format* f) {
        for (size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty()
                && worksheet_write_string(sheet, r, static_cast<lxw_col_t>(c), cells[c].c_str(), f) != LXW_NO_ERROR)
                return false;
        return true;
    };
    bool ok = line(0, t.captions, bold);
    std::vector<std::string> cells;
    lxw_row_t next = 1;
    for (int r = 1; ok && r <= t.rows; ++r, ++next) {
        cells.assign(t.captions.size(), std::string());
        if (t.row)
            t.row(r, cells);
        ok = line(next, cells, nullptr);
        if (ok && t.progress && !t.progress(r, t.rows)) {
            workbook_close(book);
            std::remove(work.c_str());
            return WorkbookResult::Cancelled;
        }
    }
    if (ok && !t.footers.empty())
        ok = line(next, t.footers, bold);
    errno = 0;
    const lxw_error closed = workbook_close(book);
    // the zip is written by the close: its failed write left its error
    const int closeErrno = errno;
    if (!ok)
        return fail("cannot write a cell");
    if (closed != LXW_NO_ERROR)
        return closeErrno != 0 ? fail(ErrorText(path, closeErrno), closeErrno)
                               : fail(std::string("cannot write ") + path + ": " + lxw_strerror(closed));
    if (!syncFile(work))
        return fail("cannot write " + path);
    // what lies at the name asked of its folder at the rename: a pipe or
    // link put there while the rows were written is not renamed over
    const std::string real = LinkTarget(path);
    std::string name;
    const int folder = OpenFolderOf(real, &name);
    if (folder < 0) {
        const int why = errno;
        return fail("cannot replace " + path, why);
    }
    const Placed placed = PlaceInFolder(AT_FDCWD, work, folder, name);
    ::close(folder);
    const std::string& there = placed.linkedTo.empty() ? real : placed.linkedTo;
    if (placed.err != 0)
        return fail(KindRefusal(placed.kind) != 0 ? ErrorText(there, placed.err, placed.kind) : "cannot replace " + path,
                    placed.err);
    NoteWorkGone(work);
    NoteMadeFile(there, true);
    return WorkbookResult::Written;
}

} // namespace platform
