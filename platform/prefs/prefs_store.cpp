#include "platform/prefs/prefs_store.h"

#include "platform/prefs/file_journal_backend.h"

namespace lump {

PrefsStore::PrefsStore(std::string folder, Log& log, PrefsOptions options)
    : _folder(std::move(folder)),
      _backend(
          std::make_unique<posix::FileJournalBackend>(_folder, log, options.journalLimitBytes)),
      _values(_backend->Load()) {}

PrefsStore::PrefsStore(std::string folder, std::unique_ptr<PrefsBackend> backend)
    : _folder(std::move(folder)), _backend(std::move(backend)), _values(_backend->Load()) {}

// A clean exit keeps what was set but not yet saved, as players expect of a
// game that quits normally.
PrefsStore::~PrefsStore() {
  Save();
  _backend->Close(_values);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = _values.find(key);
  return found == _values.end() ? std::string(fallback) : found->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
  return _values.find(key) != _values.end();
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  const auto found = _values.find(key);
  // The game re-sets unchanged values often; recording them would only grow the journal.
  if (found != _values.end() && found->second == value) return;
  Record({PrefsChange::Kind::Set, std::string(key), std::string(value)});
}

void PrefsStore::DeleteKey(std::string_view key) {
  if (!HasKey(key)) return;
  Record({PrefsChange::Kind::Delete, std::string(key), {}});
}

void PrefsStore::DeleteAll() {
  if (_values.empty()) return;
  _unsaved.clear();  // nothing before a DeleteAll matters once it is stored
  Record({PrefsChange::Kind::DeleteAll, {}, {}});
}

void PrefsStore::Record(PrefsChange change) {
  ApplyChange(change, _values);
  _unsaved.push_back(std::move(change));
}

bool PrefsStore::Save() {
  if (_unsaved.empty() && _stored) return true;
  // After a failure the backend writes the whole map, so an empty retry still stores it.
  _stored = _backend->Store(_unsaved, _values);
  _unsaved.clear();
  return _stored;
}

void PrefsStore::Flush() {
  _backend->Flush(_values);
}

}  // namespace lump
