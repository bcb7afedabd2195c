/*
 * Stores experiments as AMF3 files in one folder per user id and keeps the undo history in step
 * with an opened experiment. A save passes through stages: its name and bytes are fixed during the
 * call, a timer callback hands them to the write queue, and a repeating poll brings the outcome
 * back to the handlers. The save's id links these stages, and its path stays in pendingPaths_
 * until the outcome is known, so that choosing a name also sees files that are not on disk yet.
 * Reads and deletes in a user's folder first wait for the writes already handed to the queue.
 */
#include "physics/model/PhysicsDataProxy.h"

#include <algorithm>
#include <charconv>

#include "physics/logging/Printer.h"
#include "physics/model/catalogue/EquipmentCatalogue.h"
#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/Files.h"

namespace physics {

using platform::core::Value;
using platform::runtime::AppFolders;
using platform::runtime::IoResult;

namespace {

platform::core::Amf3ClassRegistry& aliases() {
  auto& registry = platform::core::Amf3ClassRegistry::current();
  // Start-up registers the alias; a store used before it still reads its files.
  if (!registry.isRegistered(ExperimentData::kClassName))
    registry.registerClassAlias(ExperimentData::kClassName);
  return registry;
}

std::string fileName(const std::string& name) { return name + "." + PhysicsDataProxy::EXTENSION_NAME; }

}  // namespace

PhysicsDataProxy::PhysicsDataProxy() : Proxy(NAME) {}

std::shared_ptr<pugi::xml_document> PhysicsDataProxy::EXPERIMENT_XML() { return EquipmentCatalogue::copy(); }

void PhysicsDataProxy::disposeRestoreArrayAndUndoArray() {
  undoArray.clear();
  restoreArray.clear();
  undoArrayShift = Value::null();
}

// For illustration, with a limit of 3 and the history A, B, C, opening bench D gives B, C, D and
// makes A the base. Opening C instead changes nothing, since it already is the latest state.
void PhysicsDataProxy::baseHistoryOn(const Value& openedBench) {
  if (undoArray.empty()) {
    undoArrayShift = openedBench;
    return;
  }
  // A saved history whose latest state is not the saved bench (the bench
  // moved on after its last recording): the opened bench becomes the
  // latest state, as a recording would make it, so that a change and its
  // undo come back to it.
  if (undoArray.back() == openedBench) return;
  // The undone states followed on from the former latest state, so a redo after this push would
  // jump to a state that does not follow the opened bench.
  restoreArray.clear();
  undoArray.push_back(openedBench);
  if (undoArray.size() > ExperimentData::kHistoryLimit) {
    // The oldest state moves into the base before its slot is erased, so the base stays the direct
    // predecessor of the first entry and undo skips no state.
    undoArrayShift = std::move(undoArray.front());
    undoArray.erase(undoArray.begin());
  }
}

std::string PhysicsDataProxy::getExperimentDataPath(int userId) { return std::to_string(userId); }

// Gives nullopt both for bytes that are no AMF3 value and for a value that is no experiment.
// getExperimentDataVector decodes in two steps itself because it has to tell these cases apart.
std::optional<ExperimentData> PhysicsDataProxy::decode(const std::vector<std::uint8_t>& bytes) {
  auto value = platform::core::amf3::decode(bytes.data(), bytes.size(), aliases());
  if (!value) return std::nullopt;
  return ExperimentData::fromValue(*value);
}

// Drops the encoder's error text; saveExperimentData calls the encoder directly because it reports
// that text.
std::optional<std::vector<std::uint8_t>> PhysicsDataProxy::encode(const ExperimentData& experimentData) {
  return platform::core::amf3::encode(experimentData.toValue(), aliases());
}

void PhysicsDataProxy::reportSaveFailure(const std::string& reason) const {
  Printer::print("PhysicsDataProxy", "the experiment could not be saved:", reason);
  if (onSaveFailed) onSaveFailed(reason);
}

// True means the save was accepted, not that the file exists: a write that fails later is reported
// through onSaveFailed only.
bool PhysicsDataProxy::saveExperimentData(const ExperimentData& experimentData, int userId) {
  std::string name = ExperimentData::NAME();
  if (!ExperimentData::isValidName(name)) {
    reportSaveFailure("no valid experiment name");
    return false;
  }
  const auto& storage = AppFolders::instance().storage();
  // A save that still waits has no file yet, so the disk alone would show its name as free.
  auto taken = [&](const std::string& n) {
    const std::string path = getExperimentDataPath(userId) + "/" + fileName(n);
    return storage.exists(path) || std::any_of(pendingPaths_.begin(), pendingPaths_.end(),
                                               [&](const auto& p) { return p.second == path; });
  };
  // A name the experiment already owns skips this search, so saving it again replaces its own
  // file.
  if (!ExperimentData::ownsNAME()) {
    // A new experiment's name comes from the clock, which a run on a fixed
    // frame clock repeats: it takes the next name that no file has.
    for (int tries = 0; tries < kMaxNameTries && taken(name); ++tries) {
      unsigned long long number = 0;  // digits only (isValidName); twenty of them may not fit
      const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
      // A number too large for the type fails to parse, and the largest one would wrap to 0 when 1
      // is added. Both leave the loop with the name still taken, which the check below reports.
      if (ec != std::errc() || number == ~0ull) break;
      // If 1700 and 1701 are taken, the first pass gives 1701, the second gives 1702, and the loop
      // ends there.
      name = std::to_string(number + 1);
    }
    // The loop can also end by running out of tries, so the name is tested again. Counting up may
    // lengthen it (99 becomes 100), hence the second validity check.
    if (taken(name) || !ExperimentData::isValidName(name)) {
      reportSaveFailure("no free experiment name");
      return false;
    }
    ExperimentData::setNAME(name);
  }
  // The record is copied only when its name differs from the chosen one. The copy is declared out
  // here because the pointer refers to it until the encoding is done.
  ExperimentData named;
  const ExperimentData* record = &experimentData;
  if (experimentData.name != name) {
    named = experimentData;
    named.name = name;
    record = &named;
  }
  std::string error;
  auto bytes = platform::core::amf3::encode(record->toValue(), aliases(), &error);
  // Nothing has been queued at this point, so a record that cannot be encoded leaves no pending
  // entry behind.
  if (!bytes) {
    reportSaveFailure(error);
    return false;
  }
  const std::string path = getExperimentDataPath(userId) + "/" + fileName(name);
  const std::uint64_t id = ++lastSave_;
  pendingPaths_.emplace_back(id, path);
  auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>();
  if (!timers) {
    // No frames to come back to: the save is written before it returns.
    handToWriter(id, path, std::move(*bytes), experimentData.title);
    settleWrites();
    return true;
  }
  // The closure owns all that the write needs and takes the proxy as an argument. It moves its
  // contents out when it runs, so it must run only once.
  pendingSaves_.emplace_back(id, [id, path, bytes = std::move(*bytes), title = experimentData.title](
                                     PhysicsDataProxy& self) mutable {
    self.handToWriter(id, std::move(path), std::move(bytes), std::move(title));
  });
  // The timer does not keep the proxy alive. The proxy must be held by a shared_ptr, otherwise the
  // weak pointer is empty and the callback does nothing.
  std::weak_ptr<Proxy> owner = weak_from_this();
  timers->setTimeout(
      kSaveDelayMs,
      [owner, id] {
        if (auto self = std::static_pointer_cast<PhysicsDataProxy>(owner.lock())) self->runPendingSave(id);
      },
      owner);
  return true;
}

void PhysicsDataProxy::runPendingSave(std::uint64_t id) {
  auto it = std::find_if(pendingSaves_.begin(), pendingSaves_.end(), [id](const auto& p) { return p.first == id; });
  if (it == pendingSaves_.end()) return;  // flushed already
  // The entry leaves the list before it runs, so the same save cannot be started a second time by
  // a later flush.
  auto write = std::move(it->second);
  pendingSaves_.erase(it);
  write(*this);
}

void PhysicsDataProxy::handToWriter(std::uint64_t id, std::string path, std::vector<std::uint8_t> bytes,
                                    std::string title) {
  if (!writes_) writes_ = std::make_unique<platform::runtime::WriteQueue>();
  // The worker gets copies only: the folder, the writer and the bytes.
  auto work = [writer = writer_, storage = AppFolders::instance().storage(), path = std::move(path),
               bytes = std::move(bytes)] { return writer ? writer(path, bytes) : storage.write(path, bytes); };
  std::weak_ptr<Proxy> owner = weak_from_this();
  writes_->submit(std::move(work), [owner, id, title = std::move(title)](const IoResult& result) {
    auto self = std::static_pointer_cast<PhysicsDataProxy>(owner.lock());
    if (!self) return;
    // The path is released on success and failure alike, and before the handlers run, so a save
    // started from a handler no longer counts it as pending.
    std::erase_if(self->pendingPaths_, [id](const auto& p) { return p.first == id; });
    if (!result)
      self->reportSaveFailure(result.error());
    else if (self->onSaved)
      self->onSaved(title);
  });
  schedulePoll();
}

void PhysicsDataProxy::schedulePoll() {
  auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>();
  // One poll timer at a time is enough, because each poll delivers for the whole queue. Without a
  // timer queue, outcomes are told by settleWrites().
  if (!timers || (pollTimer_ && timers->isActive(pollTimer_))) return;
  std::weak_ptr<Proxy> owner = weak_from_this();
  pollTimer_ = timers->setTimeout(
      kWritePollMs,
      [owner] {
        if (auto self = std::static_pointer_cast<PhysicsDataProxy>(owner.lock())) self->pollWrites();
      },
      owner);
}

void PhysicsDataProxy::pollWrites() {
  // This timer has fired; its id is cleared first so that schedulePoll() cannot take it for one
  // still running. Polling goes on only while the queue is busy.
  pollTimer_ = 0;
  if (!writes_) return;
  writes_->deliver();
  if (writes_->busy()) schedulePoll();
}

void PhysicsDataProxy::settleWrites() {
  if (writes_) writes_->finish();
}

void PhysicsDataProxy::awaitWrites() const {
  if (writes_) writes_->wait();
}

void PhysicsDataProxy::flushPendingSaves() {
  // The list is moved aside so that a save added meanwhile cannot disturb the loop. Timers that
  // fire afterwards find no entry for their id and return.
  auto pending = std::move(pendingSaves_);
  pendingSaves_.clear();
  for (auto& [id, write] : pending) write(*this);
  settleWrites();
}

std::shared_ptr<ExperimentData> PhysicsDataProxy::getExperimentData(int userId,
                                                                    const std::string& experimentName) const {
  if (!ExperimentData::isValidName(experimentName)) return nullptr;
  awaitWrites();
  auto bytes =
      AppFolders::instance().storage().read(getExperimentDataPath(userId) + "/" + fileName(experimentName));
  if (!bytes) return nullptr;
  auto data = decode(*bytes);
  return data ? std::make_shared<ExperimentData>(std::move(*data)) : nullptr;
}

std::vector<std::shared_ptr<ExperimentData>> PhysicsDataProxy::getExperimentDataVector(int userId,
                                                                                       bool summaries) const {
  std::vector<std::shared_ptr<ExperimentData>> out;
  awaitWrites();
  const auto& storage = AppFolders::instance().storage();
  const std::string folder = getExperimentDataPath(userId);
  if (IoResult made = storage.createDirectories(folder); !made) {
    Printer::print("PhysicsDataProxy", "the experiment folder could not be made:", made.error());
    return out;
  }
  const std::string extension = std::string(".") + EXTENSION_NAME;
  for (const std::string& entry : storage.list(folder)) {
    const std::string path = folder + "/" + entry;
    // The size test keeps the subtraction from wrapping. For "12.noteVO" the comparison starts at
    // 9 - 7 = 2 and matches, while "12.notevo" differs in case and is skipped.
    if (entry.size() < extension.size() ||
        entry.compare(entry.size() - extension.size(), extension.size(), extension))
      continue;
    if (storage.isDirectory(path)) continue;
    auto bytes = storage.read(path);
    if (!bytes) continue;
    auto value = platform::core::amf3::decode(bytes->data(), bytes->size(), aliases());
    if (!value) continue;
    auto data = ExperimentData::fromValue(*value);
    if (data && summaries) {
      // The picture's size stays: its row is laid out before the picture is read.
      std::vector<std::uint8_t>().swap(data->bitmapDataByteArray);
      data->equipmentShellDataArray = Value::array();
      data->undoArray.clear();
      data->restoreArray.clear();
      data->undoArrayShift = Value::null();
    }
    // Callers have to check each entry, since a decoded value that is no experiment is listed as
    // null.
    out.push_back(data ? std::make_shared<ExperimentData>(std::move(*data)) : nullptr);
  }
  return out;
}

std::shared_ptr<ExperimentData> PhysicsDataProxy::loadExperimentData(const std::string& path) {
  auto bytes = platform::runtime::Files::read(path);
  if (!bytes) return nullptr;
  auto data = decode(*bytes);
  return data ? std::make_shared<ExperimentData>(std::move(*data)) : nullptr;
}

bool PhysicsDataProxy::deleteExperimentData(const std::string& experimentDataName, int userId) {
  if (!ExperimentData::isValidName(experimentDataName)) return false;
  awaitWrites();  // a delete after a save lands after it
  const auto& storage = AppFolders::instance().storage();
  const std::string path = getExperimentDataPath(userId) + "/" + fileName(experimentDataName);
  if (!storage.exists(path) || storage.isDirectory(path)) return false;
  IoResult removed = storage.remove(path);
  if (!removed) Printer::print("PhysicsDataProxy", "the experiment could not be deleted:", removed.error());
  return removed.ok();
}

}  // namespace physics
