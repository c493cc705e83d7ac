#pragma once
// Loads clips without making the main thread wait on a file: reading and
// decoding run on one loader thread on the desktop, and on the main thread,
// one clip a frame, in the browser (which has no threads here). Poll(), once
// a frame on the main thread, marks finished loads done, so a load is never
// done inside the call that started it and its result is seen only on the
// main thread.
//
// The loopback output (headless runs, captures) follows game time, not the
// wall clock; there Poll waits for what is in flight, so a load is done at
// the next frame start as surely as in the browser.
//
// A path that names something other than a sound file (a texture, a data
// asset) is handed to the resource store at the next poll, so its holder
// learns what kind of asset it is.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/asset.h"

namespace lump {

class ResourceStore;

class ClipLoad {
 public:
  explicit ClipLoad(std::string path) : _path(std::move(path)) {}
  const std::string& Path() const { return _path; }
  bool IsDone() const { return _done; }
  // Set when done and loaded.
  const std::shared_ptr<Asset>& LoadedAsset() const { return _asset; }
  // Set when done and it failed.
  const std::string& Error() const { return _error; }
  // Ends the load (the loader calls it on the main thread).
  void Finish(std::shared_ptr<Asset> asset, std::string error);

 private:
  std::string _path;
  std::shared_ptr<Asset> _asset;
  std::string _error;
  bool _done = false;
};

class ClipLoader {
 public:
  // `store` resolves paths and loads what is not a sound file.
  explicit ClipLoader(ResourceStore* store);
  ~ClipLoader();
  ClipLoader(const ClipLoader&) = delete;
  ClipLoader& operator=(const ClipLoader&) = delete;

  std::shared_ptr<ClipLoad> Load(std::string_view path);
  // With `waitForAll`, first waits until every load started so far has
  // finished: for output that follows game time, so that a load takes one
  // frame whatever the machine's load (and headless runs repeat exactly).
  void Poll(bool waitForAll = false);
  // Loads started and not yet done.
  int InFlight() const { return static_cast<int>(_inFlight.size()); }

 private:
  struct Job;
  void Work();
  void WaitForAll();
  static void Decode(Job& job);

  ResourceStore* _store;
  std::vector<std::shared_ptr<Job>> _inFlight;  // in request order
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _finished;        // a job finished
  std::deque<std::shared_ptr<Job>> _queue;  // for the loader thread
  bool _quit = false;
  std::thread _thread;
};

}  // namespace lump
