#pragma once
// The store's asynchronous loads. Reading and decoding run on one loader
// thread on the desktop; in the browser (no threads) they run on the main
// thread in slices, a few milliseconds of each frame. Either way the result
// is finished into an asset on the main thread at the start of a later
// frame, within a budget per frame, so a frame never waits on a file and
// a load is never done inside the call that asked for it. Internal to
// platform/assets.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/loaded_file.h"

namespace lump {

struct AsyncLoad;

class AsyncLoads {
 public:
  // Runs off the main thread: fills in a LoadedFile's bytes and decoded
  // form; throws AssetError.
  using Decode = std::function<void(LoadedFile&)>;
  // Runs on the main thread: the asset from a decoded file; throws AssetError.
  using Finish = std::function<std::shared_ptr<Asset>(LoadedFile&)>;

  AsyncLoads(Decode decode, Finish finish);
  ~AsyncLoads();
  AsyncLoads(const AsyncLoads&) = delete;
  AsyncLoads& operator=(const AsyncLoads&) = delete;

  // Queues `file` (a resolved path) for `load`; requests for a file already
  // on its way share its load.
  void Request(const std::string& file, std::shared_ptr<AsyncLoad> load);
  // Queues a load that is already settled (a cached asset, a bad path): it
  // is done at the next Poll.
  void Settle(std::shared_ptr<AsyncLoad> load, std::shared_ptr<Asset> asset, std::string error);
  // Once a frame on the main thread: finishes what is decoded, in request
  // order, until the frame's budget is spent.
  void Poll();
  int InFlight() const { return static_cast<int>(_jobs.size()); }

 private:
  struct Job;
  void Work();
  void DecodeJob(Job& job);
  void DecodeSlice();
  void Complete(Job& job, const std::shared_ptr<Asset>& asset, const std::string& error);

  Decode _decode;
  Finish _finish;
  std::vector<std::shared_ptr<Job>> _jobs;  // main thread: in request order
  std::mutex _mutex;                        // guards _queue, _quit and each job's `decoded`
  std::condition_variable _wake;
  std::deque<std::shared_ptr<Job>> _queue;  // waiting to be decoded
  bool _quit = false;
  std::thread _thread;  // started by the first request, on the desktop
};

}  // namespace lump
