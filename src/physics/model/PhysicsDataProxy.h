#pragma once
// PhysicsDataProxy ("physicsDataProxy"): the undo history of the bench, the
// store of experiment files <storage>/<user id>/<name>.noteVO and the
// equipment catalogue (static, loaded by the first EXPERIMENT_XML() of a run
// and kept until the run ends). Snapshots
// are Values: they go into and come out of the history as copies, so nothing
// the bench changes later reaches a recorded state.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "physics/data/ExperimentData.h"
#include "platform/core/Value.h"
#include "platform/mvc/Proxy.h"
#include "platform/runtime/IoResult.h"
#include "platform/runtime/WriteQueue.h"

namespace physics {

class PhysicsDataProxy : public platform::mvc::Proxy {
 public:
  static constexpr const char* NAME = "physicsDataProxy";
  static constexpr const char* EXTENSION_NAME = "noteVO";
  // The file is written this long after the save, in ms.
  static constexpr double kSaveDelayMs = 10;

  PhysicsDataProxy();

  // A new deep copy of the catalogue on every call (the first call loads
  // it): root > menu (name, ename) > items named by their group.
  static std::shared_ptr<pugi::xml_document> EXPERIMENT_XML();

  // Scene snapshots, oldest first; the last is the bench after the latest
  // recorded change (at most ExperimentData::kHistoryLimit).
  std::vector<platform::core::Value> undoArray;
  // Undone snapshots; the next to redo is last.
  std::vector<platform::core::Value> restoreArray;
  // The base: the state the user started from, which undo never goes past.
  // The opened experiment, or the latest state a full undoArray pushed out;
  // null: the empty bench.
  platform::core::Value undoArrayShift = platform::core::Value::null();

  // Called with the reason when a save could not be written (after the
  // failure went to the log): the shell shows its failure prompt here.
  std::function<void(const std::string& reason)> onSaveFailed;
  // Told the title of an experiment once its file is written.
  std::function<void(const std::string& title)> onSaved;

  // Empties both lists and the base state.
  void disposeRestoreArrayAndUndoArray();
  // An experiment was opened onto the bench with its history in place: the
  // opened bench becomes the base of an empty history, else the latest
  // state (when it is not that already), so it is always one undo away.
  void baseHistoryOn(const platform::core::Value& openedBench);

  // Writes the record as <name>.noteVO in the user's folder kSaveDelayMs
  // later, replacing an older file atomically. The name is the current
  // ExperimentData::NAME and the bytes are encoded now, so a new or opened
  // experiment inside the delay does not change what this save writes.
  // False (and onSaveFailed) at once when the name or the record cannot be
  // written; a failing write reports through onSaveFailed when it happens.
  bool saveExperimentData(const ExperimentData& experimentData, int userId);
  // Writes at once every save still waiting for its delay or for the disk,
  // and tells their outcomes: the program is ending, and a save made just
  // before must not be lost.
  void flushPendingSaves();
  // Waits for the saves handed to the disk and tells their outcomes now
  // rather than on a later frame.
  void settleWrites();
  // Writes one save's file: by default the storage folder's atomic write.
  // Runs on the writer's thread.
  using Writer = std::function<platform::runtime::IoResult(const std::string& path,
                                                            const std::vector<std::uint8_t>& bytes)>;
  void setWriter(Writer writer) { writer_ = std::move(writer); }
  // How often a frame looks for finished writes, in ms.
  static constexpr double kWritePollMs = 1;
  // The user's experiment of that name; null when it is missing, unreadable,
  // not an experiment or the name is no valid name.
  std::shared_ptr<ExperimentData> getExperimentData(int userId, const std::string& experimentName) const;
  // Every file of the user's folder (created when missing) whose extension is
  // exactly "noteVO", in the storage's order: a file holding another value
  // gives a null entry, one that cannot be decoded none. As `summaries`, each
  // record keeps only its name, texts and picture size: what a list of many
  // saves shows before it reads a picture or opens a bench.
  std::vector<std::shared_ptr<ExperimentData>> getExperimentDataVector(int userId,
                                                                       bool summaries = false) const;
  // The experiment in the file at any path the user gave; null when the file
  // is missing, cannot be decoded or holds another value.
  static std::shared_ptr<ExperimentData> loadExperimentData(const std::string& path);
  // Deletes the user's file of that name when it exists; true when a file
  // was deleted. Only files inside the user's folder are touched.
  bool deleteExperimentData(const std::string& experimentDataName, int userId);

  // The experiment in the bytes of a file: none for anything else.
  static std::optional<ExperimentData> decode(const std::vector<std::uint8_t>& bytes);
  // The record's file bytes; none when it cannot be encoded.
  static std::optional<std::vector<std::uint8_t>> encode(const ExperimentData& experimentData);

 private:
  // The user's folder relative to the storage folder: "<user id>".
  static std::string getExperimentDataPath(int userId);
  void reportSaveFailure(const std::string& reason) const;
  void runPendingSave(std::uint64_t id);
  // A save's file goes to the writer's thread; its outcome comes back to
  // the frame through pollWrites().
  void handToWriter(std::uint64_t id, std::string path, std::vector<std::uint8_t> bytes, std::string title);
  void pollWrites();
  void schedulePoll();
  // Reads and deletes wait for the writes in flight: they see the saved file.
  void awaitWrites() const;

  // Saves waiting for their delay, oldest first, by number.
  std::vector<std::pair<std::uint64_t, std::function<void(PhysicsDataProxy&)>>> pendingSaves_;
  std::uint64_t lastSave_ = 0;
  // The paths of the saves whose outcome is not yet known: a new name takes
  // none of them.
  std::vector<std::pair<std::uint64_t, std::string>> pendingPaths_;
  Writer writer_;
  // Made by the first save handed to the disk; ends (after its writes)
  // with the store.
  std::unique_ptr<platform::runtime::WriteQueue> writes_;
  std::uint64_t pollTimer_ = 0;
  // How many names after the clock's a new experiment tries.
  static constexpr int kMaxNameTries = 1000;
};

}  // namespace physics
