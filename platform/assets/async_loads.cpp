#include "platform/assets/async_loads.h"

#include <algorithm>
#include <chrono>

#include "platform/assets/asset_error.h"
#include "platform/assets/resource_store.h"

namespace lump {

namespace {

// The browser build has no threads: decoding happens in slices of frames.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasLoaderThread = false;
#else
constexpr bool kHasLoaderThread = true;
#endif

// Main-thread time per frame for finishing loads (and, in the browser, for
// decoding them). At least one load moves on each frame, however slow.
constexpr double kFrameBudgetMilliseconds = 2.0;

using Clock = std::chrono::steady_clock;

bool Spent(Clock::time_point started) {
  return std::chrono::duration<double, std::milli>(Clock::now() - started).count() >=
         kFrameBudgetMilliseconds;
}

}  // namespace

struct AsyncLoads::Job {
  LoadedFile file;
  std::vector<std::shared_ptr<AsyncLoad>> requests;
  bool settled = false;  // nothing to decode: `asset` or `error` is the answer
  std::shared_ptr<Asset> asset;
  std::string error;
  bool decoded = false;  // under the mutex: the loader thread is done with it
};

AsyncLoads::AsyncLoads(Decode decode, Finish finish)
    : _decode(std::move(decode)), _finish(std::move(finish)) {}

AsyncLoads::~AsyncLoads() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _quit = true;
    _queue.clear();
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void AsyncLoads::Request(const std::string& file, std::shared_ptr<AsyncLoad> load) {
  for (auto& job : _jobs) {
    if (!job->settled && job->file.file == file) {
      job->requests.push_back(std::move(load));
      return;
    }
  }
  auto job = std::make_shared<Job>();
  job->file.file = file;
  job->requests.push_back(std::move(load));
  _jobs.push_back(job);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _queue.push_back(job);
  }
  if constexpr (kHasLoaderThread) {
    if (!_thread.joinable()) _thread = std::thread([this] { Work(); });
    _wake.notify_one();
  }
}

void AsyncLoads::Settle(std::shared_ptr<AsyncLoad> load, std::shared_ptr<Asset> asset,
                        std::string error) {
  auto job = std::make_shared<Job>();
  job->requests.push_back(std::move(load));
  job->settled = job->decoded = true;
  job->asset = std::move(asset);
  job->error = std::move(error);
  _jobs.push_back(std::move(job));
}

// The loader thread: decodes queued jobs one after another until told to quit.
void AsyncLoads::Work() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _quit || !_queue.empty(); });
    if (_quit) return;
    std::shared_ptr<Job> job = std::move(_queue.front());
    _queue.pop_front();
    lock.unlock();
    DecodeJob(*job);  // touches only the job
    lock.lock();
    job->decoded = true;
  }
}

void AsyncLoads::DecodeJob(Job& job) {
  try {
    _decode(job.file);
  } catch (const AssetError& e) {
    job.error = e.what();
  } catch (const std::exception& e) {
    job.error = job.file.file + ": " + e.what();
  }
}

// Without a loader thread: decode queued jobs on the main thread within the budget.
void AsyncLoads::DecodeSlice() {
  Clock::time_point started = Clock::now();
  while (!_queue.empty()) {
    std::shared_ptr<Job> job = std::move(_queue.front());
    _queue.pop_front();
    DecodeJob(*job);
    job->decoded = true;
    if (Spent(started)) break;
  }
}

void AsyncLoads::Poll() {
  if constexpr (!kHasLoaderThread) DecodeSlice();
  Clock::time_point started = Clock::now();
  // Finish in request order: a load waits for those asked before it.
  size_t finished = 0;
  for (; finished < _jobs.size(); ++finished) {
    Job& job = *_jobs[finished];
    {
      std::lock_guard<std::mutex> lock(_mutex);
      if (!job.decoded) break;
    }
    std::shared_ptr<Asset> asset = job.asset;
    std::string error = job.error;
    if (!job.settled && error.empty()) {
      try {
        asset = _finish(job.file);
      } catch (const AssetError& e) {
        error = e.what();
      }
    }
    Complete(job, asset, error);
    if (Spent(started)) {
      ++finished;
      break;
    }
  }
  _jobs.erase(_jobs.begin(), _jobs.begin() + static_cast<std::ptrdiff_t>(finished));
}

void AsyncLoads::Complete(Job& job, const std::shared_ptr<Asset>& asset, const std::string& error) {
  for (auto& load : job.requests) {
    load->asset = error.empty() ? asset : nullptr;
    load->error = error;
    load->_done = true;
  }
}

}  // namespace lump
