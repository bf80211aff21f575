#pragma once
// Backup pair of the current tip list (TipListSides: bak and in0) before an
// operation that deletes rows, and its restore (RESET). The names come from
// TipListSides, so no backup name is ever the list or its companion file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modFunc {

// Paths beside a list: the backup of the list, of its companion file and the
// survivor file of a filter run.
std::string BackupPath(const std::string& listPath);
std::string BackupIniPath(const std::string& listPath);
std::string FilterTempPath(const std::string& listPath);

// Copies the current list and its companion file to the backup pair; the list
// itself is never changed. True when the pair is complete (the .bak holds
// every byte of the list); false with the text of the kBackupTitel box in
// `failure`, and false with none when no list file exists.
bool BackupTipList(std::string* failure);
inline constexpr const char* kBackupTitel = "Backup-Fehler";

// Puts the backup pair back over the current list and its companion file;
// reload (-1) shows the restored list in the main window. The pair is
// removed only after both files are back; false with the text of the
// kResetTitel box (the system's reason in it) in `failure` when either could
// not be restored, the pair kept; false with none when no list is open.
bool RestoreTipList(int16_t reload, std::string* failure);
inline constexpr const char* kResetTitel = "RESET-Fehler";

// The backup files whose restore failed in this run, for the clean-up at
// program end to keep.
std::vector<std::string> UnrestoredBackups();

// Keeps the backup pair of the list (and marks it on disk) until a RESET
// succeeds or a new backup replaces it: a pass left the list partly changed.
void KeepBackupPair(const std::string& listPath, const std::string& iniPath);

// Whether the backup pair of the list is kept for a RESET (KeepBackupPair, or
// a RESET that failed).
bool BackupPairKept(const std::string& listPath);

// Removes the backup pair of the list and its mark: made for a pass that
// failed and left the list and its companion file as they were, it would
// bring back nothing, and no box may promise it.
void DropBackupPair(const std::string& listPath, const std::string& iniPath);

// The end of a change that made the backup pair of the list, the earlier
// pair held aside meanwhile. A change that left list or companion changed
// (`changed`, or its pair kept for a RESET) keeps its pair and the earlier
// one goes; else its pair goes and the earlier one is back, marks and all,
// and false tells the caller to forget what the change noted of it.
bool SettleBackupOfChange(const std::string& listPath, const std::string& iniPath, bool changed);

// A restore stopped by a kill (its journal left beside the list) is done
// again from the backup pair, so the list and its companion file are the
// restored pair. True when nothing was left to do or the pair is back; false
// with a message otherwise.
bool FinishInterruptedRestore(const std::string& listPath, const std::string& iniPath, std::string* error = nullptr);

// Whether the list has a backup pair a RESET may use: written whole (the
// list's backup after the companion's, both noted complete by MadeFiles).
bool BackupPairComplete(const std::string& listPath, const std::string& iniPath = {});

// The same for the current list.
bool TipListBackupExists();

// The main window's part of a restore with reload (enable the count list,
// refill the grid and the filter sums).
void SetRestoreReloadHook(std::function<void()> hook);

} // namespace modFunc
